#include "ui/frame_browser_screen.h"

#include <QFontMetrics>
#include <QMetaObject>
#include <QPainter>

#include "base/text_codec.h"
#include "model/frame_browser_state.h"
#include "model/frame_library.h"
#include "ui/live_work.h"
#include "ui/navigation.h"
#include "ui/program.h"
#include "ui/window_set.h"

namespace lumenfold {

namespace {
constexpr double kFeedbackOpacity = 0.65;
// The open group's name, in the header's free right-hand part.
constexpr QRect kGroupNameRect(420, 16, 356, 44);
constexpr int kGroupNamePixels = 24;
const QColor kGroupNameInk(0xf2, 0xe8, 0xd0);
}  // namespace

FrameBrowserScreen::FrameBrowserScreen(Shell& shell, QWidget* parent)
    : ScreenWidget(shell, "FRAME_BROWSE", tr("Lumenfold Frame Browser"), parent),
      composer_([this](FramePreviewComposer::Page page) {
        // Handed to the user-interface thread; Qt drops it if the screen
        // has gone meanwhile.
        QMetaObject::invokeMethod(
            this, [this, page = std::move(page)] { AcceptPreviews(page); }, Qt::QueuedConnection);
      }) {}

void FrameBrowserScreen::RunAction(int action) {
  FrameBrowserState& state = program_.frameBrowser;
  switch (action) {
    case kFrameBrowserNextPage:
      // Paging forward needs the current item count to know where the pages end; paging back does
      // not.
      NextFrameBrowserPage(state,
                           FrameBrowserItemCount(state, program_.frames, program_.composition));
      update();
      break;
    case kFrameBrowserPreviousPage:
      PreviousFrameBrowserPage(state);
      update();
      break;
    case kFrameBrowserBack:
      // FrameBrowserBack updates the state and names the destination, so Back can stay on this
      // screen, which then only needs a repaint.
      switch (FrameBrowserBack(state)) {
        case FrameBrowserExit::StayInBrowser:
          update();
          break;
        case FrameBrowserExit::ToCreateScreen:
          ShowScreen(shell_, ScreenId::Create);
          break;
        case FrameBrowserExit::ToMainMenu:
          ShowScreen(shell_, ScreenId::MainMenu);
          break;
      }
      break;
    default:
      break;
  }
}

std::vector<FocusStop> FrameBrowserScreen::FocusStops() const {
  // The page's groups or frames first, then the page buttons and Back.
  const FrameBrowserState& state = program_.frameBrowser;
  const FrameLibrary& library = program_.frames;
  const int count = FrameBrowserItemCount(state, library, program_.composition);
  const bool frames = state.browserView == BrowserView::FrameView;
  const std::vector<std::string>& names = frames ? library.frameNames : library.groupNames;
  std::vector<FocusStop> stops;
  for (int cell = 0; cell < kFrameBrowserCellsPerPage; ++cell) {
    const std::optional<std::size_t> item = FrameBrowserCellItem(state, count, cell);
    if (!item || *item >= names.size()) continue;
    const QString name = WidenText(frames ? FrameLabel(names[*item]) : names[*item]);
    stops.push_back({kFrameBrowserCells[std::size_t(cell)].hit,
                     frames ? tr("Frame %1").arg(name) : tr("Group %1").arg(name),
                     {},
                     false,
                     false});
  }
  const std::vector<FocusStop> buttons = ButtonStops();
  stops.insert(stops.end(), buttons.rbegin(), buttons.rend());
  return stops;
}

void FrameBrowserScreen::RunReleaseActions(QPoint point) {
  ScreenWidget::RunReleaseActions(point);  // the buttons; no cell overlaps them
  // The loop goes on after a hit, but the cells do not overlap, so one release clicks at most one
  // of them.
  for (int cell = 0; cell < kFrameBrowserCellsPerPage; ++cell) {
    if (kFrameBrowserCells[std::size_t(cell)].hit.Contains(point)) ClickCell(cell);
  }
}

void FrameBrowserScreen::ClickCell(int cell) {
  FrameBrowserState& state = program_.frameBrowser;
  const std::optional<std::size_t> item = FrameBrowserCellItem(
      state, FrameBrowserItemCount(state, program_.frames, program_.composition), cell);
  if (!item) return;  // a cell without an item does nothing

  // The loading picture shows at once and stays while the action runs.
  feedbackCell_ = cell;
  const Image* loading = ArtImage(Art::Loading);
  if (loading != nullptr && !loading->isNull()) {
    RepaintNow(QRect(kFrameBrowserCells[std::size_t(cell)].feedbackAt, loading->size()));
  }
  if (state.browserView == BrowserView::GroupView) {
    OpenBrowserGroup(program_.Creation(), state, *item,
                     [this](TagIndexBuild& build) { BuildIndexWithNotice(build); });
    feedbackCell_.reset();
    update();
    return;
  }
  // The canvas window takes the print size's place before the display
  // frame is made for it.
  ApplyPrintSizeToCanvas(shell_, std::int32_t(program_.composition.printSize));
  PickBrowserFrame(program_.Creation(), *item);
  feedbackCell_.reset();
  EnterCreateScreen(shell_);
  ArmFillHint(shell_);
}

void FrameBrowserScreen::BuildIndexWithNotice(TagIndexBuild& build) {
  indexProgress_ = IndexProgress{0, build.FrameCount()};
  // Both areas are painted once at the start; later ticks repaint just the progress part.
  RepaintNow(QRegion(kIndexNoticeRect) + kIndexProgressRect);
  const auto showProgress = [&] {
    const std::size_t done = build.FramesDone();
    // Ticks come at a fixed interval whether or not a frame was finished, so an unchanged count
    // skips the repaint.
    if (done == indexProgress_->framesDone) return;
    indexProgress_->framesDone = done;
    RepaintNow(kIndexProgressRect);
  };
  // Returns only after the worker thread has been joined, so build and the captured locals outlive
  // their use there.
  RunIndexBuildWithWindowsAlive(build, showProgress);
  // Resetting paints nothing by itself; the update() in ClickCell removes the notice from the
  // window.
  indexProgress_.reset();
}

void FrameBrowserScreen::PaintExtras(Surface& surface) {
  PaintCells(surface);
  PaintGroupName(surface);
}

void FrameBrowserScreen::PaintGroupName(Surface& surface) {
  if (program_.frameBrowser.browserView != BrowserView::FrameView) return;
  const std::string& group = program_.composition.frameGroup;
  if (group.empty()) return;
  QFont font = MakeFont(program_.labelFont);
  font.setPixelSize(kGroupNamePixels);
  font.setBold(true);
  QPainter& painter = surface.Painter();
  painter.save();
  painter.setFont(font);
  painter.setPen(kGroupNameInk);
  const QString name =
      QFontMetrics(font).elidedText(PathToQString(group), Qt::ElideRight, kGroupNameRect.width());
  painter.drawText(kGroupNameRect, Qt::AlignRight | Qt::AlignVCenter, name);
  painter.restore();
}

void FrameBrowserScreen::paintEvent(QPaintEvent* event) {
  // The page is painted first so that the loading picture and the notice end up on top of it.
  ScreenWidget::paintEvent(event);
  // Drawn even without background art, as straight onto the window.
  Surface surface(this);
  PaintTransients(surface);
}

void FrameBrowserScreen::PaintCells(Surface& surface) {
  const FrameBrowserState& state = program_.frameBrowser;
  const FrameLibrary& library = program_.frames;
  const int count = FrameBrowserItemCount(state, library, program_.composition);
  const bool frames = state.browserView == BrowserView::FrameView;
  const std::vector<Image>& pictures = frames ? library.frameThumbs : library.groupTags;
  const QFont labelFont = MakeFont(program_.labelFont);
  StringFormat centred;
  centred.centred = true;
  surface.SetAntiAlias(true);
  // With a photo loaded, each frame shows around it once composed.
  const bool previews = frames && !program_.composition.photo.isNull();
  const PreviewPhoto photo = PreviewPhotoOf(program_.composition);
  FramePreviewComposer::Work missing;
  for (int cell = 0; cell < kFrameBrowserCellsPerPage; ++cell) {
    const std::optional<std::size_t> item = FrameBrowserCellItem(state, count, cell);
    if (!item || *item >= pictures.size() || pictures[*item].isNull()) continue;
    const FrameBrowserCell& place = kFrameBrowserCells[std::size_t(cell)];
    const Image* preview =
        previews ? ReadyPreview(program_.framePreviews, *item, pictures[*item], photo) : nullptr;
    if (previews && preview == nullptr) missing.emplace_back(*item, pictures[*item]);
    surface.Painter().drawImage(place.pictureAt, preview != nullptr ? *preview : pictures[*item]);
    if (frames) {
      surface.DrawText(WidenText(FrameLabel(library.frameNames[*item])), labelFont,
                       QRectF(place.nameRect), centred, ColorRef(0));
    }
  }
  if (!missing.empty()) RequestPreviews(std::move(missing), photo);
}

void FrameBrowserScreen::RequestPreviews(FramePreviewComposer::Work work,
                                         const PreviewPhoto& photo) {
  std::vector<std::size_t> frames;
  for (const auto& [frame, thumbnail] : work) frames.push_back(frame);
  // This page is being composed already.
  if (frames == previewFrames_ && photo == previewPhoto_) return;
  previewFrames_ = std::move(frames);
  previewPhoto_ = photo;
  // Asked for once the paint is through, so that the worker does not take
  // the processor while the page goes on screen.
  QMetaObject::invokeMethod(
      this,
      [this, work = std::move(work), photo] {
        if (!(photo == PreviewPhotoOf(program_.composition))) return;
        previewJob_ = composer_.Compose(work, program_.composition.photo, photo);
      },
      Qt::QueuedConnection);
}

void FrameBrowserScreen::AcceptPreviews(const FramePreviewComposer::Page& page) {
  if (page.job == previewJob_) previewFrames_.clear();
  // The photo changed meanwhile: these show the old one.
  if (!(page.photo == PreviewPhotoOf(program_.composition))) return;
  const int start = program_.frameBrowser.pageStart;
  for (std::size_t k = 0; k < page.frames.size(); ++k) {
    KeepPreview(program_.framePreviews, page.frames[k], page.thumbKeys[k], page.photo,
                page.pictures[k]);
    // Only the cells of the page on screen are painted again.
    const std::int64_t cell = std::int64_t(page.frames[k]) - start;
    if (cell >= 0 && cell < kFrameBrowserCellsPerPage) {
      update(
          QRect(kFrameBrowserCells[std::size_t(cell)].pictureAt, QSize(kThumbWidth, kThumbHeight)));
    }
  }
}

// Both parts can show at once: during an index build the clicked cell keeps its loading picture,
// and the notice is drawn after it, on top.
void FrameBrowserScreen::PaintTransients(Surface& surface) {
  if (feedbackCell_) {
    const Image* loading = ArtImage(Art::Loading);
    if (loading != nullptr && !loading->isNull()) {
      const QPoint at = kFrameBrowserCells[std::size_t(*feedbackCell_)].feedbackAt;
      surface.DrawImageFaded(*loading, loading->rect(), QRect(at, loading->size()),
                             kFeedbackOpacity);
    }
  }
  if (indexProgress_) {
    DrawIndexNotice(surface, program_.messageFont);
    DrawIndexProgress(surface, program_.labelFont, *indexProgress_);
  }
}

}  // namespace lumenfold
