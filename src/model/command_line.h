#pragma once

#include <QStringList>
#include <string>

#include "base/result.h"

namespace lumenfold {

// What "lumenfold [OPTION]... [PHOTO]" asks for.
struct CommandLine {
  enum class Request { Run, Help, Version };
  Request request = Request::Run;
  // The photo to start a creation with, as an absolute path; empty without one.
  std::string photo;
};

// The program's arguments as Qt leaves them (its own options such as
// -platform taken out), the program's name first. "--help" and "--version"
// are the only options; any other argument naming an existing file is a
// photo even when it starts with '-', and after "--" every argument is one. A file URL,
// as some file managers pass, becomes its path. The first photo is taken.
// An unknown option fails with a reason for the usage message.
Result<CommandLine> ParseCommandLine(const QStringList& arguments);

// The short usage, for a wrong command line, and the whole help text.
extern const char* const kProgramUsage;
extern const char* const kProgramHelp;

}  // namespace lumenfold
