// lumenfold-render: a saved project turned into an image file or a PDF print
// without the screens, for batch export and for checking projects.
//
//   lumenfold-render PROJECT.bwk OUT [--profile standard|highres|wallpaper|clipboard]
//                    [--install DIR]
//   lumenfold-render PROJECT.bwk --pdf OUT.pdf [--install DIR]
//   lumenfold-render --batch FILE [--profile NAME | --pdf] [--install DIR]
//
// Frames come from the install folder DIR, by default the content the
// program was installed with. A batch file names one PROJECT<TAB>OUTPUT pair
// a line, all rendered in this one process with the same options. Status 0
// when every output was written, 1 when a project did not load or an output
// could not be written, 2 for a wrong command line.

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "base/text_codec.h"
#include "base/version.h"
#include "batch_file.h"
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
    "       lumenfold-render --batch FILE [--profile NAME | --pdf] [--install DIR]\n"
    "       lumenfold-render --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "Renders a saved Lumenfold project into an image file or a PDF print,\n"
    "without the screens.\n"
    "\n"
    "  --profile NAME   standard (100 ppi JPEG, the default), highres (300 ppi\n"
    "                   JPEG), wallpaper or clipboard (BMP)\n"
    "  --pdf OUT.pdf    print the project at its true size into OUT.pdf\n"
    "  --batch FILE     render every project FILE names, one PROJECT<TAB>OUTPUT\n"
    "                   pair a line, in one run; --profile and --install apply\n"
    "                   to every line, and --pdf (without a file name) prints\n"
    "                   each line's project into its OUTPUT as a PDF\n"
    "  --install DIR    take the frames from the install folder DIR\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Status 0 when every output was written, 1 when a project did not load or\n"
    "an output could not be written (in a batch: any line, reported with its\n"
    "number; the other lines are still rendered), 2 for a wrong command line.\n";

// The calibration offsets are in pixels of a screen at this resolution.
constexpr int kScreenDpi = 96;

// What applies to every project of a run.
struct RenderOptions {
  bool pdf = false;
  RenderProfile profile = RenderProfile::StandardJpeg;
  std::optional<std::string> install;
};

struct RenderRequest {
  std::string project;  // project and output: one project, without a batch file
  std::string output;
  std::optional<std::string> batchFile;
  RenderOptions options;
};

std::optional<RenderProfile> ProfileNamed(std::string_view name) {
  if (name == "standard") return RenderProfile::StandardJpeg;
  if (name == "highres") return RenderProfile::HighResJpeg;
  if (name == "wallpaper") return RenderProfile::WallpaperBmp;
  if (name == "clipboard") return RenderProfile::ClipboardBmp;
  return std::nullopt;
}

