// The create screen's responses as a user feels them, timed from outside on
// the real program: clicks, a drag and wheel notches sent through XTest to
// the program running on a private X server, each timed from the moment the
// input is sent to the last paint it causes on the screen, which the X
// server reports through the Damage extension. After each input the tool
// waits until the screen has been quiet for a settle time; the figure is the
// time of the last damage, not the wait. The pointer is hidden (XFixes), so
// only the program's own paints count.
//
// Run by gui_latency_bench.sh, which starts the program on a 24 MP photo;
// this tool then waits for the create screen, picks through the frame
// browser the first frame of the group with the most frames on its first
// page (the group's first opening builds its index) and measures, for each
// print size named:
//  - steps to the next frame, each to a frame not shown yet, each after one
//    decode of that frame's member by the program's own pack reader in this
//    process (target: the step at most 1.1 times the decode), timed from the
//    release, where the step runs; the button is held 80 ms as in a quick
//    click (the program decodes the frame meanwhile), or, every other pass,
//    released at once;
//  - steps back over the frames just shown (target: at most 16 ms);
// then a drag of the photo on the canvas (press, moves, release) and wheel
// notches over it (each at most 16 ms to its paint). Prints min / median /
// max of each kind.
//
//   gui_latency INSTALL SHOWN PASSES SIZE...
// INSTALL is the program's install folder, SHOWN the folder of its
// shown-frame cache (emptied before each pass of steps), and DISPLAY names
// the private server.
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui_latency_program.h"

// The X headers last: they define words (Status, None, Bool) as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

