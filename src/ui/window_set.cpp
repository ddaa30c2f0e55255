#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>

#include "base/text_codec.h"
#include "base/version.h"
#include "model/calibration.h"
#include "model/desktop_export.h"
#include "model/project_store.h"
#include "ui/back_window.h"
#include "ui/canvas_widget.h"
#include "ui/create_screen.h"
#include "ui/frame_browser_screen.h"
#include "ui/main_menu_screen.h"
#include "ui/options_screen.h"
#include "ui/program.h"
#include "ui/project_browser_screen.h"
#include "ui/qt_system_services.h"
#include "ui/screen_accessibility.h"
#include "ui/screen_widget.h"
#include "ui/text_editor_popup.h"
#include "ui/window_set.h"

namespace lumenfold {

namespace {

constexpr int kScreenWidth = kStageSize.width();
constexpr int kScreenHeight = kStageSize.height();

struct CalibrationEditPlace {
  QPoint at;
  bool visible;
};
// The index ties three things together: entry i here takes its object name from
// kCalibrationValues[i] and lands in calibrationEdits[i], so the order must match the
// CalibrationEdit values. Entry 0 is created like the rest but stays hidden.
constexpr std::array<CalibrationEditPlace, 5> kCalibrationPlaces = {{
    {{728, 380}, false},
    {{168, 530}, true},
    {{268, 530}, true},
    {{442, 530}, true},
    {{582, 530}, true},
}};

// The explicit hide matters: Qt shows a child along with its parent unless the child was hidden by
// a call of its own, so without it the five stacked screens would appear together with the stage.
ScreenWidget* PlaceScreen(ScreenWidget* screen) {
  screen->setGeometry(0, 0, kScreenWidth, kScreenHeight);
  screen->hide();
  return screen;
}

void CreateCalibrationEdits(WindowSet& windows) {
  for (std::size_t i = 0; i < kCalibrationPlaces.size(); ++i) {
    auto* edit = new QLineEdit(windows.options);
    edit->setObjectName(QString::fromLatin1(kCalibrationValues[i].name));
    edit->setGeometry(QRect(kCalibrationPlaces[i].at, QSize(40, 24)));
    edit->setAlignment(Qt::AlignCenter);
    // The pattern admits digits of any number and also an empty field, so a reader of these edits
    // has to allow for both.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setVisible(kCalibrationPlaces[i].visible);
    windows.calibrationEdits[i] = edit;
  }
}

// Needs mainMenu to exist already, as it becomes the pop-up's parent. The size set by the pop-up's
// constructor is kept; only the position is worked out here, once, from the start-up desktop.
void CreateTextPopup(Shell& shell, QSize desktop) {
  WindowSet& windows = shell.windows;
  auto* popup = new TextEditorPopup(shell, windows.mainMenu);
  popup->setGeometry(QRect(TextPopupPosition(desktop), popup->size()));
  popup->hide();
  windows.textPopup = popup;
  windows.fontList = popup->FontList();
  windows.textField = popup->TextField();
}

}  // namespace

BackWindow::BackWindow(Shell& shell, bool fullScreen) : shell_(shell) {
  setObjectName(QStringLiteral("FRAME_BACK"));
  const QString version = QString::fromLatin1(kVersionNumber);
  setWindowTitle(fullScreen ? tr("Lumenfold %1").arg(version)
                            : tr("The Lumenfold %1").arg(version));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
}

void BackWindow::closeEvent(QCloseEvent* event) {
  // The window stays; closing it ends the program.
  event->ignore();
  ExitProgram(shell_);
}

WindowSet::WindowSet() = default;
WindowSet::~WindowSet() {
  if (back) RemoveScreenAccessibility();
}
WindowSet::WindowSet(WindowSet&&) noexcept = default;

// On a 1920x1080 desktop this gives (550, 190). As 820x700 is larger than the 800x600 window, the
// window sits 10 pixels left of the desktop's centre and 50 above it.
QPoint WindowedBackWindowPosition(QSize desktop) {
  return {(desktop.width() - 820) / 2, (desktop.height() - 700) / 2};
}

QPoint TextPopupPosition(QSize desktop) {
  return {(desktop.width() - 432) / 2, (desktop.height() - 514) / 2};
}

// On 1920x1080 the factors are 2.4 and 1.8; the smaller wins, so the stage becomes 1440x1080 with
// 240 black pixels on either side. A desktop without area gives 1.0, which keeps the view's
// transform usable.
double FullScreenScale(QSize desktop) {
  if (desktop.width() <= 0 || desktop.height() <= 0) return 1.0;
  return std::min(double(desktop.width()) / kScreenWidth, double(desktop.height()) / kScreenHeight);
}

void CreateWindowSet(Shell& shell, QSize desktop) {
  WindowSet& windows = shell.windows;
  const bool fullScreen = shell.program.settings.fullScreen;
  windows.back = std::make_unique<BackWindow>(shell, fullScreen);
  windows.stage = new QWidget(fullScreen ? nullptr : windows.back.get());
  windows.stage->setObjectName(QStringLiteral("stage"));
  windows.stage->setFixedSize(kScreenWidth, kScreenHeight);

  if (fullScreen) {
    // The screens keep their 800x600 coordinates and are scaled up as a
    // whole, letterboxed on black; events reach them in their own units.
    auto* scene = new QGraphicsScene(windows.back.get());
    scene->addWidget(windows.stage);
    auto* view = new QGraphicsView(scene, windows.back.get());
    view->setObjectName(QStringLiteral("fullScreenView"));
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundBrush(Qt::black);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignCenter);
    const double scale = FullScreenScale(desktop);
    view->setTransform(QTransform::fromScale(scale, scale));
    view->setGeometry(0, 0, desktop.width(), desktop.height());
    windows.back->setGeometry(0, 0, desktop.width(), desktop.height());
  } else {
    windows.back->setFixedSize(kScreenWidth, kScreenHeight);
    windows.back->move(WindowedBackWindowPosition(desktop));
  }

