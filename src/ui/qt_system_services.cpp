/*
 * Carries out the program's requests to the desktop through Qt, with PulseAudio's simple API for
 * sound and child processes for the wallpaper. Dialogs, message boxes, wallpaper commands and
 * sound hold up the caller until they are done. Two helper classes walk RIFF chunks: one hands PCM
 * data to the sound server and keeps its stream between plays, the other turns icon chunks into
 * cursor frames. Calls that begin and end the busy cursor must come in pairs, because Qt keeps
 * override cursors on a stack.
 */
#include "ui/qt_system_services.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>
#include <cstring>

#include "base/files.h"
#include "base/little_endian.h"
#include "base/text_codec.h"
#include "base/wallpaper_commands.h"
#include "ui/printer_page.h"

namespace lumenfold {

namespace {

// Qt matches "*.*" only against names with a dot; the program's lists mean
// every file by it.
QString QtPattern(const std::string& pattern) {
  // Only the exact text "*.*" is replaced; "*.bmp" passes unchanged.
  return pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(pattern);
}

// The label "Pictures" with the pattern "*.bmp" becomes "Pictures (*.bmp)"; Qt takes the pattern
// from the brackets.
QStringList NameFilters(const std::vector<FileFilter>& filters) {
  QStringList list;
  for (const FileFilter& filter : filters) {
    // Both values go in with one arg call, so a "%2" inside a label is not taken for a place
    // marker.
    list << QStringLiteral("%1 (%2)").arg(QString::fromStdString(filter.label),
                                          QtPattern(filter.pattern));
  }
  return list;
}

// A preset such as "/home/me/Photos/*.*" opens the dialog in that folder.
void ApplyInitialName(QFileDialog& dialog, const std::string& initialName) {
  // Without a preset the dialog keeps Qt's own starting folder and an empty name.
  if (initialName.empty()) return;
  const QFileInfo info(PathToQString(initialName));
  if (info.fileName().contains(u'*')) {
    // QFileInfo gives "." as the path of a bare "*.bmp"; that names no folder, so the dialog stays
    // where it is.
    if (!info.path().isEmpty() && info.path() != QStringLiteral(".")) {
      dialog.setDirectory(info.path());
    }
  } else {
    dialog.selectFile(info.filePath());
  }
}

// Runs a desktop command without a shell and waits briefly for it: whether
// it started and exited with status 0 in that time.
bool RunCommand(const CommandLine& command) {
  // An empty command counts as a failure; front() below needs at least one element.
  if (command.empty()) return false;
  QProcess process;
  process.setProgram(command.front());
  // Each argument reaches the program as it stands, so spaces or quotes in a picture's path need
  // no escaping.
  process.setArguments(QStringList(command.begin() + 1, command.end()));
  process.setStandardInputFile(QProcess::nullDevice());
  // Normal output is dropped, while error output goes on to this program's own error stream.
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start();
  if (!process.waitForStarted(2000)) return false;
  // With the limits of 2, 5 and 1 seconds, a command that hangs holds up the caller for about 8
  // seconds at most.
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(1000);
    return false;
  }
  // The exit code means something only after a normal exit, so a crash is ruled out first.
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Lists the property names of the xfce4-desktop channel and keeps those ending in "/last-image".
// The result is empty when the tool does not start or does not finish in time.
std::vector<QString> XfceLastImageProperties() {
  QProcess process;
  process.start(QStringLiteral("xfconf-query"),
                {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-l")});
  if (!process.waitForStarted(2000) || !process.waitForFinished(5000)) return {};
  std::vector<QString> properties;
  for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
    // The piece after the last newline is empty and fails the test below.
    const QString property = QString::fromUtf8(line).trimmed();
    if (property.endsWith(QStringLiteral("/last-image"))) properties.push_back(property);
  }
  return properties;
}

// The session as this process's environment and PATH show it.
DesktopSession CurrentDesktopSession() {
  const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  DesktopSession session;
  session.currentDesktop = environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"));
  session.sessionType = environment.value(QStringLiteral("XDG_SESSION_TYPE"));
  session.display = environment.value(QStringLiteral("DISPLAY"));
  session.waylandDisplay = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
  session.isInstalled = [](const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
  };
  // Like isInstalled, this is handed over as a function, so xfconf-query runs only if the
  // session's user calls it.
  session.xfceLastImageProperties = XfceLastImageProperties;
  return session;
}

// Runs the commands in order until one that may not fail does.
WallpaperOutcome RunWallpaperCommands(const std::vector<WallpaperCommand>& commands) {
  // No commands at all is its own outcome, kept apart from a command that failed.
  if (commands.empty()) return WallpaperOutcome::NoWayKnown;
  for (const WallpaperCommand& command : commands) {
    // The command stands first in the condition, so it runs whether or not it may fail. A failure
    // that counts skips the remaining commands; what earlier ones changed stays changed.
    if (!RunCommand(command.arguments) && !command.mayFail) return WallpaperOutcome::CommandFailed;
  }
  return WallpaperOutcome::Set;
}

}  // namespace

// Plays PCM waves through the sound server; without a server there is no sound.
class WavePlayer {
 public:
  ~WavePlayer() {
    if (stream_ != nullptr) pa_simple_free(stream_);
  }

