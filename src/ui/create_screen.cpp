#include "ui/create_screen.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <array>

#include "model/composition_ops.h"
#include "model/desktop_export.h"
#include "model/frame_browser_state.h"
#include "model/frame_library.h"
#include "model/jpeg_export.h"
#include "model/photo_loading.h"
#include "model/photo_placement.h"
#include "model/print_composition.h"
#include "model/project_store.h"
#include "model/screen_words.h"
#include "ui/canvas_widget.h"
#include "ui/create_editing.h"
#include "ui/create_screen_buttons.h"
#include "ui/navigation.h"
#include "ui/program.h"
#include "ui/text_editor_popup.h"
#include "ui/window_set.h"

namespace lumenfold {

namespace {

constexpr std::uint32_t kRotationPaceMs = 100;

// Uses the action's value as an index into kCreateButtons, so it holds only while the table's rows
// follow the order of CreateAction. For example, kCreateRotate is 20 and picks the last of the 21
// rows.
const Button& ButtonOf(int action) {
  return kCreateButtons[std::size_t(action)];
}

bool IsFrameStepAt(QPoint point) {
  return ButtonOf(kCreateNextFrame).hit.Contains(point) ||
         ButtonOf(kCreatePreviousFrame).hit.Contains(point);
}

}  // namespace

CreateScreen::CreateScreen(Shell& shell, QWidget* parent)
    : ScreenWidget(shell, "FRAME_WORK", tr("Lumenfold Create"), parent) {
  setAcceptDrops(true);  // a photo file dropped on the screen or the canvas
}

std::span<const Button> CreateScreen::Buttons() const {
  return kCreateButtons;
}

std::optional<Art> CreateScreen::Background() const {
  return Art::FramePhotoBg;
}

// Compares actions rather than sizes, so a button that is not a print-size button can never match.
bool CreateScreen::IsSelected(const Button& button) const {
  return button.action == CreateActionOfPrintSize(program_.composition.printSize);
}

HitRect CreateScreen::PressRect(const Button& button) const {
  return CreatePressRect(button);
}

CanvasWidget* CreateScreen::Canvas() const {
  return shell_.windows.canvas;
}

void CreateScreen::RunAction(int action) {
  RunCreateAction(shell_, action, [&] { RunButtonAction(action); });
}

void CreateScreen::RunButtonAction(int action) {
  Composition& composition = program_.composition;
  const CanvasWidget* canvas = shell_.windows.canvas;
  switch (action) {
    case kCreateBack:
      KeepOrDiscardRecovery(program_, TrySaveProject(program_.Creation(), program_.art));
      ReleaseCompositionImages(composition);
      ShowScreen(shell_, ScreenId::MainMenu);
      break;
    case kCreateSize8X10:
      ChangePrintSize(shell_, std::int32_t(PrintSize::Size8X10));
      break;
    case kCreateSize10X8:
      ChangePrintSize(shell_, std::int32_t(PrintSize::Size10X8));
      break;
    case kCreateSize4X6:
      ChangePrintSize(shell_, std::int32_t(PrintSize::Size4X6));
      break;
    case kCreateSize6X4:
      ChangePrintSize(shell_, std::int32_t(PrintSize::Size6X4));
      break;
    case kCreateGrow:
      Grow(program_.settings.growStep * 0.01, 2);
      break;
    case kCreateShrink:
      Grow(-program_.settings.growStep * 0.01, -2);
      break;
    case kCreateLoadPhoto:
      LoadPhotoOnCanvas(shell_);
      break;
    case kCreateMatte:
      PickMatteColor(composition, program_.services, program_.matteCustomColors);
      RepaintCanvas(shell_);
      break;
    case kCreateEditText:
      OpenTextEditor(shell_);
      break;
    case kCreateFlipH:
      FlipPhoto(composition, program_.canvas, Mirror::LeftRight);
      RepaintCanvas(shell_);
      break;
    case kCreateSaveJpeg:
      SaveCompositionAsJpeg(composition, program_.settings, program_.services,
                            RenderProfile::StandardJpeg, program_.lastJpegFolder);
      break;
    case kCreateSaveHighRes:
      SaveCompositionAsJpeg(composition, program_.settings, program_.services,
                            RenderProfile::HighResJpeg, program_.lastJpegFolder);
      break;
    case kCreateWallpaper:
      SetAsWallpaper(composition, program_.settings, program_.services, program_.wallpaperFile);
      break;
    case kCreateEmail:
      CopyToClipboard(composition, program_.settings, program_.services);
      break;
    case kCreatePrint: {
      // The calibration offsets are in the canvas window's screen pixels.
      const QWidget* screenPixels = canvas != nullptr ? static_cast<const QWidget*>(canvas) : this;
      PrintComposition(composition, program_.settingsStore, program_.services,
                       screenPixels->logicalDpiX(), screenPixels->logicalDpiY());
      break;
    }
    case kCreateFlipV:
      FlipPhoto(composition, program_.canvas, Mirror::TopBottom);
      RepaintCanvas(shell_);
      break;
    case kCreateLoadFrame:
      SaveProject(program_.Creation(), program_.art);
      EnterFrameBrowserFromCreate(program_.frameBrowser);
      ShowScreen(shell_, ScreenId::FrameBrowser);
      break;
    case kCreateNextFrame:
      StepFrameOnCanvas(+1);
      break;
    case kCreatePreviousFrame:
      StepFrameOnCanvas(-1);
      break;
    default:
      break;  // the rotate button acts on its press
  }
}

void CreateScreen::Grow(double zoomStep, int fontStep) {
  GrowSelection(program_.composition, zoomStep, fontStep);
  RepaintCanvas(shell_);
}

void CreateScreen::StepFrameOnCanvas(int direction) {
  // The new frame's shown-frame entry is written after the paint that shows it.
  if (StepFrame(program_.frames, program_.settings, program_.composition, direction,
                &program_.unwrittenShownFrames, &program_.frameDecodedAhead)) {
    // Of this screen only the hint line can change with the frame.
    program_.fillHintArmed = true;
    update(kFillHintRect);
    RepaintCanvas(shell_);
    // Steps tend to go on the same way: the frame after this one is decoded
    // now, so that a quick click or a key finds it ready too.
    DecodeStepFrameAhead(program_.frames, program_.settings, program_.composition, direction,
                         &program_.unwrittenShownFrames, program_.frameDecodedAhead);
  }
}

QFont FillHintFont(const LogFontA& labelFont) {
  QFont font = MakeFont(labelFont);
  font.setPixelSize(12);
  font.setBold(true);
  return font;
}

QString FillHintText() {
  return CreateScreen::tr(
      "The photo does not cover the frame's opening: press F to fill the frame");
}

bool CreateScreen::ShowsFillHint() const {
  return program_.fillHintArmed && !PhotoCoversOpening(program_.composition);
}

void CreateScreen::PaintExtras(Surface& surface) {
  if (!ShowsFillHint()) return;
  // Over the art's hint line, in the same place and a little brighter.
  QPainter& painter = surface.Painter();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(QColor(0xd9, 0xb8, 0x6a), 1));
  painter.setBrush(QColor(0xfb, 0xf1, 0xd4));
  painter.drawRoundedRect(QRectF(kFillHintRect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  painter.setFont(FillHintFont(program_.labelFont));
  painter.setPen(QColor(0x4a, 0x3b, 0x28));
  painter.drawText(kFillHintRect, Qt::AlignCenter, FillHintText());
  painter.restore();
}

void CreateScreen::RotationLoop(int direction) {
  rotating_ = true;
  RunLongCreationEdit(shell_, [&] {
    while (rotating_ && !program_.quitRequested) {
      // Each step reads the angle afresh: handlers run during the pump.
      TurnPhoto(program_.composition, direction * program_.settings.rotStep);
      RepaintCanvas(shell_);
      PumpMessagesFor(program_, kRotationPaceMs);
    }
  });
}

void CreateScreen::mousePressEvent(QMouseEvent* event) {
  const QPoint point = ScreenPixelOf(event);
  const Button& rotate = ButtonOf(kCreateRotate);
  if (event->button() == Qt::LeftButton) {
    PressAt(point);
    if (PressRect(rotate).Contains(point)) RotationLoop(-1);
    // A click holds the button longer than most frames take to decode: the
    // frame the step will show is decoded while it is held.
    const int step = ButtonOf(kCreateNextFrame).hit.Contains(point)       ? +1
                     : ButtonOf(kCreatePreviousFrame).hit.Contains(point) ? -1
                                                                          : 0;
    if (step != 0) {
      DecodeStepFrameAhead(program_.frames, program_.settings, program_.composition, step,
                           &program_.unwrittenShownFrames, program_.frameDecodedAhead);
    }
  } else if (event->button() == Qt::RightButton && PressRect(rotate).Contains(point)) {
    ShowPressed(rotate);
    RotationLoop(+1);
  }
}

void CreateScreen::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint point = ScreenPixelOf(event);
  CanvasWidget* canvas = Canvas();
  // Without capture, a release over the canvas belongs to the canvas: it
  // ends a drag there but neither a rotation nor a button press here.
  if (canvas != nullptr && canvas->isVisible() && canvas->geometry().contains(point)) {
    if (event->button() == Qt::LeftButton) canvas->EndDrag();
    return;
  }
  if (event->button() == Qt::LeftButton) {
    rotating_ = false;
    if (canvas != nullptr && canvas->IsDragging()) {
      canvas->EndDrag();
      return;
    }
    ReleaseAt(point);
    // A press on a step button that ended elsewhere steps nowhere.
    if (!IsFrameStepAt(point)) program_.frameDecodedAhead.reset();
    // The actions ran after the kit's redraw; a new print size changes
    // which button shows its pressed art. A frame step changes only the
    // canvas and the hint line, which it redraws itself, so that its new
    // frame goes out in the smallest paint.
    if (isVisible() && !IsFrameStepAt(point)) update();
  } else if (event->button() == Qt::RightButton) {
    rotating_ = false;
    if (ButtonOf(kCreateRotate).hit.Contains(point)) ClearPressed(ButtonOf(kCreateRotate));
    RunRecordedEdit(shell_, [&] {
      if (ButtonOf(kCreateGrow).hit.Contains(point)) Grow(0.01, 1);
      if (ButtonOf(kCreateShrink).hit.Contains(point)) Grow(-0.01, -1);
    });
  }
}

std::vector<FocusStop> CreateScreen::FocusStops() const {
  // In reading order: the tools on the left, the print sizes, the tools on
  // the right, the outputs, Back. The canvas keeps its own place in the
  // keyboard's round, before these.
  static constexpr std::array kReadingOrder = {
      kCreateMatte,    kCreateEditText,    kCreateFlipH,     kCreateFlipV,         kCreateRotate,
      kCreateSize8X10, kCreateSize10X8,    kCreateSize4X6,   kCreateSize6X4,       kCreateGrow,
      kCreateShrink,   kCreateLoadFrame,   kCreateLoadPhoto, kCreatePreviousFrame, kCreateNextFrame,
      kCreateSaveJpeg, kCreateSaveHighRes, kCreateWallpaper, kCreateEmail,         kCreatePrint,
      kCreateBack,
  };
  std::vector<FocusStop> stops;
  for (const CreateAction action : kReadingOrder) {
    const Button& button = ButtonOf(action);
    const bool size = action >= kCreateSize8X10 && action <= kCreateSize6X4;
    stops.push_back({button.hit, ButtonName(button.normal), ButtonDescription(button.normal), size,
                     IsSelected(button)});
  }
  return stops;
}

void CreateScreen::wheelEvent(QWheelEvent* event) {
  if (CanvasWidget* canvas = Canvas()) canvas->Wheel(event->angleDelta().y());
  event->accept();
}

void CreateScreen::keyPressEvent(QKeyEvent* event) {
  // On a button, the arrows, Return and Space are the button's; the canvas
  // keeps every other key, and all of them while it has the keyboard.
  if (hasFocus() && HandleKeyboardKey(event)) return;
  CanvasWidget* canvas = Canvas();
  if (canvas == nullptr ||
      !canvas->KeyDown(event->key(), event->modifiers(), event->isAutoRepeat())) {
    ScreenWidget::keyPressEvent(event);
  }
}

void CreateScreen::keyReleaseEvent(QKeyEvent* event) {
  // Qt also sends releases while a held key repeats; the flag lets the canvas tell those from the
  // real one.
  if (CanvasWidget* canvas = Canvas()) canvas->KeyUp(event->isAutoRepeat());
  event->accept();
}

void CreateScreen::dragEnterEvent(QDragEnterEvent* event) {
  // Refused here, a drag shows no drop cursor at all.
  if (DraggedPhotoFile(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

// Needs no second look at the data, since Qt sends move events only after dragEnterEvent has
// accepted the drag.
void CreateScreen::dragMoveEvent(QDragMoveEvent* event) {
  event->acceptProposedAction();
}

// Reads the path again from the event because nothing is kept from dragEnterEvent. The undo step
// is made by DropPhotoOnCanvas, so the call is not wrapped in RunRecordedEdit.
void CreateScreen::dropEvent(QDropEvent* event) {
  const std::optional<std::string> path = DraggedPhotoFile(event->mimeData());
  if (!path) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  DropPhotoOnCanvas(shell_, *path);
}

}  // namespace lumenfold
