#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "support/scripted_services.h"
#include "ui/program.h"

namespace lumenfold::testing {

// A throw-away install folder with its own settings file and a Program
// over scripted services, the way start-up would make them.
class TempInstall {
 public:
  TempInstall();

  std::string Folder() const;  // ends with '/'
  std::string PathOf(std::string_view relative) const;
  std::string SettingsFile() const;
  void WriteFile(std::string_view relative, const QByteArray& bytes) const;

  // Runs the start-up settings load into program.
  void LoadSettings();

  QTemporaryDir dir;
  ScriptedServices services;
  Program program;
};

}  // namespace lumenfold::testing
