#include "ui/create_editing.h"
#include <QCoreApplication>

#include <QMimeData>
#include <QUrl>

#include "base/text_codec.h"
#include "model/canvas_paint.h"
#include "model/composition_ops.h"
#include "model/photo_loading.h"
#include "model/photo_placement.h"
#include "model/print_composition.h"
#include "model/project_store.h"
#include "ui/canvas_widget.h"
#include "ui/create_screen_buttons.h"
#include "ui/navigation.h"
#include "ui/screen_widget.h"

namespace lumenfold {

namespace {

constexpr int kNudgeStep = 1;
constexpr int kShiftNudgeStep = 10;

bool TextPopupOpen(const Shell& shell) {
  const ScreenWidget* popup = shell.windows.textPopup;
  return popup != nullptr && popup->isVisible();
}

// Runs after a successful undo or redo; a step that reports false returns earlier and repaints
// nothing.
void AfterHistoryStep(Shell& shell) {
  // The restored print size puts the canvas in its place and shows its button.
  ApplyPrintSizeToCanvas(shell, std::int32_t(shell.program.composition.printSize));
  if (shell.windows.create != nullptr) shell.windows.create->update();
  RepaintCanvas(shell);
}

// Where an undo or redo finds a frame it brings back, shown before.
ShownFrameSource ShownFramesOf(const Program& program) {
  return {program.settings.cacheFolder, &program.unwrittenShownFrames};
}

}  // namespace

EditSnapshot TakeSnapshot(const Program& program, PhotoEdit photoEdit) {
  return TakeSnapshot(program.composition, program.canvas, program.frames, photoEdit);
}

void KeepCreationForRecovery(Shell& shell) {
  Program& program = shell.program;
  if (program.composition.photo.isNull() || !CreationIsOpen(shell)) return;
  program.recovery.Keep(RecoveryBytesOf(program.composition));
}

namespace {

// An edit that spans many messages is one step from its start to its end.
void BeginLongCreationEdit(Shell& shell) {
  // The snapshot covers the composition, the canvas state and the frames, the same three parts
  // that an undo or redo is given to restore.
  BeginLongEdit(shell.program.editHistory, TakeSnapshot(shell.program));
}

void EndLongCreationEdit(Shell& shell) {
  EndLongEdit(shell.program.editHistory, shell.program.composition);
  KeepCreationForRecovery(shell);
}

}  // namespace

void RunCreateAction(Shell& shell, int action, const std::function<void()>& run) {
  switch (action) {
    case kCreateBack:  // the history goes with the creation
    case kCreateSaveJpeg:
    case kCreateSaveHighRes:
    case kCreateWallpaper:
    case kCreateEmail:
    case kCreatePrint:
      run();
      break;
    case kCreateFlipH:
    case kCreateFlipV:
      // A flip's step keeps the flags, not the photo it mirrors.
      RunRecordedEdit(shell, run, EditRun::None, PhotoEdit::Mirrors);
      break;
    case kCreateLoadFrame:
      // The frame browser's choice is one step, ended on the way back.
      BeginLongCreationEdit(shell);
      run();
      break;
    default:
      RunRecordedEdit(shell, run);
      break;
  }
}

void RunLongCreationEdit(Shell& shell, const std::function<void()>& hold) {
  BeginLongCreationEdit(shell);
  hold();
  EndLongCreationEdit(shell);
}

void StartCanvasDragEdit(Shell& shell, QPoint at) {
  BeginLongCreationEdit(shell);
  StartCanvasDrag(shell.program.composition, shell.program.canvas, at);
}

bool EndCanvasDragEdit(Shell& shell) {
  Program& program = shell.program;
  if (!program.canvas.dragging) return false;
  EndCanvasDrag(program.composition, program.canvas);
  EndLongCreationEdit(shell);
  return true;
}

void FollowCreationHistory(Shell& shell, ScreenId from, ScreenId target) {
  Program& program = shell.program;
  if (from == target || target == ScreenId::FrameBrowser) return;
  if (target == ScreenId::Create && from == ScreenId::FrameBrowser) {
    EndLongEdit(program.editHistory, program.composition);  // kept for recovery on arrival
  } else {
    ClearEditHistory(program.editHistory);
  }
}

bool UndoCreationEdit(Shell& shell) {
  Program& program = shell.program;
  if (!UndoEdit(program.editHistory, program.composition, program.canvas, program.frames,
                ShownFramesOf(program))) {
    return false;
  }
  AfterHistoryStep(shell);
  KeepCreationForRecovery(shell);
  return true;
}

bool RedoCreationEdit(Shell& shell) {
  Program& program = shell.program;
  if (!RedoEdit(program.editHistory, program.composition, program.canvas, program.frames,
                ShownFramesOf(program))) {
    return false;
  }
  AfterHistoryStep(shell);
  KeepCreationForRecovery(shell);
  return true;
}

bool HandleEditingKey(Shell& shell, int key, Qt::KeyboardModifiers modifiers) {
  if (TextPopupOpen(shell)) return false;
  Program& program = shell.program;
  Composition& composition = program.composition;
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  const bool shift = held.testFlag(Qt::ShiftModifier);
  const bool control = held.testFlag(Qt::ControlModifier);
  const bool plain = (held & ~Qt::ShiftModifier) == Qt::NoModifier;

  if (key == Qt::Key_P && held == (Qt::ControlModifier | Qt::ShiftModifier)) {
    if (!program.canvas.dragging && !program.editHistory.longEdit) PreviewCreationPrint(shell);
    return true;
  }
  if (key == Qt::Key_S && held == (Qt::ControlModifier | Qt::ShiftModifier)) {
    if (!program.canvas.dragging && !program.editHistory.longEdit) SaveCreationCopy(shell);
    return true;
  }
  if (control && (held & ~(Qt::ControlModifier | Qt::ShiftModifier)) == Qt::NoModifier &&
      (key == Qt::Key_Z || key == Qt::Key_Y)) {
    // A drag or a held rotation in progress would carry on from the
    // restored state and leave its own end out of the history.
    if (program.canvas.dragging || program.editHistory.longEdit) return true;
    if (key == Qt::Key_Z && !shift) {
      UndoCreationEdit(shell);
    } else if (key == Qt::Key_Y && !shift) {
      RedoCreationEdit(shell);
    } else if (key == Qt::Key_Z) {
      RedoCreationEdit(shell);
    }
    return true;
  }
  if (!plain || program.canvas.dragging) return false;

  switch (key) {
    case Qt::Key_F:
      RunRecordedEdit(shell, [&] {
        FitPhotoToOpening(composition, shift ? OpeningFit::Inside : OpeningFit::Cover);
      });
      break;
    case Qt::Key_R:
      RunRecordedEdit(shell, [&] { TurnPhotoQuarter(composition, shift ? -1 : +1); });
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int step = shift ? kShiftNudgeStep : kNudgeStep;
      const int dx = key == Qt::Key_Left ? -step : key == Qt::Key_Right ? step : 0;
      const int dy = key == Qt::Key_Up ? -step : key == Qt::Key_Down ? step : 0;
      RunRecordedEdit(
          shell, [&] { NudgeSelection(composition, dx, dy); }, EditRun::Nudge);
      break;
    }
    default:
      return false;
  }
  RepaintCanvas(shell);
  return true;
}

