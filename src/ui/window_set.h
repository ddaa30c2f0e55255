#pragma once

#include <QPoint>
#include <QSize>
#include <array>
#include <memory>

#include "base/result.h"

class QWidget;
class QLineEdit;
class QListWidget;
class QTextEdit;
class QGraphicsView;

namespace lumenfold {

struct Program;
class ScreenWidget;
class CanvasWidget;
class BackWindow;
class QtSystemServices;

enum class ScreenId { MainMenu, Create, FrameBrowser, ProjectBrowser, Options };

// The calibration edits of the options screen, in settings order.
enum CalibrationEdit { kEditPa, kEditHorzOff, kEditVertOff, kEditHorzPct, kEditVertPct };

// Every window of the program, created once at start-up.
struct WindowSet {
  std::unique_ptr<BackWindow> back;
  QWidget* stage = nullptr;  // the 800x600 area the screens fill
  ScreenWidget* mainMenu = nullptr;
  ScreenWidget* create = nullptr;
  ScreenWidget* frameBrowser = nullptr;
  ScreenWidget* projectBrowser = nullptr;
  ScreenWidget* options = nullptr;
  CanvasWidget* canvas = nullptr;
  ScreenWidget* textPopup = nullptr;
  QListWidget* fontList = nullptr;
  QTextEdit* textField = nullptr;
  std::array<QLineEdit*, 5> calibrationEdits = {};
  ScreenId current = ScreenId::MainMenu;

  WindowSet();
  ~WindowSet();
  WindowSet(WindowSet&&) noexcept;
};

// The program's state together with its windows: what every screen reaches.
struct Shell {
  Program& program;
  QtSystemServices* qtServices = nullptr;  // the app's services; none in tests
  WindowSet windows;
  // The focus ring shows from the first key that moves or presses until
  // the next mouse press, on every screen.
  bool keyboardInUse = false;
};

// Builds the whole window set (back window, five screens, canvas, text
// pop-up and its controls, calibration edits). desktop is the size of the
// screen the program starts on.
void CreateWindowSet(Shell& shell, QSize desktop);

ScreenWidget* ScreenOf(WindowSet& windows, ScreenId id);

// Whether a creation is being edited: on the create screen, or in the frame
// browser visited from it.
bool CreationIsOpen(const Shell& shell);
// Saves an open creation as Back does (SaveProject); nothing otherwise.
Status SaveOpenCreation(Shell& shell);
// After a creation's save: a saved creation needs its recovery file no
// more; an unsaved one gets its newest state written there now.
void KeepOrDiscardRecovery(Program& program, const Status& saved);

// The program's end, the first time it is called: an open creation saved,
// quitRequested set.
void EndTheRun(Shell& shell);
// EndTheRun, then leaves full-screen and ends the message loop with exit
// code 0.
void ExitProgram(Shell& shell);

// Where the windowed back window goes: x = (width - 820) / 2,
// y = (height - 700) / 2, truncated toward zero.
QPoint WindowedBackWindowPosition(QSize desktop);
// The 800x600 stage every screen fills.
inline constexpr QSize kStageSize{800, 600};

// Where the text pop-up goes: x = (width - 432) / 2, y = (height - 514) / 2.
QPoint TextPopupPosition(QSize desktop);
// The largest factor by which the 800x600 screens fit the display.
double FullScreenScale(QSize desktop);

}  // namespace lumenfold
