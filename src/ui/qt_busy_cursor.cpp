// The busy cursor of the Qt services: the animated cursor file's frames, or
// the standard wait cursor.

#include "ui/qt_busy_cursor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <optional>

#include "base/files.h"
#include "formats/riff_file.h"
#include "ui/qt_system_services.h"

namespace lumenfold {

namespace {

// An animated cursor holds a few small frames; large desktop cursors of
// many frames stay far below this.
constexpr std::uint64_t kCursorFileLimit = std::uint64_t{4} << 20;

}  // namespace

std::unique_ptr<AnimatedCursor> AnimatedCursor::Load(const std::string& path) {
  const Result<QByteArray> file = ReadRegularFile(path, kCursorFileLimit);
  // A cursor file that cannot be read gives the standard busy cursor too.
  if (!file) return nullptr;
  const Result<AnimatedCursorFile> read = ReadAnimatedCursor(ByteSource::OverBytes(*file));
  // A cursor file that cannot be shown gives the standard busy cursor.
  if (!read) return nullptr;
  auto cursor = std::make_unique<AnimatedCursor>();
  cursor->intervalMs_ = read->intervalMs;
  for (const CursorFrame& frame : read->frames) cursor->AddFrame(*file, frame);
  if (cursor->frames_.empty()) return nullptr;
  return cursor;
}

void AnimatedCursor::Start() {
  QGuiApplication::setOverrideCursor(frames_.front());
  if (frames_.size() > 1) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      frame_ = (frame_ + 1) % frames_.size();
      QGuiApplication::changeOverrideCursor(frames_[frame_]);
    });
    timer_.start(intervalMs_);
  }
}

void AnimatedCursor::Stop() {
  timer_.stop();
  QGuiApplication::restoreOverrideCursor();
}

void AnimatedCursor::AddFrame(const QByteArray& file, const CursorFrame& frame) {
  QByteArray picture = file.mid(qsizetype(frame.picture.offset), qsizetype(frame.picture.size));
  picture[2] = 1;  // the icon reader takes cursor files as icons
  const QImage image = QImage::fromData(picture, "ICO");
  if (image.isNull()) return;
  frames_.emplace_back(QPixmap::fromImage(image), frame.hotX, frame.hotY);
}

void QtSystemServices::BeginBusyCursor(const std::string& aniPath) {
  busyCursor_ = AnimatedCursor::Load(aniPath);
  if (busyCursor_) {
    busyCursor_->Start();
  } else {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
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

}  // namespace lumenfold
