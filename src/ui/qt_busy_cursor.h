#pragma once

#include <QByteArray>
#include <QCursor>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace lumenfold {

struct CursorFrame;

// The frames of a RIFF "ACON" animated cursor, shown in turn by a timer.
class AnimatedCursor {
 public:
  // The cursor of the file at `path`, or null when the file holds no frame
  // the program can show.
  static std::unique_ptr<AnimatedCursor> Load(const std::string& path);

  void Start();
  void Stop();

 private:
  void AddFrame(const QByteArray& file, const CursorFrame& frame);

  std::vector<QCursor> frames_;
  std::size_t frame_ = 0;
  int intervalMs_ = 100;
  QTimer timer_;
};

}  // namespace lumenfold