  windows.mainMenu = PlaceScreen(new MainMenuScreen(shell, windows.stage));
  windows.create = PlaceScreen(new CreateScreen(shell, windows.stage));
  windows.frameBrowser = PlaceScreen(new FrameBrowserScreen(shell, windows.stage));
  windows.projectBrowser = PlaceScreen(new ProjectBrowserScreen(shell, windows.stage));
  windows.options = PlaceScreen(new OptionsScreen(shell, windows.stage));
  windows.mainMenu->show();
  windows.current = ScreenId::MainMenu;
  CreateCalibrationEdits(windows);
  windows.canvas = new CanvasWidget(shell, windows.create);
  CreateTextPopup(shell, desktop);

  InstallScreenAccessibility();
  // Ctrl+Q quits from any window of the program, as closing the window does.
  auto* quit = new QShortcut(QKeySequence::Quit, windows.back.get());
  quit->setContext(Qt::ApplicationShortcut);
  QObject::connect(quit, &QShortcut::activated, windows.back.get(), &QWidget::close);
  windows.mainMenu->setFocus(Qt::OtherFocusReason);
}

ScreenWidget* ScreenOf(WindowSet& windows, ScreenId id) {
  switch (id) {
    case ScreenId::MainMenu:
      return windows.mainMenu;
    case ScreenId::Create:
      return windows.create;
    case ScreenId::FrameBrowser:
      return windows.frameBrowser;
    case ScreenId::ProjectBrowser:
      return windows.projectBrowser;
    case ScreenId::Options:
      return windows.options;
  }
  // Reached only by a value outside the enumerators; the main menu then stands in, so the result
  // is a created screen once CreateWindowSet has run.
  return windows.mainMenu;
}

bool CreationIsOpen(const Shell& shell) {
  const ScreenId current = shell.windows.current;
  return current == ScreenId::Create ||
         (current == ScreenId::FrameBrowser && shell.program.frameBrowser.returnToCreate);
}

Status SaveOpenCreation(Shell& shell) {
  if (!CreationIsOpen(shell)) return {};
  return TrySaveProject(shell.program.Creation(), shell.program.art);
}

void KeepOrDiscardRecovery(Program& program, const Status& saved) {
  // Until the creation is safe in its project, the recovery file is the
  // only copy of its newest state.
  if (saved) {
    program.recovery.Discard();
  } else {
    program.recovery.Flush();
  }
}

void EndTheRun(Shell& shell) {
  // The creation is kept as Back would keep it; once, however many ways
  // the end arrives. A clean end leaves no recovery file.
  if (!shell.program.quitRequested) KeepOrDiscardRecovery(shell.program, SaveOpenCreation(shell));
  shell.program.quitRequested = true;
}

void ExitProgram(Shell& shell) {
  EndTheRun(shell);
  if (shell.windows.back && shell.windows.back->isFullScreen()) shell.windows.back->showNormal();
  QCoreApplication::exit(0);
}

}  // namespace lumenfold