  // Returns after the sound has been heard: the write queues the samples and the drain waits for
  // them to play. A wave that Parse rejects is skipped and leaves the open stream as it was.
  void Play(const std::vector<char>& wave) {
    if (unavailable_) return;
    pa_sample_spec spec{};
    const char* data = nullptr;
    std::size_t size = 0;
    if (!Parse(wave, spec, data, size)) return;
    // A stream's sample format is fixed when it is opened, so a wave of another rate, width or
    // channel count needs a new stream.
    if (stream_ == nullptr || std::memcmp(&spec, &spec_, sizeof spec) != 0) {
      if (stream_ != nullptr) pa_simple_free(stream_);
      int error = 0;
      stream_ = pa_simple_new(nullptr, "Lumenfold", PA_STREAM_PLAYBACK, nullptr, "click", &spec,
                              nullptr, nullptr, &error);
      spec_ = spec;
      if (stream_ == nullptr) {
        // Remembered for the life of the player, so later sounds do not each try to connect again.
        unavailable_ = true;
        return;
      }
    }
    int error = 0;
    if (pa_simple_write(stream_, data, size, &error) < 0 || pa_simple_drain(stream_, &error) < 0) {
      // A stream that failed is dropped, but the player stays usable: the next wave opens a new
      // stream.
      pa_simple_free(stream_);
      stream_ = nullptr;
    }
  }

 private:
  // Walks the chunks until the first "data" that follows a valid "fmt ". On success data points
  // into wave itself, so wave must outlive its use.
  static bool Parse(const std::vector<char>& wave, pa_sample_spec& spec, const char*& data,
                    std::size_t& size) {
    // The first 12 bytes are "RIFF", a four-byte size and "WAVE"; the size field is not looked at.
    if (wave.size() < 12 || std::memcmp(wave.data(), "RIFF", 4) != 0 ||
        std::memcmp(wave.data() + 8, "WAVE", 4) != 0) {
      return false;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= wave.size()) {
      const char* chunk = wave.data() + at;
      const std::size_t length = ReadLe32(chunk + 4);
      const std::size_t available = wave.size() - at - 8;
      // Offsets below count from the chunk's start, whose id and length take 8 bytes. The last
      // field read, the sample width, ends at byte 24, hence the minimum length of 16.
      if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16 && length <= available) {
        const std::uint16_t format = ReadLe16(chunk + 8);
        const std::uint16_t channels = ReadLe16(chunk + 10);
        const std::uint32_t rate = ReadLe32(chunk + 12);
        const std::uint16_t bits = ReadLe16(chunk + 22);
        // Format 1 is plain PCM; compressed waves are refused.
        if (format != 1 || channels < 1 || channels > 2 || rate < 1000 || rate > 192000) {
          return false;
        }
        // WAV stores 8-bit samples unsigned and 16-bit samples signed, low byte first.
        if (bits == 8) {
          spec.format = PA_SAMPLE_U8;
        } else if (bits == 16) {
          spec.format = PA_SAMPLE_S16LE;
        } else {
          return false;
        }
        spec.channels = std::uint8_t(channels);
        spec.rate = rate;
        haveFormat = true;
      } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
        data = chunk + 8;
        // A cut-off file plays as far as it goes: with 1000 bytes declared and 600 present, size
        // is 600.
        size = std::min(length, available);
        return size > 0;
      }
      // RIFF pads chunks to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
      at += 8 + length + (length & 1);
    }
    return false;
  }

  pa_simple* stream_ = nullptr;
  // The format stream_ was last opened with, compared against each new wave.
  pa_sample_spec spec_{};
  bool unavailable_ = false;
};

// An animated cursor holds a few small frames; large desktop cursors of
// many frames stay far below this.
constexpr std::uint64_t kCursorFileLimit = std::uint64_t{4} << 20;

