#include "support/temp_install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/paths.h"
#include "base/text_codec.h"

namespace lumenfold::testing {

namespace {
std::string FolderOf(const QTemporaryDir& dir) {
  return PathFromQString(dir.path()) + "/";
}
}  // namespace

TempInstall::TempInstall()
    : program(services, SettingsStore(FolderOf(dir) + "config/Lumenfold/Lumenfold.conf"),
              FolderOf(dir) + "app/") {
  QDir().mkpath(dir.path() + "/app");
  KeepAllInFolder(program.settings, program.programFolder);
  program.wallpaperFile = FolderOf(dir) + "data/Lumenfold/FrameWallpaper.bmp";
  program.recovery.SetFile(FolderOf(dir) + "data/Lumenfold/creation.recovery");
  program.labelFont = MakeLabelFont();
  program.messageFont = MakeMessageFont();
}

std::string TempInstall::Folder() const {
  return program.programFolder;
}

std::string TempInstall::PathOf(std::string_view relative) const {
  return JoinPath(Folder(), {relative});
}

std::string TempInstall::SettingsFile() const {
  return program.settingsStore.FilePath();
}

// Creates the folders above the file first, so a test can write "6X4/Autumn/tag.bmp" into an empty
// install.
void TempInstall::WriteFile(std::string_view relative, const QByteArray& bytes) const {
  const QString path = PathToQString(PathOf(relative));
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

void TempInstall::LoadSettings() {
  LoadDisplaySettings(program.settingsStore, program.settings);
  LoadFolderSettings(program.settingsStore, program.programFolder, program.settings);
}

}  // namespace lumenfold::testing
