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

#include "base/byte_order.h"
#include "base/files.h"
#include "ui/qt_system_services.h"

namespace lumenfold {

namespace {

// An animated cursor holds a few small frames; large desktop cursors of
// many frames stay far below this.
constexpr std::uint64_t kCursorFileLimit = std::uint64_t{4} << 20;

}  // namespace

std::unique_ptr<AnimatedCursor> AnimatedCursor::Load(const std::string& path) {
  const std::optional<QByteArray> file = ReadRegularFile(path, kCursorFileLimit);
  if (!file || file->size() < 12 || !file->startsWith("RIFF") || file->mid(8, 4) != "ACON") {
    return nullptr;
  }
  auto cursor = std::make_unique<AnimatedCursor>();
  cursor->ParseChunks(*file, 12, file->size());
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

void AnimatedCursor::ParseChunks(const QByteArray& file, qsizetype from, qsizetype end) {
  qsizetype at = from;
  while (at + 8 <= end) {
    const QByteArray id = file.mid(at, 4);
    const qsizetype length = qsizetype(ReadLe32(file.constData() + at + 4));
    if (length > end - at - 8) return;
    if (id == "LIST" && length >= 4) {
      ParseChunks(file, at + 12, at + 8 + length);
    } else if (id == "anih" && length >= 36) {
      const std::uint32_t jiffies = ReadLe32(file.constData() + at + 8 + 28);
      if (jiffies > 0 && jiffies < 600) intervalMs_ = int(jiffies * 1000 / 60);
    } else if (id == "icon") {
      AddFrame(file.mid(at + 8, length));
    }
    at += 8 + length + (length & 1);
  }
}

void AnimatedCursor::AddFrame(QByteArray cur) {
  if (cur.size() < 22) return;
  const bool isCursor = ReadLe16(cur.constData() + 2) == 2;
  const int hotX = isCursor ? ReadLe16(cur.constData() + 10) : -1;
  const int hotY = isCursor ? ReadLe16(cur.constData() + 12) : -1;
  cur[2] = 1;  // the icon reader takes cursor files as icons
  const QImage image = QImage::fromData(cur, "ICO");
  if (image.isNull()) return;
  frames_.emplace_back(QPixmap::fromImage(image), hotX, hotY);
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