namespace {

using lumenfold::bench::ScreenPoint;

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Times {
  std::vector<double> ms;
  void Add(double value) { ms.push_back(value); }
  bool Empty() const { return ms.empty(); }
  double Min() const { return *std::min_element(ms.begin(), ms.end()); }
  double Max() const { return *std::max_element(ms.begin(), ms.end()); }
  double Median() const {
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
};

// What one input caused on the screen, in ms from the moment it was sent:
// the first and the last damage (none: -1).
struct Response {
  double first = -1;
  double last = -1;
  int damages = 0;
};

class Screen {
 public:
  bool Open() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) return Fail("cannot open the display");
    root_ = DefaultRootWindow(display_);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
      return Fail("the X server has no XTest");
    }
    if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
      return Fail("the X server has no Damage");
    }
    int fixesEvent = 0;
    if (!XFixesQueryExtension(display_, &fixesEvent, &error)) {
      return Fail("the X server has no XFixes");
    }
    // A software pointer drawn by the server would damage the screen too.
    XFixesHideCursor(display_, root_);
    // Every paint of any window reaches the root's frame buffer.
    damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
    XSync(display_, False);
    return true;
  }

  // Waits for the program's window (its title starts with "The Lumenfold")
  // and notes where it sits on the display.
  bool FindProgramWindow(double timeoutMs) {
    const double start = NowMs();
    while (NowMs() - start < timeoutMs) {
      Window found = 0;
      if (FindWindow(root_, found)) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, found, root_, 0, 0, &x, &y, &child);
        origin_ = {x, y};
        return true;
      }
      Drain(nullptr, 0);
      PollFor(100);
    }
    return Fail("the program's window did not appear");
  }

  // Waits for the splash to end: its paint, then a gap of gapMs without
  // damage (the splash is still), then damage again.
  bool WaitPastStill(double gapMs, double timeoutMs) {
    const double start = NowMs();
    double lastDamage = -1;
    bool gapSeen = false;
    while (NowMs() - start < timeoutMs) {
      Response seen;
      PollFor(50);
      Drain(&seen, NowMs());
      if (seen.damages > 0) {
        if (gapSeen) return true;
        lastDamage = NowMs();
      } else if (lastDamage >= 0 && NowMs() - lastDamage >= gapMs) {
        gapSeen = true;
      }
    }
    return Fail("the splash did not end");
  }

  // Waits until the screen has been quiet for settleMs (at most timeoutMs),
  // noting the damage that came since sentAt.
  Response Quiet(double sentAt, double settleMs, double timeoutMs) {
    Response response;
    double lastActivity = sentAt;
    for (;;) {
      const double now = NowMs();
      const double left = std::min(settleMs - (now - lastActivity), timeoutMs - (now - sentAt));
      if (left <= 0) break;
      PollFor(left);
      const int before = response.damages;
      Drain(&response, sentAt);
      if (response.damages > before) lastActivity = sentAt + response.last;
    }
    return response;
  }

  void MoveTo(ScreenPoint at) {
    XTestFakeMotionEvent(display_, -1, origin_.x + at.x, origin_.y + at.y, CurrentTime);
    XFlush(display_);
  }
  // Sends a button press or release and returns the time it was sent.
  double Button(unsigned button, bool press) {
    XTestFakeButtonEvent(display_, button, press ? True : False, CurrentTime);
    const double sent = NowMs();
    XFlush(display_);
    return sent;
  }
  double Motion(ScreenPoint at) {
    XTestFakeMotionEvent(display_, -1, origin_.x + at.x, origin_.y + at.y, CurrentTime);
    const double sent = NowMs();
    XFlush(display_);
    return sent;
  }

  // A left click at a point, the pointer and the press left to settle
  // first; the response to the release, where the screen's buttons act.
  Response Click(ScreenPoint at, double settleMs, double timeoutMs) {
    MoveTo(at);
    Quiet(NowMs(), settleMs, timeoutMs);
    Quiet(Button(1, true), settleMs, timeoutMs);
    return Quiet(Button(1, false), settleMs, timeoutMs);
  }
  // A click whose button is held holdMs, whatever the screen does then, as
  // a person's click holds it.
  Response HeldClick(ScreenPoint at, double holdMs, double settleMs, double timeoutMs) {
    MoveTo(at);
    Quiet(NowMs(), settleMs, timeoutMs);
    const double pressed = Button(1, true);
    Quiet(pressed, holdMs, holdMs);
    return Quiet(Button(1, false), settleMs, timeoutMs);
  }

 private:
  bool Fail(const char* why) {
    std::fprintf(stderr, "gui_latency: %s\n", why);
    return false;
  }

  // The window's title, as the toolkit sets it (UTF-8) or plain.
  std::string TitleOf(Window window) {
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      const Atom name = XInternAtom(display_, property, False);
      if (XGetWindowProperty(display_, window, name, 0, 256, False, AnyPropertyType, &type, &format,
                             &count, &after, &data) == Success &&
          data != nullptr) {
        std::string title(reinterpret_cast<const char*>(data), format == 8 ? count : 0);
        XFree(data);
        if (!title.empty()) return title;
      }
    }
    return {};
  }

  bool FindWindow(Window window, Window& found) {
    if (TitleOf(window).starts_with("The Lumenfold")) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display_, window, &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        found = window;
        return true;
      }
    }
    Window rootOut = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, window, &rootOut, &parent, &children, &count) == 0) return false;
    bool hit = false;
    for (unsigned i = 0; i < count && !hit; ++i) hit = FindWindow(children[i], found);
    if (children != nullptr) XFree(children);
    return hit;
  }

  void PollFor(double ms) {
    if (XPending(display_) > 0) return;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, std::max(1, int(ms + 0.999)));
  }

  // Reads every event waiting; damage counts with the time it was read.
  void Drain(Response* response, double since) {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != damageEvent_ + XDamageNotify || response == nullptr) continue;
      const double at = NowMs() - since;
      if (response->damages == 0) response->first = at;
      response->last = at;
      ++response->damages;
    }
  }

  Display* display_ = nullptr;
  Window root_ = 0;
  Damage damage_ = 0;
  int damageEvent_ = 0;
  ScreenPoint origin_;
};

