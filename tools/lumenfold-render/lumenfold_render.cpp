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
#include <filesystem>
#include <memory>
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
  RenderSetup(const RenderOptions& runOptions, const std::string& programFolder)
      : options(runOptions), settingsStore(DefaultSettingsFile()) {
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
};

// One project loaded for its output: a creation, a library and services of
// its own, so nothing of one line's project reaches the next but the
// decoded frame. It stays where it is made (its photo may still be decoding
// into its composition) and waits for that decode when it goes.
struct LoadedProject {
  LoadedProject(const RenderSetup& setup, const std::string& pdfPath)
      : services(pdfPath), settings(setup.settings) {}
  LoadedProject(const LoadedProject&) = delete;
  LoadedProject& operator=(const LoadedProject&) = delete;

  BatchServices services;
  Settings settings;
  Composition composition;
  FrameLibrary frames;
  PackReader packs;
  OutputLoad loaded;       // after the composition, whose photo it may still decode
  std::string unreadable;  // why the project file could not be read
};

// Loads the projects of a run one after the other, each taking the frame
// the one before decoded when it names the same member of an unchanged
// pack. One load at a time; a render shares only the kept frame's pixels
// with it, and both only read them.
class ProjectLoader {
 public:
  // keepsFrames: each project keeps its decoded frame for the next (a
  // batch's do); a frame not kept decodes while its output is drawn, and
  // its memory goes back as the bands are drawn.
  ProjectLoader(const RenderSetup& setup, bool keepsFrames)
      : setup_(setup), keepsFrames_(keepsFrames) {}

  std::unique_ptr<LoadedProject> Load(const std::string& project, const std::string& output) {
    const bool pdf = setup_.options.pdf;
    auto loaded = std::make_unique<LoadedProject>(setup_, pdf ? output : std::string());
    const CreationContext creation{loaded->services,    setup_.settingsStore, loaded->settings,
                                   loaded->composition, loaded->frames,       loaded->packs};
    loaded->frames.lastOutputFrame = std::move(lastFrame_);
    loaded->frames.keepsOutputFrame = keepsFrames_;
    // An image file needs the photo only as large as it draws it, and is
    // drawn while the photo's rows arrive; a print draws it at the
    // printer's resolution, from the photo as placed.
    if (pdf) {
      const Result<ProjectLosses, ProjectLoad> whole =
          LoadProjectFile(creation, project, {}, ProjectFrameDecoding::ForRendering);
      loaded->loaded.load = whole ? ProjectLoad::Loaded : whole.ErrorKind();
      if (whole) loaded->loaded.losses = *whole;
      if (!whole) loaded->unreadable = whole.Reason();
    } else {
      loaded->loaded = LoadProjectForOutput(creation, project, setup_.options.profile);
    }
    lastFrame_ = std::move(loaded->frames.lastOutputFrame);
    return loaded;
  }

 private:
  const RenderSetup& setup_;
  // The frame the last project decoded: the next one of the same member
  // (most of a batch, often) takes its pixels instead of decoding them.
  std::optional<OutputFrameMemo> lastFrame_;
  const bool keepsFrames_;
};

bool HasTexts(const Composition& composition) {
  return std::any_of(composition.texts.begin(), composition.texts.end(),
                     [](const TextObject& text) { return text.state == kTextStateInUse; });
}

// A loaded project rendered into output, as the options say. A failure
// says why in a line of its own; a photo that did not load or a damaged
// extras file is a warning only, with its reason, on standard error after
// the given prefix. The GUI side must have been started for a print or
// texts.
Status RenderLoaded(const RenderSetup& setup, LoadedProject& loaded, const std::string& project,
                    const std::string& output, std::string_view warningPrefix) {
  const Composition& composition = loaded.composition;
  switch (loaded.loaded.load) {
    case ProjectLoad::Loaded:
      break;
    case ProjectLoad::Unreadable:
      return lumenfold::Fail(ErrorCode::ReadFailed,
                             "cannot read the project file '" + project + "'" +
                                 (loaded.unreadable.empty() ? "" : ": " + loaded.unreadable));
    case ProjectLoad::Refused:
      return lumenfold::Fail(
          ErrorCode::Malformed,
          "'" + project + "' is not a project file: wrong size or print size, or damaged");
  }
  const std::string prefix(warningPrefix);
  const ProjectLosses& losses = loaded.loaded.losses;
  if (!losses.photo.empty()) {
    std::fprintf(stderr,
                 "lumenfold-render: %swarning: the photo '%s' did not load: %s; rendering "
                 "without it\n",
                 prefix.c_str(), composition.photoPath.c_str(), losses.photo.c_str());
  }
  if (!losses.extras.empty()) {
    std::fprintf(stderr,
                 "lumenfold-render: %swarning: '%s' could not be read: %s; rendering the "
                 "project from its own file alone\n",
                 prefix.c_str(), losses.extrasPath.c_str(), losses.extras.c_str());
  }

  if (setup.options.pdf) {
    PrintComposition(composition, setup.settingsStore, loaded.services, kScreenDpi, kScreenDpi);
    std::string reason;
    if (!loaded.services.FinishPdf(reason)) {
      return lumenfold::Fail(ErrorCode::WriteFailed, "cannot write '" + output + "': " + reason);
    }
    return {};
  }
  if (const Status written = RenderComposition(composition, loaded.settings, setup.options.profile,
                                               output, loaded.loaded.Arriving());
      !written) {
    return lumenfold::Fail(written.ErrorKind(),
                           "cannot write '" + output + "': " + written.Reason());
  }
  return {};
}