void SaveCreationCopy(Shell& shell) {
  Program& program = shell.program;
  const Status copied = SaveProjectCopy(program.Creation(), program.art);
  if (copied) {
    KeepCreationForRecovery(shell);
    program.services.ShowNote(
        QCoreApplication::translate("Program",
                                    "Saved a copy in My Projects; you are editing the copy, the "
                                    "original is kept as it was"));
  } else if (copied.ErrorKind() == ErrorCode::Refused) {
    program.services.ShowNote(QString::fromStdString(copied.Reason()));
  }
  // A copy that could not be written has been reported by the save.
}

void PreviewCreationPrint(Shell& shell) {
  Program& program = shell.program;
  // The calibration offsets are in the canvas window's screen pixels.
  const QWidget* screenPixels = shell.windows.canvas;
  if (screenPixels == nullptr) screenPixels = shell.windows.create;
  if (screenPixels == nullptr) return;
  PreviewComposition(program.composition, program.settingsStore, program.services,
                     screenPixels->logicalDpiX(), screenPixels->logicalDpiY());
}

bool FillOnDoubleClick(Shell& shell, QPoint at) {
  Composition& composition = shell.program.composition;
  // Tested before the edit is recorded, so a double click beside the photo adds nothing to the
  // history.
  if (!PhotoContains(composition, at)) return false;
  RunRecordedEdit(shell, [&] { FitPhotoToOpening(composition, OpeningFit::Cover); });
  RepaintCanvas(shell);
  return true;
}

// Accepts a drag of exactly one local file: two files, or a picture dragged as a web address, give
// no value. The URL count is tested before front() is used, as the list could be empty.
std::optional<std::string> DraggedPhotoFile(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = mime->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  const std::string path = PathFromQString(urls.front().toLocalFile());
  if (!LooksLikePhotoFile(path)) return std::nullopt;
  return path;
}

bool DropPhotoOnCanvas(Shell& shell, const std::string& path) {
  Program& program = shell.program;
  // Decoded before the edit begins: a file that is no photo changes nothing.
  Result<CanvasPhoto> photo =
      DecodePhotoFile(path, NewPhotoSizeRule(program.composition), PhotoDecodeRunnerOf(shell));
  if (photo) {
    RunRecordedEdit(
        shell, [&] { InstallPhoto(program.composition, program.canvas, path, std::move(*photo)); });
  } else {
    ReportUnreadablePhoto(program.services, path, photo.Reason());
  }
  if (CanvasWidget* canvas = shell.windows.canvas) {
    if (photo) canvas->update();
    canvas->setFocus(Qt::OtherFocusReason);
  }
  return photo.Ok();
}

}  // namespace lumenfold
