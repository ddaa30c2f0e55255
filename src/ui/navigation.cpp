#include "ui/navigation.h"
#include <QCoreApplication>

#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <utility>

#include "base/paths.h"
#include "base/text_codec.h"
#include "model/composition_ops.h"
#include "model/creation_start.h"
#include "model/frame_browser_state.h"
#include "model/photo_loading.h"
#include "model/project_browser.h"
#include "model/project_names.h"
#include "model/project_store.h"
#include "ui/canvas_widget.h"
#include "ui/create_editing.h"
#include "ui/live_work.h"
#include "ui/program.h"
#include "ui/screen_widget.h"
#include "ui/window_set.h"

namespace lumenfold {

void ShowScreen(Shell& shell, ScreenId target) {
  WindowSet& windows = shell.windows;
  FollowCreationHistory(shell, windows.current, target);
  if (windows.current == ScreenId::Create && target != ScreenId::Create) {
    // The text pop-up edits the creation on the create screen; it goes too.
    windows.canvas->hide();
    HideTextPopup(shell);
  }
  // The fill hint belongs to the creation being edited.
  if (target == ScreenId::MainMenu) shell.program.fillHintArmed = false;
  ScreenOf(windows, windows.current)->hide();
  ScreenOf(windows, target)->show();
  windows.current = target;
  if (target == ScreenId::Create) {
    windows.canvas->show();
    windows.canvas->setFocus(Qt::OtherFocusReason);
    KeepCreationForRecovery(shell);
  } else {
    // The keyboard starts on the screen's first button.
    ScreenOf(windows, target)->setFocus(Qt::OtherFocusReason);
  }
}

void EnterCreateScreen(Shell& shell) {
  ApplyPrintSizeToCanvas(shell, std::int32_t(shell.program.composition.printSize));
  ShowScreen(shell, ScreenId::Create);
  RepaintCanvas(shell);
}

Status LoadSavedProject(Shell& shell, std::string_view fileName) {
  Program& program = shell.program;
  const Result<ProjectLosses> loaded = LoadProject(
      program.Creation(), fileName,
      [](TagIndexBuild& build) { RunIndexBuildWithWindowsAlive(build); },
      PhotoDecodeRunnerOf(shell));
  if (loaded) {
    ReportProjectLosses(program.services, program.composition, *loaded);
    return {};
  }
  if (loaded.ErrorKind() != ErrorCode::NotFound) {
    const std::string path = JoinPath(ProjectFolderOf(program.settings.dataFolder), {fileName});
    program.services.ShowMessage(
        QStringLiteral("Lumenfold"),
        QCoreApplication::translate(
            "Program",
            "The project %1 could not be opened.\n\n%2\n\nLumenfold leaves the file as it is.")
            .arg(PathToQString(path), QString::fromStdString(loaded.Reason())));
  }
  return loaded.Failure();
}

void EnterProjectBrowser(Shell& shell) {
  ShowScreen(shell, ScreenId::ProjectBrowser);
  ScanProjects(shell.program.projectBrowser, shell.program.settings.dataFolder);
  shell.windows.projectBrowser->update();
}

void StartPhotoFirstCreation(Shell& shell) {
  BeginPhotoFirstCreation(shell.program.Creation(), shell.program.frameBrowser);
  EnterCreateScreen(shell);
  LoadPhotoOnCanvas(shell);
}

bool StartCreationWithPhotoFile(Shell& shell, const std::string& path) {
  Program& program = shell.program;
  if (path.size() > kMaxPhotoPathBytes) {
    program.services.ShowMessage(
        QStringLiteral("Lumenfold"),
        QCoreApplication::translate(
            "Program",
            "The photo %1 could not be opened: its path is %2 bytes long, and Lumenfold can keep "
            "a photo's path of at most %3 bytes. Move the photo into a folder with a shorter "
            "path.")
            .arg(QFileInfo(PathToQString(path)).fileName())
            .arg(path.size())
            .arg(kMaxPhotoPathBytes));
    return false;
  }
  // Decoded first, so that a file that is no photo leaves everything as it was.
  Result<CanvasPhoto> photo =
      DecodePhotoFile(path, NewPhotoSizeRule(program.composition), PhotoDecodeRunnerOf(shell));
  if (!photo) {
    ReportUnreadablePhoto(program.services, path, photo.Reason());
    return false;
  }
  BeginPhotoFirstCreation(program.Creation(), program.frameBrowser);
  EnterCreateScreen(shell);
  InstallPhoto(program.composition, program.canvas, path, std::move(*photo));
  KeepCreationForRecovery(shell);
  if (CanvasWidget* canvas = shell.windows.canvas) {
    canvas->update();
    canvas->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

PhotoDecodeRunner PhotoDecodeRunnerOf(Shell& shell) {
  return PhotoDecodeWithWindowsAlive(shell.program.services, shell.program.settings.installFolder);
}

void OpenPhotoFromCommandLine(Shell& shell) {
  const std::string path = std::exchange(shell.program.startPhoto, {});
  if (path.empty() || StartCreationWithPhotoFile(shell, path)) return;
  ShowScreen(shell, ScreenId::MainMenu);
}

bool OfferRecoveredCreation(Shell& shell) {
  Program& program = shell.program;
  RecoveryKeeper& recovery = program.recovery;
  if (recovery.File().empty()) return false;
  const Result<RecoveredCreation> found = ReadRecoveryFile(recovery.File());
  if (!found) {
    if (found.ErrorKind() == ErrorCode::NotFound) return false;
    program.services.ShowMessage(
        QStringLiteral("Lumenfold"),
        QCoreApplication::translate("Program",
                                    "A creation kept from the last run could not be restored: %1. "
                                    "The file %2 has been removed.")
            .arg(QString::fromStdString(found.Reason()), PathToQString(recovery.File())));
    recovery.Remove();
    return false;
  }
  const bool restore = program.services.AskYesNo(
      QStringLiteral("Lumenfold"),
      QCoreApplication::translate("Program",
                                  "Lumenfold ended without saving the creation that was open. "
                                  "Restore it as it was?\n\nNo discards it."));
  // Quitting during the question keeps the file for the next start.
  if (program.quitRequested) return false;
  if (!restore) {
    recovery.Remove();
    return false;
  }
  RestoreRecoveredCreation(program.Creation(), *found,
                           [](TagIndexBuild& build) { RunIndexBuildWithWindowsAlive(build); });
  ReturnFrameBrowserToGroups(program.frameBrowser);
  recovery.TakeOver();  // even when the photo did not come back and nothing is kept anew
  EnterCreateScreen(shell);
  return true;
}

void StartFrameFirstCreation(Shell& shell) {
  BeginFrameFirstCreation(shell.program.Creation());
  ResetFrameBrowserState(shell.program.frameBrowser);
  ShowScreen(shell, ScreenId::FrameBrowser);
}

void LoadPhotoOnCanvas(Shell& shell) {
  Program& program = shell.program;
  const bool loaded = LoadPhoto(program.services, program.settingsStore, program.photoFolder,
                                program.composition, program.canvas, PhotoDecodeRunnerOf(shell));
  if (loaded) KeepCreationForRecovery(shell);
  if (CanvasWidget* canvas = shell.windows.canvas) {
    if (loaded) canvas->update();
    canvas->setFocus(Qt::OtherFocusReason);
  }
}

QSize CanvasClientSize(const Shell& shell) {
  if (shell.windows.canvas != nullptr) return shell.windows.canvas->size();
  return {shell.program.composition.canvasWidth, shell.program.composition.canvasHeight};
}

void ApplyPrintSizeToCanvas(Shell& shell, std::int32_t code) {
  const PrintSizeInfo* info = FindPrintSize(code);
  if (info == nullptr || !ApplyPrintSize(shell.program.composition, code)) return;
  if (CanvasWidget* canvas = shell.windows.canvas) {
    canvas->setGeometry(info->canvasX, info->canvasY, info->canvasWidth, info->canvasHeight);
    canvas->update();
  }
}

void ChangePrintSize(Shell& shell, std::int32_t code) {
  const PrintSizeInfo* info = FindPrintSize(code);
  if (info == nullptr) return;
  Composition& composition = shell.program.composition;
  composition.printSize = info->size;
  ApplyPrintSizeToCanvas(shell, code);
  composition.displayFrame =
      FitFrameToCanvas(composition.sizeFrames[SizeIndex(info->size)].Pixels(),
                       CanvasClientSize(shell), composition.canvasDeviceScale);
  ArmFillHint(shell);
  RepaintCanvas(shell);
}

void ArmFillHint(Shell& shell) {
  shell.program.fillHintArmed = true;
  if (shell.windows.create != nullptr) shell.windows.create->update();
}

void RepaintCanvas(Shell& shell) {
  if (shell.windows.canvas != nullptr) shell.windows.canvas->update();
}

void ShowTextPopup(Shell& shell) {
  ScreenWidget* popup = shell.windows.textPopup;
  if (popup == nullptr) return;
  popup->show();
  // Full-screen, the screens are one scaled 800x600 stage and the pop-up is
  // drawn inside it: it goes where it would go on an 800x600 display.
  if (QGraphicsProxyWidget* proxy = popup->graphicsProxyWidget()) {
    proxy->setPos(TextPopupPosition(kStageSize));
  }
  popup->activateWindow();
  popup->update();  // the toggles are off again
}

void HideTextPopup(Shell& shell) {
  if (shell.windows.textPopup != nullptr) shell.windows.textPopup->hide();
}

}  // namespace lumenfold
