#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "model/art.h"
#include "model/frame_library.h"
#include "support/scripted_services.h"
#include "ui/live_work.h"

namespace lumenfold {
namespace {

// The decoding waits until this thread has dispatched an event it posted
// first: it can only end when the windows' events go on meanwhile.
TEST(PhotoDecodeTest, RunsOffTheUiThreadUnderTheBusyCursorWhileEventsGoOn) {
  testing::ScriptedServices services;
  const PhotoDecodeRunner run = PhotoDecodeWithWindowsAlive(services, "/install");
  std::mutex mutex;
  std::condition_variable changed;
  bool dispatched = false;
  QTimer::singleShot(0, [&] {
    const std::lock_guard lock(mutex);
    dispatched = true;
    changed.notify_all();
  });
  std::thread::id decodingThread;
  int cursorDepthMeanwhile = 0;
  bool sawTheEvent = false;
  run([&] {
    decodingThread = std::this_thread::get_id();
    cursorDepthMeanwhile = services.busyCursorDepth;
    std::unique_lock lock(mutex);
    // A bound only so that a fault fails the test instead of hanging it.
    sawTheEvent = changed.wait_for(lock, std::chrono::seconds(60), [&] { return dispatched; });
  });
  EXPECT_TRUE(sawTheEvent) << "no event was dispatched while the photo decoded";
  EXPECT_NE(decodingThread, std::this_thread::get_id());
  EXPECT_EQ(cursorDepthMeanwhile, 1);
  EXPECT_EQ(services.busyCursorDepth, 0);
  EXPECT_EQ(services.calls,
            (std::vector<std::string>{"BeginBusyCursor " + ArtPath("/install", kBusyCursorName),
                                      "EndBusyCursor"}));
}

}  // namespace
}  // namespace lumenfold