// The command line, or nothing with the reason in error. In a batch, --pdf
// takes no file name: the lines name the outputs.
std::optional<RenderRequest> ParseArguments(const std::vector<std::string>& args,
                                            std::string& error) {
  RenderRequest request;
  RenderOptions& options = request.options;
  const bool batch = std::find(args.begin(), args.end(), "--batch") != args.end();
  std::vector<std::string> positional;
  bool profileGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (batch && arg == "--pdf") {
      options.pdf = true;
    } else if (arg == "--profile" || arg == "--install" || arg == "--pdf" || arg == "--batch") {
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
        options.profile = *profile;
        profileGiven = true;
      } else if (arg == "--install") {
        options.install = value;
      } else if (arg == "--batch") {
        if (request.batchFile) {
          error = "--batch given twice";
          return std::nullopt;
        }
        request.batchFile = value;
      } else {
        options.pdf = true;
        request.output = value;
      }
    } else if (arg.starts_with("--")) {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  if (options.pdf && profileGiven) {
    error = "--profile and --pdf do not go together";
    return std::nullopt;
  }
  if (batch) {
    if (!positional.empty()) {
      error = "with --batch the projects and outputs come from the batch file";
      return std::nullopt;
    }
    if (request.batchFile->empty()) {
      error = "empty file name";
      return std::nullopt;
    }
    return request;
  }
  const std::size_t wanted = options.pdf ? 1 : 2;
  if (positional.size() != wanted) {
    error = options.pdf ? "expected one project file" : "expected a project file and an output";
    return std::nullopt;
  }
  request.project = positional[0];
  if (!options.pdf) request.output = positional[1];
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

// Qt's GUI side is started only for what needs it, texts (their fonts) and
// PDF prints: a project of a photo and a frame alone draws without it. Once
// started it stays for the rest of the run.
class GuiStart {
 public:
  GuiStart(int& argc, char** argv) : argc_(argc), argv_(argv) {}

  void Need() {
    if (app_) return;
    app_.emplace(argc_, argv_);
    // The font list is read while the photo decodes, ready for the texts;
    // only the files of the faces drawn are opened.
    try {
      fontWarmUp_ = std::jthread([] { QFontDatabase::families(); });
    } catch (const std::system_error&) {
      // No thread to be had: the list is read at the first text.
    }
  }

 private:
  int& argc_;
  char** argv_;
  std::optional<QGuiApplication> app_;
  std::jthread fontWarmUp_;
};

// What every project of a run shares: the settings and the install folder,
// read once.
struct RenderSetup {
  RenderSetup(const RenderOptions& runOptions, const std::string& programFolder, GuiStart& guiStart)
      : options(runOptions), settingsStore(DefaultSettingsFile()), gui(guiStart) {
    LoadDisplaySettings(settingsStore, settings);
    settings.installFolder = DefaultInstallFolder(programFolder);
    if (options.install) {
      settings.installFolder = *options.install;
      if (!settings.installFolder.ends_with('/')) settings.installFolder += '/';
    }
    PlaceWrittenFolders(settings, programFolder);
  }

  const RenderOptions& options;
  const SettingsStore settingsStore;
  Settings settings;
  // The frame the last project decoded: the next one of the same member
  // (most of a batch, often) takes its pixels instead of decoding them.
  std::optional<OutputFrameMemo> lastFrame;
  GuiStart& gui;
};

bool HasTexts(const Composition& composition) {
  return std::any_of(composition.texts.begin(), composition.texts.end(),
                     [](const TextObject& text) { return text.state == kTextStateInUse; });
}

// One project rendered into output, as the options say. A failure says why
// in a line of its own; a photo that did not load or a damaged extras file
// is a warning only, with its reason, on standard error after the given
// prefix.
Status RenderProject(RenderSetup& setup, const std::string& project, const std::string& output,
                     std::string_view warningPrefix) {
  if (setup.options.pdf) setup.gui.Need();
  BatchServices services(setup.options.pdf ? output : std::string());
  // Each project loads into a creation and a library of its own: nothing of
  // one line's project reaches the next but the decoded frame, which is
  // taken only for the same member of an unchanged pack.
  Settings settings = setup.settings;
  Composition composition;
  FrameLibrary frames;
  frames.lastOutputFrame = std::move(setup.lastFrame);
  PackReader packs;
  const CreationContext creation{services, setup.settingsStore, settings, composition, frames,
                                 packs};

  // An image file needs the photo only as large as it draws it, and is
  // drawn while the photo's rows arrive; a print draws it at the printer's
  // resolution, from the photo as placed.
  OutputLoad loaded;
  std::string unreadable;  // why the project file could not be read
  if (setup.options.pdf) {
    const Result<ProjectLosses, ProjectLoad> whole =
        LoadProjectFile(creation, project, {}, ProjectFrameDecoding::ForRendering);
    loaded.load = whole ? ProjectLoad::Loaded : whole.ErrorKind();
    if (whole) loaded.losses = *whole;
    if (!whole) unreadable = whole.Reason();
  } else {
    loaded = LoadProjectForOutput(creation, project, setup.options.profile);
  }
  setup.lastFrame = std::move(frames.lastOutputFrame);
  switch (loaded.load) {
    case ProjectLoad::Loaded:
      break;
    case ProjectLoad::Unreadable:
      return lumenfold::Fail(ErrorCode::ReadFailed,
                             "cannot read the project file '" + project + "'" +
                                 (unreadable.empty() ? "" : ": " + unreadable));
    case ProjectLoad::Refused:
      return lumenfold::Fail(
          ErrorCode::Malformed,
          "'" + project + "' is not a project file: wrong size or print size, or damaged");
  }
  const std::string prefix(warningPrefix);
  if (!loaded.losses.photo.empty()) {
    std::fprintf(stderr,
                 "lumenfold-render: %swarning: the photo '%s' did not load: %s; rendering "
                 "without it\n",
                 prefix.c_str(), composition.photoPath.c_str(), loaded.losses.photo.c_str());
  }
  if (!loaded.losses.extras.empty()) {
    std::fprintf(stderr,
                 "lumenfold-render: %swarning: '%s' could not be read: %s; rendering the "
                 "project from its own file alone\n",
                 prefix.c_str(), loaded.losses.extrasPath.c_str(), loaded.losses.extras.c_str());
  }

  if (HasTexts(composition)) setup.gui.Need();

  if (setup.options.pdf) {
    PrintComposition(composition, setup.settingsStore, services, kScreenDpi, kScreenDpi);
    std::string reason;
    if (!services.FinishPdf(reason)) {
      return lumenfold::Fail(ErrorCode::WriteFailed, "cannot write '" + output + "': " + reason);
    }
    return {};
  }
  if (const Status written = RenderComposition(composition, settings, setup.options.profile, output,
                                               loaded.ArrivingPhotoRows());
      !written) {
    return lumenfold::Fail(written.ErrorKind(),
                           "cannot write '" + output + "': " + written.Reason());
  }
  return {};
}

void Report(const std::string& message) {
  std::fprintf(stderr, "lumenfold-render: %s\n", message.c_str());
}

// Every line of the batch file rendered in turn; a line that fails is
// reported with its number and the rest still render. Returns the status.
int RenderBatch(RenderSetup& setup, const std::string& batchPath) {
  Result<BatchFile> batch = BatchFile::Open(batchPath);
  if (!batch) {
    Report("cannot read the batch file '" + batchPath + "': " + batch.Reason());
    return 1;
  }
  std::size_t lines = 0;
  std::size_t failed = 0;
  for (;;) {
    Result<std::optional<BatchLine>> next = batch->Next();
    if (!next) {
      Report("cannot read the batch file '" + batchPath + "' on: " + next.Reason());
      ++failed;
      break;
    }
    if (!*next) break;
    const BatchLine& line = **next;
    ++lines;
    const std::string where = "line " + std::to_string(line.number) + ": ";
    if (!line.problem.empty()) {
      Report(where + line.problem);
      ++failed;
      continue;
    }
    if (const Status rendered = RenderProject(setup, line.project, line.output, where); !rendered) {
      Report(where + rendered.Reason());
      ++failed;
    }
  }
  if (failed == 0) return 0;
  Report(std::to_string(failed) + " of " + std::to_string(lines) + " lines failed");
  return 1;
}

int Run(int argc, char** argv) {
  // No window is ever shown: the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(DropToolkitMessages);
  GuiStart gui(argc, argv);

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

  // The program's own folder, as the application object would tell it.
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  const std::string programFolder =
      PathFromQString(QFileInfo(self.canonicalFilePath()).absolutePath()) + "/";
  RenderSetup setup(request->options, programFolder, gui);
  if (request->batchFile) return RenderBatch(setup, *request->batchFile);
  if (const Status rendered = RenderProject(setup, request->project, request->output, "");
      !rendered) {
    Report(rendered.Reason());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  return lumenfold::Run(argc, argv);
}