void PrintRow(const char* label, const Times& times, const char* target, const char* unit = " ms") {
  if (times.Empty()) {
    std::printf("  %-40s no paint seen\n", label);
    return;
  }
  std::printf("  %-40s min %7.2f   median %7.2f   max %7.2f%s  (%zu)%s\n", label, times.Min(),
              times.Median(), times.Max(), unit, times.ms.size(), target);
}

// Settle times: a step or a notch is answered within a few frames; the
// wheel's sharper copy of the photo comes from a worker later.
constexpr double kSettleMs = 250;
constexpr double kWheelSettleMs = 600;
constexpr double kTimeoutMs = 20000;
// How long a quick click holds the button, from press to release.
constexpr double kClickHoldMs = 80;
constexpr int kMaxSteps = 12;      // frame steps forward a pass
constexpr int kDragMoves = 12;     // moves a drag
constexpr int kWheelNotches = 12;  // in, then as many out

int Run(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s INSTALL SHOWN PASSES SIZE...\n", argv[0]);
    return 2;
  }
  const std::string install = argv[1];
  const std::string shownFolder = argv[2];
  const int passes = std::max(1, std::atoi(argv[3]));
  constexpr int kFirstSize = 4;
  // The group of the browser's first page with the most frames.
  const std::vector<lumenfold::bench::FrameGroup> groups =
      lumenfold::bench::FirstPageGroups(install);
  int cell = -1;
  for (int i = 0; i < int(groups.size()); ++i) {
    if (cell < 0 || groups[i].members.size() > groups[cell].members.size()) cell = i;
  }
  if (cell < 0 || groups[cell].members.size() < 3) {
    std::fprintf(stderr, "gui_latency: no frame group of three frames in %s\n", install.c_str());
    return 1;
  }
  const std::string& group = groups[cell].name;
  const std::vector<std::string>& members = groups[cell].members;
  Screen screen;
  if (!screen.Open() || !screen.FindProgramWindow(30000) || !screen.WaitPastStill(2500, 60000)) {
    return 1;
  }
  screen.Quiet(NowMs(), 1500, 60000);  // the create screen with the photo
  // The first frame of that group, through the frame browser.
  screen.Click(lumenfold::bench::LoadFrameButton(), kSettleMs, kTimeoutMs);
  screen.Click(lumenfold::bench::BrowserCell(cell), 1500, 300000);  // builds the index
  screen.Click(lumenfold::bench::BrowserCell(0), 1000, 60000);      // its first frame
  const int steps = std::min<int>(kMaxSteps, int(members.size()) - 1);
  std::printf(
      "%d passes of %d steps a size, group %s (%zu frames), from the input sent to its "
      "last paint\n",
      passes, steps, group.c_str(), members.size());

  for (int s = kFirstSize; s < argc; ++s) {
    const std::string size = argv[s];
    screen.Click(lumenfold::bench::PrintSizeButton(size), 500, kTimeoutMs);
    Times decode, first, ratio, quickFirst, quickRatio, back;
    int unanswered = 0;
    const auto click = [&](ScreenPoint button) {
      const Response step = screen.Click(button, kSettleMs, kTimeoutMs);
      if (step.last < 0) ++unanswered;
      return step.last;
    };
    for (int pass = 0; pass < passes; ++pass) {
      // Each pass starts from an empty cache: every step forward goes to a
      // frame not shown yet, every step back (but the last, to the frame
      // the pass started on) to one shown in this pass.
      lumenfold::bench::ForgetShownFrames(shownFolder);
      // Every other pass the button is released at once, the rest held as
      // long as a quick click holds it.
      const bool quick = pass % 2 == 1;
      for (int k = 1; k <= steps; ++k) {
        const double decodeMs = lumenfold::bench::TimeFrameDecode(install, size, group, members[k]);
        const Response step = screen.HeldClick(lumenfold::bench::NextFrameButton(),
                                               quick ? 0 : kClickHoldMs, kSettleMs, kTimeoutMs);
        if (step.last < 0) ++unanswered;
        if (decodeMs < 0 || step.last < 0) continue;
        decode.Add(decodeMs);
        (quick ? quickFirst : first).Add(step.last);
        (quick ? quickRatio : ratio).Add(step.last / decodeMs);
      }
      for (int k = steps - 1; k >= 1; --k) {
        const double stepMs = click(lumenfold::bench::PreviousFrameButton());
        if (stepMs >= 0) back.Add(stepMs);
      }
      click(lumenfold::bench::PreviousFrameButton());
    }
    std::printf("%s\n", size.c_str());
    PrintRow("first step to a frame not shown", first, "");
    PrintRow("  the same, button released at once", quickFirst, "");
    PrintRow("one decode of that frame's member", decode, "");
    if (!first.Empty()) {
      std::printf("  %-40s %.2f (min)   %.2f (median)   (target <= 1.1)\n", "step / decode",
                  first.Min() / decode.Min(), first.Median() / decode.Median());
      PrintRow("  each step over its own decode", ratio, "", "   ");
    }
    if (!quickFirst.Empty()) {
      std::printf("  %-40s %.2f (min)   %.2f (median)\n", "released at once / decode",
                  quickFirst.Min() / decode.Min(), quickFirst.Median() / decode.Median());
      PrintRow("  each step over its own decode", quickRatio, "", "   ");
    }
    PrintRow("step back to a frame shown", back, "   (target <= 16)");
    if (unanswered > 0) std::printf("  %d steps showed no paint\n", unanswered);
  }

  // The photo dragged from the middle of the canvas, then wheel notches
  // over it, at the last size measured.
  const lumenfold::bench::ScreenRect canvas = lumenfold::bench::CanvasOf(argv[argc - 1]);
  const ScreenPoint middle{canvas.x + canvas.width / 2, canvas.y + canvas.height / 2};
  Times press, moves, release, wheelFirst, wheelLast;
  for (int round = 0; round < 3; ++round) {
    screen.MoveTo(middle);
    screen.Quiet(NowMs(), kSettleMs, kTimeoutMs);
    const Response down = screen.Quiet(screen.Button(1, true), kSettleMs, kTimeoutMs);
    if (down.last >= 0) press.Add(down.last);
    for (int step = 1; step <= kDragMoves; ++step) {
      const int dx = (round % 2 == 0 ? 3 : -3) * step;
      const Response moved =
          screen.Quiet(screen.Motion({middle.x + dx, middle.y + step}), kSettleMs, kTimeoutMs);
      if (moved.last >= 0) moves.Add(moved.last);
    }
    const Response up = screen.Quiet(screen.Button(1, false), kSettleMs, kTimeoutMs);
    if (up.last >= 0) release.Add(up.last);
  }
  screen.MoveTo(middle);
  screen.Quiet(NowMs(), kSettleMs, kTimeoutMs);
  for (int notch = 0; notch < 2 * kWheelNotches; ++notch) {
    const unsigned button = notch < kWheelNotches ? 4 : 5;  // in, then out again
    const double sent = screen.Button(button, true);
    screen.Button(button, false);
    const Response zoomed = screen.Quiet(sent, kWheelSettleMs, kTimeoutMs);
    if (zoomed.first < 0) continue;
    wheelFirst.Add(zoomed.first);
    wheelLast.Add(zoomed.last);
  }
  std::printf("24 MP photo on the %s canvas\n", argv[argc - 1]);
  PrintRow("drag: press", press, "   (target <= 16)");
  PrintRow("drag: each move", moves, "   (target <= 16)");
  PrintRow("drag: release", release, "   (target <= 16)");
  PrintRow("wheel notch: first paint", wheelFirst, "   (target <= 16)");
  PrintRow("wheel notch: last paint (sharper copy)", wheelLast, "");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Run(argc, argv);
}
