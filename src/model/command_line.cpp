#include "model/command_line.h"

#include <QFileInfo>
#include <QUrl>

#include "base/text_codec.h"

namespace lumenfold {

const char* const kProgramUsage = "usage: lumenfold [--help] [--version] [--] [PHOTO]\n";

const char* const kProgramHelp =
    "usage: lumenfold [--help] [--version] [--] [PHOTO]\n"
    "\n"
    "Lumenfold puts photos into decorative frames, adds text and prints them\n"
    "at their true size. Given a PHOTO, it starts a new creation with it.\n"
    "\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "  --           the arguments after it are photos, even if they start with '-'\n";

namespace {

std::string AbsolutePhotoPath(const QString& argument) {
  const QUrl url(argument);
  // Kept absolute: the project stores the path and may be reopened from
  // another working folder.
  return PathFromQString(
      QFileInfo(url.isLocalFile() ? url.toLocalFile() : argument).absoluteFilePath());
}

}  // namespace

Result<CommandLine> ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument.isEmpty()) continue;
    if (!optionsEnded) {
      if (argument == "--") {
        optionsEnded = true;
        continue;
      }
      if (argument == "--help" || argument == "-h") {
        return CommandLine{CommandLine::Request::Help, {}};
      }
      if (argument == "--version") {
        return CommandLine{CommandLine::Request::Version, {}};
      }
      // "-dash.jpg" in the current folder is a photo, not an option.
      if (argument.startsWith(QLatin1Char('-')) && !QFileInfo::exists(argument)) {
        return Fail(ErrorCode::Refused, "unknown option '" + PathFromQString(argument) + "'");
      }
    }
    if (line.photo.empty()) line.photo = AbsolutePhotoPath(argument);
  }
  return line;
}

}  // namespace lumenfold