void Report(const std::string& message) {
  std::fprintf(stderr, "lumenfold-render: %s\n", message.c_str());
}

// Whether the two paths name one file (the second written just now).
bool SameFile(const std::string& path, const std::string& written) {
  std::error_code error;
  const std::filesystem::path one = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  const std::filesystem::path other = std::filesystem::weakly_canonical(written, error);
  return !error && one == other;
}

// What the batch file gave next: a line, its end or why it cannot be read
// on; with the line's project loaded when the line names one.
struct NextLine {
  Result<std::optional<BatchLine>> read;
  std::unique_ptr<LoadedProject> project;
};

// Every line of the batch file rendered in turn; a line that fails is
// reported with its number and the rest still render. Returns the status.
//
// While a line draws and encodes on a thread of its own, the next one is
// read here and its project loaded (frame and photo decoded): one line
// ahead at most, so a batch holds two projects at a time. The lines are
// reported in their order. The GUI side is started on this thread, before
// the line that needs it is drawn; prints go one after the other, here.
int RenderBatch(const RenderSetup& setup, GuiStart& gui, const std::string& batchPath) {
  Result<BatchFile> batch = BatchFile::Open(batchPath);
  if (!batch) {
    Report("cannot read the batch file '" + batchPath + "': " + batch.Reason());
    return 1;
  }
  // The batch file and the loader are this thread's alone.
  ProjectLoader loader(setup, true);
  const auto readAndLoad = [&] {
    NextLine next{batch->Next(), nullptr};
    if (next.read && *next.read && (*next.read)->problem.empty()) {
      next.project = loader.Load((*next.read)->project, (*next.read)->output);
    }
    return next;
  };
  std::size_t lines = 0;
  std::size_t failed = 0;
  std::optional<NextLine> ahead;  // loaded while the line before it rendered
  for (;;) {
    NextLine current = ahead ? std::move(*ahead) : readAndLoad();
    ahead.reset();
    if (!current.read) {
      Report("cannot read the batch file '" + batchPath + "' on: " + current.read.Reason());
      ++failed;
      break;
    }
    if (!*current.read) break;
    const BatchLine& line = **current.read;
    ++lines;
    const std::string where = "line " + std::to_string(line.number) + ": ";
    if (!current.project) {
      Report(where + line.problem);
      ++failed;
      continue;
    }
    if (HasTexts(current.project->composition)) gui.Need();
    Status rendered;
    const auto render = [&] {
      rendered = RenderLoaded(setup, *current.project, line.project, line.output, where);
    };
    if (setup.options.pdf) {
      render();  // printed here, one line after the other
    } else {
      std::jthread rendering;
      try {
        rendering = std::jthread(render);
      } catch (const std::system_error&) {
        render();  // no thread to be had: the next line loads after this one
      }
      ahead.emplace(readAndLoad());
    }  // joined: the line is written
    // A line whose photo is the picture this line wrote (a framed picture
    // framed again) loads again now that it is written, as it would have
    // one line after the other.
    if (ahead && ahead->project && SameFile(ahead->project->composition.photoPath, line.output)) {
      const BatchLine next = **ahead->read;
      ahead->project.reset();
      ahead->project = loader.Load(next.project, next.output);
    }
    if (!rendered) {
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
  const RenderSetup setup(request->options, programFolder);
  // A print is drawn through the GUI side; a picture may need it for its
  // texts, known once its project is loaded.
  if (request->options.pdf) gui.Need();
  if (request->batchFile) return RenderBatch(setup, gui, *request->batchFile);
  ProjectLoader loader(setup, false);
  const std::unique_ptr<LoadedProject> loaded = loader.Load(request->project, request->output);
  if (HasTexts(loaded->composition)) gui.Need();
  if (const Status rendered = RenderLoaded(setup, *loaded, request->project, request->output, "");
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
