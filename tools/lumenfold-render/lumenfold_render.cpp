// lumenfold-render: a saved project turned into an image file or a PDF print
// without the screens, for batch export and for checking projects.
//
//   lumenfold-render PROJECT.bwk OUT [--profile standard|highres|wallpaper|clipboard]
//                    [--install DIR]
//   lumenfold-render PROJECT.bwk --pdf OUT.pdf [--install DIR]
//
// Frames come from the install folder DIR, by default the content the
// program was installed with. Status 0 when the output was written, 1 when the project did not
// load or the output could not be written, 2 for a wrong command line.

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/text_codec.h"
#include "base/version.h"
#include "batch_services.h"
#include "model/creation_context.h"
#include "model/print_composition.h"
#include "model/project_store.h"
#include "model/render_composition.h"
#include "model/settings.h"

namespace lumenfold {
namespace {

constexpr const char* kUsage =
    "usage: lumenfold-render PROJECT.bwk OUT [--profile standard|highres|wallpaper|clipboard] "
    "[--install DIR]\n"
    "       lumenfold-render PROJECT.bwk --pdf OUT.pdf [--install DIR]\n"
    "       lumenfold-render --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "Renders a saved Lumenfold project into an image file or a PDF print,\n"
    "without the screens.\n"
    "\n"
    "  --profile NAME   standard (100 ppi JPEG, the default), highres (300 ppi\n"
    "                   JPEG), wallpaper or clipboard (BMP)\n"
    "  --pdf OUT.pdf    print the project at its true size into OUT.pdf\n"
    "  --install DIR    take the frames from the install folder DIR\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Status 0 when the output was written, 1 when the project did not load or\n"
    "the output could not be written, 2 for a wrong command line.\n";

// The calibration offsets are in pixels of a screen at this resolution.
constexpr int kScreenDpi = 96;

struct RenderRequest {
  std::string project;
  std::string output;
  bool pdf = false;
  RenderProfile profile = RenderProfile::StandardJpeg;
  std::optional<std::string> install;
};

std::optional<RenderProfile> ProfileNamed(std::string_view name) {
  if (name == "standard") return RenderProfile::StandardJpeg;
  if (name == "highres") return RenderProfile::HighResJpeg;
  if (name == "wallpaper") return RenderProfile::WallpaperBmp;
  if (name == "clipboard") return RenderProfile::ClipboardBmp;
  return std::nullopt;
}

// The command line, or nothing with the reason in error.
std::optional<RenderRequest> ParseArguments(const std::vector<std::string>& args,
                                            std::string& error) {
  RenderRequest request;
  std::vector<std::string> positional;
  bool profileGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--profile" || arg == "--install" || arg == "--pdf") {
      if (!hasValue) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      const std::string& value = args[++i];
      if (arg == "--profile") {
        const std::optional<RenderProfile> profile = ProfileNamed(value);
        if (!profile) {
          error = "unknown profile '" + value + "'";
          return std::nullopt;
        }
        request.profile = *profile;
        profileGiven = true;
      } else if (arg == "--install") {
        request.install = value;
      } else {
        request.pdf = true;
        request.output = value;
      }
    } else if (arg.starts_with("--")) {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  const std::size_t wanted = request.pdf ? 1 : 2;
  if (positional.size() != wanted) {
    error = request.pdf ? "expected one project file" : "expected a project file and an output";
    return std::nullopt;
  }
  if (request.pdf && profileGiven) {
    error = "--profile and --pdf do not go together";
    return std::nullopt;
  }
  request.project = positional[0];
  if (!request.pdf) request.output = positional[1];
  if (request.project.empty() || request.output.empty()) {
    error = "empty file name";
    return std::nullopt;
  }
  return request;
}

// Qt's own diagnostics (a missing runtime folder, a damaged JPEG) are not
// this tool's to report: its standard error carries its own lines only.
void DropToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "lumenfold-render: %s\n", message.c_str());
  return 1;
}

int Run(int argc, char** argv) {
  // No window is ever shown: the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(DropToolkitMessages);
  QGuiApplication app(argc, argv);

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::fputs(VersionLine("lumenfold-render").c_str(), stdout);
    return 0;
  }
  std::string error;
  const std::optional<RenderRequest> request = ParseArguments(args, error);
  if (!request) {
    std::fprintf(stderr, "lumenfold-render: %s\n%s", error.c_str(), kUsage);
    return 2;
  }

  BatchServices services(request->pdf ? request->output : std::string());
  const SettingsStore settingsStore(DefaultSettingsFile());
  Settings settings;
  LoadDisplaySettings(settingsStore, settings);
  const std::string programFolder = PathFromQString(QCoreApplication::applicationDirPath()) + "/";
  settings.installFolder = DefaultInstallFolder(programFolder);
  if (request->install) {
    settings.installFolder = *request->install;
    if (!settings.installFolder.ends_with('/')) settings.installFolder += '/';
  }
  PlaceWrittenFolders(settings, programFolder);
  // The font list is read while the project loads, ready for its texts.
  std::jthread fontWarmUp([] { QFontDatabase::families(); });
  Composition composition;
  FrameLibrary frames;
  PackReader packs;
  const CreationContext creation{services, settingsStore, settings, composition, frames, packs};

  switch (LoadProjectFile(creation, request->project, {}, ProjectFrameDecoding::ForRendering)) {
    case ProjectLoad::Loaded:
      break;
    case ProjectLoad::Unreadable:
      return Fail("cannot read the project file '" + request->project + "'");
    case ProjectLoad::Refused:
      return Fail("'" + request->project +
                  "' is not a project file: wrong size or print size, or damaged");
  }
  if (composition.photo.isNull()) {
    std::fprintf(stderr,
                 "lumenfold-render: warning: the photo '%s' did not load; rendering "
                 "without it\n",
                 composition.photoPath.c_str());
  }

  if (request->pdf) {
    PrintComposition(composition, settingsStore, services, kScreenDpi, kScreenDpi);
    std::string reason;
    if (!services.FinishPdf(reason)) {
      return Fail("cannot write '" + request->output + "': " + reason);
    }
    return 0;
  }
  if (const Status written =
          RenderComposition(composition, settings, request->profile, request->output);
      !written) {
    return Fail("cannot write '" + request->output + "': " + written.Reason());
  }
  return 0;
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  return lumenfold::Run(argc, argv);
}