// The frames of a RIFF "ACON" animated cursor, shown in turn by a timer.
class AnimatedCursor {
 public:
  // Gives null when the file can't be read, is no "ACON" file or holds no frame that decodes;
  // BeginBusyCursor then shows the plain wait cursor.
  static std::unique_ptr<AnimatedCursor> Load(const std::string& path) {
    const std::optional<QByteArray> file = ReadRegularFile(path, kCursorFileLimit);
    if (!file || file->size() < 12 || !file->startsWith("RIFF") || file->mid(8, 4) != "ACON") {
      return nullptr;
    }
    auto cursor = std::make_unique<AnimatedCursor>();
    cursor->ParseChunks(*file, 12, file->size());
    // Start relies on this: it takes the first frame without a check.
    if (cursor->frames_.empty()) return nullptr;
    return cursor;
  }

  // Pushes one override cursor. The timer replaces that entry instead of pushing more, so the
  // single restore in Stop undoes it. A lone frame needs no timer.
  void Start() {
    QGuiApplication::setOverrideCursor(frames_.front());
    if (frames_.size() > 1) {
      QObject::connect(&timer_, &QTimer::timeout, [this] {
        frame_ = (frame_ + 1) % frames_.size();
        QGuiApplication::changeOverrideCursor(frames_[frame_]);
      });
      timer_.start(intervalMs_);
    }
  }
  void Stop() {
    // Stopped first, so no later tick changes whatever cursor is then on top of the stack.
    timer_.stop();
    QGuiApplication::restoreOverrideCursor();
  }

 private:
  // Both bounds are offsets into the whole file. A nested list narrows end to its own contents, so
  // its chunks can't reach beyond it.
  void ParseChunks(const QByteArray& file, qsizetype from, qsizetype end) {
    qsizetype at = from;
    while (at + 8 <= end) {
      const QByteArray id = file.mid(at, 4);
      const qsizetype length = qsizetype(ReadLe32(file.constData() + at + 4));
      // A chunk that runs past its container ends this level; frames already found are kept.
      if (length > end - at - 8) return;
      if (id == "LIST" && length >= 4) {
        // Skips the 8-byte header and the four-byte list type: a list at 100 with length 50 is
        // searched from 112 to 158.
        ParseChunks(file, at + 12, at + 8 + length);
      } else if (id == "anih" && length >= 36) {
        const std::uint32_t jiffies = ReadLe32(file.constData() + at + 8 + 28);
        // A jiffy is 1/60 second, so 6 jiffies give 100 ms. Zero, or 600 and more, leaves the
        // default interval.
        if (jiffies > 0 && jiffies < 600) intervalMs_ = int(jiffies * 1000 / 60);
      } else if (id == "icon") {
        AddFrame(file.mid(at + 8, length));
      }
      at += 8 + length + (length & 1);
    }
  }

  // Takes its own copy because the type field is overwritten below.
  void AddFrame(QByteArray cur) {
    // The 6-byte file header and one 16-byte directory entry; the hot spot fields lie inside them.
    if (cur.size() < 22) return;
    const bool isCursor = ReadLe16(cur.constData() + 2) == 2;
    // Only cursor files (type 2) hold a hot spot here; icons use these bytes otherwise. With -1
    // for both, QCursor puts the hot spot at the centre.
    const int hotX = isCursor ? ReadLe16(cur.constData() + 10) : -1;
    const int hotY = isCursor ? ReadLe16(cur.constData() + 12) : -1;
    cur[2] = 1;  // the icon reader takes cursor files as icons
    const QImage image = QImage::fromData(cur, "ICO");
    // A frame that does not decode is left out and the others still play.
    if (image.isNull()) return;
    frames_.emplace_back(QPixmap::fromImage(image), hotX, hotY);
  }

  std::vector<QCursor> frames_;
  std::size_t frame_ = 0;
  int intervalMs_ = 100;
  QTimer timer_;
};

QtSystemServices::QtSystemServices() : wavePlayer_(std::make_unique<WavePlayer>()) {
  clock_.start();
}
// Defined here, where WavePlayer and AnimatedCursor are complete types, as their unique_ptr
// members require.
QtSystemServices::~QtSystemServices() = default;

