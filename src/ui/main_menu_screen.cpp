#include "ui/main_menu_screen.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QScopeGuard>

#include "formats/project_file.h"
#include "model/calibration.h"
#include "model/composition_ops.h"
#include "model/creation_start.h"
#include "model/frame_browser_state.h"
#include "model/help_pages.h"
#include "model/project_names.h"
#include "model/project_store.h"
#include "ui/create_editing.h"
#include "ui/main_menu_buttons.h"
#include "ui/main_menu_drawing.h"
#include "ui/navigation.h"
#include "ui/program.h"
#include "ui/window_set.h"

namespace lumenfold {

MainMenuScreen::MainMenuScreen(Shell& shell, QWidget* parent)
    : ScreenWidget(shell, "FRAME_MAIN", tr("Lumenfold Main"), parent) {
  setAcceptDrops(true);  // a photo file dropped here starts a creation with it
}

std::span<const Button> MainMenuScreen::Buttons() const {
  return kMainMenuButtons;
}

void MainMenuScreen::PaintScreen(Surface& surface) {
  // Paints that come while the splash waits draw the splash again; they do
  // not start another sequence.
  if (program_.splashPending) {
    if (!DrawsDense(surface)) {
      PaintSplash(surface, program_.splashImage, program_.labelFont);
      return;
    }
    if (!program_.doubleSplashImage) {
      program_.doubleSplashImage = LoadDoubleSplash(program_.settings.installFolder,
                                                    program_.uiLanguage, program_.splashImage);
    }
    PaintSplash(surface, *program_.doubleSplashImage, program_.labelFont);
    return;
  }
  ScreenWidget::PaintScreen(surface);
}

void MainMenuScreen::PaintExtras(Surface& surface) {
  PaintMenuThumbnail(surface, program_.art.menuThumbnail);
  if (showLoadingOverlay_) PaintLoadingOverlay(surface, program_.art);
}

void MainMenuScreen::paintEvent(QPaintEvent* event) {
  ScreenWidget::paintEvent(event);
  if (program_.splashPending && !splashStarted_) {
    splashStarted_ = true;
    // The wait dispatches events, which must not happen inside a paint; the
    // splash is on screen by the time this runs.
    QMetaObject::invokeMethod(this, &MainMenuScreen::RunSplash, Qt::QueuedConnection);
  }
}

void MainMenuScreen::RunSplash() {
  RunSplashSequence(program_, ShowsDeviceDetail());
  update();
  if (program_.quitRequested) return;
  // A restored creation comes before the photo named on the command line.
  if (OfferRecoveredCreation(shell_)) return;
  if (!program_.startPhoto.empty() && !program_.quitRequested) OpenPhotoFromCommandLine(shell_);
}

void MainMenuScreen::dragEnterEvent(QDragEnterEvent* event) {
  // Refused here, a drag shows no drop cursor at all.
  if (!program_.splashPending && DraggedPhotoFile(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void MainMenuScreen::dragMoveEvent(QDragMoveEvent* event) {
  event->acceptProposedAction();
}

void MainMenuScreen::dropEvent(QDropEvent* event) {
  const std::optional<std::string> path = DraggedPhotoFile(event->mimeData());
  if (program_.splashPending || !path) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  StartCreationWithPhotoFile(shell_, *path);
}

void MainMenuScreen::mousePressEvent(QMouseEvent* event) {
  if (!program_.splashPending) ScreenWidget::mousePressEvent(event);
}

void MainMenuScreen::mouseReleaseEvent(QMouseEvent* event) {
  if (!program_.splashPending) ScreenWidget::mouseReleaseEvent(event);
}

void MainMenuScreen::RunReleaseActions(QPoint point) {
  for (const MainMenuAction action : kMainMenuReleaseOrder) {
    if (action == MainMenuAction::CurrentProject) {
      if (kCurrentProjectHit.Contains(point)) RunAction(int(action));
      continue;
    }
    for (const Button& button : kMainMenuButtons) {
      if (button.action == int(action) && button.hit.Contains(point)) RunAction(button.action);
    }
  }
}

void MainMenuScreen::OpenOptions() {
  const CalibrationValues values = ReadCalibrationValues(program_.settingsStore);
  for (std::size_t i = 0; i < values.size(); ++i) {
    QLineEdit* edit = shell_.windows.calibrationEdits[i];
    if (edit != nullptr) edit->setText(QString::number(values[i]));
  }
  ShowScreen(shell_, ScreenId::Options);
}

void MainMenuScreen::OpenCurrentProject() {
  // The overlay goes on screen at once and stays for the load: a group's
  // first opening builds its index with the window repainting meanwhile.
  showLoadingOverlay_ = true;
  const auto overlayEnds = qScopeGuard([this] { showLoadingOverlay_ = false; });
  RepaintNow(
      QRect(kLoadingOverlayX, kLoadingOverlayY, kLoadingOverlayWidth, kLoadingOverlayHeight));
  Composition& composition = program_.composition;
  ReadCurrentProjectNumber(program_.settingsStore, composition);
  const Status loaded = LoadSavedProject(shell_, ProjectFileName(composition.projectNumber));
  if (loaded) {
    EnterCreateScreen(shell_);
    return;
  }
  // A project file that could not be opened has been named in a message;
  // the menu stays.
  if (loaded.ErrorKind() != ErrorCode::NotFound) {
    update();
    return;
  }
  // No project to reopen: a creation of that number starts from a frame,
  // with the frame browser as it was left.
  ClearTexts(composition);
  ShowScreen(shell_, ScreenId::FrameBrowser);
}

QString MainMenuScreen::ScreenName() const {
  return tr("Lumenfold main menu");
}

std::vector<FocusStop> MainMenuScreen::FocusStops() const {
  // The buttons from the top, the thumbnail of the last project beside
  // them, Exit last.
  std::vector<FocusStop> stops = ButtonStops();
  std::rotate(stops.begin(), stops.begin() + 1, stops.end());
  if (!program_.art.menuThumbnail.isNull()) {
    stops.insert(stops.end() - 1,
                 {kCurrentProjectHit, tr("Reopen the last project"), {}, false, false});
  }
  return stops;
}

void MainMenuScreen::RunAction(int action) {
  switch (MainMenuAction(action)) {
    case MainMenuAction::Exit:
      ExitProgram(shell_);
      break;
    case MainMenuAction::Options:
      OpenOptions();
      break;
    case MainMenuAction::FramePacks:
      OpenHelpPage(program_.services, program_.settings.installFolder, program_.uiLanguage,
                   HelpPage::GetFrames);
      break;
    case MainMenuAction::PhotoFirst:
      StartPhotoFirstCreation(shell_);
      break;
    case MainMenuAction::FrameFirst:
      StartFrameFirstCreation(shell_);
      break;
    case MainMenuAction::Projects:
      EnterProjectBrowser(shell_);
      break;
    case MainMenuAction::CurrentProject:
      OpenCurrentProject();
      break;
  }
}

}  // namespace lumenfold