std::optional<std::string> QtSystemServices::AskOpenFile(const OpenFileRequest& request) {
  QFileDialog dialog(dialogParent_);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(NameFilters(request.filters));
  ApplyInitialName(dialog, request.initialName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathFromQString(dialog.selectedFiles().front());
}

std::optional<std::string> QtSystemServices::AskSaveFile(const SaveFileRequest& request) {
  QFileDialog dialog(dialogParent_, QString::fromStdString(request.title));
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Qt's option is the opposite of the request's flag, hence the negation.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  dialog.setNameFilters(NameFilters(request.filters));
  // Qt appends this to a name typed without a suffix: "house" with "bmp" gives "house.bmp".
  if (!request.defaultExtension.empty()) {
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  }
  ApplyInitialName(dialog, request.initialName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathFromQString(dialog.selectedFiles().front());
}

// Qt keeps the custom colours for the whole process, so the caller's set is copied in before the
// dialog and read back after it.
std::optional<ColorRef> QtSystemServices::AskColor(ColorRef initial, CustomColors& customColors) {
  for (int i = 0; i < int(customColors.size()); ++i) {
    QColorDialog::setCustomColor(i, OpaqueColor(customColors[std::size_t(i)]));
  }
  QColorDialog dialog(OpaqueColor(initial), dialogParent_);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Done before the test for acceptance, so custom colours edited in a cancelled dialog are kept
  // too.
  for (int i = 0; i < int(customColors.size()); ++i) {
    customColors[std::size_t(i)] = ColorRefOf(QColorDialog::customColor(i));
  }
  if (!accepted) return std::nullopt;
  return ColorRefOf(dialog.selectedColor());
}

std::unique_ptr<PrintTarget> QtSystemServices::AskPrinter(QPageLayout::Orientation orientation) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPageOrientation(orientation);
  QPrintDialog dialog(printer.get(), dialogParent_);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  // Set up after the dialog: the printer and paper chosen there decide the
  // hardware margins.
  return MakePrintTarget(std::move(printer), orientation);
}

void QtSystemServices::ShowMessage(const QString& title, const QString& text) {
  // A plain box: no icon, only an OK button.
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, dialogParent_);
  box.exec();
}

bool QtSystemServices::AskYesNo(const QString& title, const QString& text) {
  // The question carries no icon, only its text and the two buttons.
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No,
                  dialogParent_);
  // Enter answers Yes. Escape answers No, the one button with a rejecting role.
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

bool QtSystemServices::SetClipboardImage(const QImage& image) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr || image.isNull()) return false;
  auto mime = std::make_unique<QMimeData>();
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  // PNG first: mail programs and browsers read it; Qt adds its other image
  // types after it.
  mime->setData(QStringLiteral("image/png"), png);
  mime->setImageData(image);
  // The clipboard takes ownership of the data, hence the release.
  clipboard->setMimeData(mime.release());
  return true;
}

WallpaperOutcome QtSystemServices::SetWallpaper(const std::string& bmpPath) {
  return RunWallpaperCommands(WallpaperCommands(CurrentDesktopSession(), PathToQString(bmpPath)));
}

void QtSystemServices::OpenWebPage(const std::string& url) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void QtSystemServices::PlayWave(const std::vector<char>& wave) {
  wavePlayer_->Play(wave);
}

// Either branch pushes exactly one override cursor, and busyCursor_ tells EndBusyCursor which kind
// to take back.
void QtSystemServices::BeginBusyCursor(const std::string& aniPath) {
  busyCursor_ = AnimatedCursor::Load(aniPath);
  if (busyCursor_) {
    busyCursor_->Start();
  } else {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  // Lets the new cursor appear before the caller's work starts. User input is held back, so no
  // click is handled in the middle of this call.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtSystemServices::EndBusyCursor() {
  if (busyCursor_) {
    busyCursor_->Stop();
    busyCursor_.reset();
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

std::vector<std::string> QtSystemServices::TrueTypeFaces() {
  return ListTrueTypeFaces();
}

std::uint32_t QtSystemServices::Milliseconds() {
  // Cut to 32 bits, the count returns to 0 after about 49.7 days; take unsigned differences, as
  // PumpMessagesFor does.
  return std::uint32_t(clock_.elapsed());
}

// Handlers, those for user input included, run inside this call. An application quit can end the
// loop early, so maxWait is an upper aim and no promise of time passed.
void QtSystemServices::DispatchEventsFor(std::uint32_t maxWait) {
  QEventLoop loop;
  // A coarse timer may end the wait up to 5% late: 200 ms on the splash.
  QTimer::singleShot(std::chrono::milliseconds(maxWait), Qt::PreciseTimer, &loop,
                     &QEventLoop::quit);
  loop.exec();
}

}  // namespace lumenfold
