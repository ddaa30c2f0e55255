#include "ui/project_browser_screen.h"

#include <QMouseEvent>

#include "model/frame_browser_state.h"
#include "model/project_browser.h"
#include "model/project_names.h"
#include "model/project_store.h"
#include "ui/navigation.h"
#include "ui/program.h"
#include "ui/window_set.h"

namespace lumenfold {

namespace {

constexpr double kOverlayOpacity = 0.65;

// The cell under the point that shows a picture; none for an empty cell.
std::optional<std::size_t> PictureCellAt(const ProjectBrowser& browser, QPoint point) {
  for (std::size_t k = 0; k < kProjectCells.size(); ++k) {
    if (!kProjectCells[k].hit.Contains(point)) continue;
    // The hit rectangles do not overlap, so an empty cell under the point settles the search.
    if (browser.projectCells[k].thumb.isNull()) return std::nullopt;
    return k;
  }
  return std::nullopt;
}

void DrawOverlay(Surface& surface, const Image* art, QPoint at) {
  // Missing art draws nothing, so opening or deleting a project goes on without its overlay.
  if (art == nullptr || art->isNull()) return;
  surface.DrawImageFaded(*art, art->rect(), QRect(at, art->size()), kOverlayOpacity);
}

}  // namespace

ProjectBrowserScreen::ProjectBrowserScreen(Shell& shell, QWidget* parent)
    : ScreenWidget(shell, "PROJECT_BROWSE", tr("Lumenfold Project Browser"), parent) {}

std::vector<FocusStop> ProjectBrowserScreen::FocusStops() const {
  // The projects of the page first, then the page buttons and Back. The
  // menu key (or Delete) on a project asks, as a right-click does, whether
  // to delete it.
  std::vector<FocusStop> stops;
  for (std::size_t k = 0; k < kProjectCells.size(); ++k) {
    const ProjectCellState& cell = program_.projectBrowser.projectCells[k];
    if (cell.thumb.isNull()) continue;
    const std::int32_t number = NumberInProjectName(cell.fileName);
    stops.push_back({kProjectCells[k].hit, tr("Project %1").arg(number),
                     tr("Return opens it; the menu key asks whether to delete it"), false, false});
  }
  const std::vector<FocusStop> buttons = ButtonStops();
  stops.insert(stops.end(), buttons.rbegin(), buttons.rend());  // pages, then Back
  return stops;
}

void ProjectBrowserScreen::RunAction(int action) {
  ProjectBrowser& browser = program_.projectBrowser;
  const std::string& dataFolder = program_.settings.dataFolder;
  switch (action) {
    case kProjectBrowserNextPage:
      browser.pageStart = NextPageStart(browser.pageStart, browser.projectCount);
      FillProjectCells(browser, dataFolder);
      update();
      break;
    case kProjectBrowserPreviousPage:
      browser.pageStart = PreviousPageStart(browser.pageStart);
      FillProjectCells(browser, dataFolder);
      update();
      break;
    case kProjectBrowserBack:
      ShowScreen(shell_, ScreenId::MainMenu);
      break;
    default:
      break;
  }
}

void ProjectBrowserScreen::PaintExtras(Surface& surface) {
  const ProjectBrowser& browser = program_.projectBrowser;
  for (std::size_t k = 0; k < kProjectCells.size(); ++k) {
    const Image& thumb = browser.projectCells[k].thumb;
    if (thumb.isNull()) continue;
    surface.DrawImage(thumb,
                      FitPictureInCell(thumb.width(), thumb.height(), kProjectCells[k].boxOrigin));
  }
  // The press's own overlay stands in for the mark while it is shown.
  const bool marked =
      browser.markedCell >= 1 && browser.markedCell <= std::int32_t(kProjectCells.size());
  // The mark counts from 1, so 5 draws over kProjectCells[4]; a value outside 1 to 6 draws no
  // mark.
  if (marked && !overlay_) {
    DrawOverlay(surface, ArtImage(Art::Delete),
                kProjectCells[std::size_t(browser.markedCell - 1)].deletePaintedAt);
  }
  if (overlay_) DrawOverlay(surface, ArtImage(overlay_->art), overlay_->at);
}

// PaintExtras picks the overlay up during the RepaintNow call, which is why it is set before and
// cleared after. Without a usable picture there is no size to go by, so the whole screen is
// repainted.
void ProjectBrowserScreen::FlashOverlay(Art art, QPoint at) {
  overlay_ = Overlay{art, at};
  const Image* image = ArtImage(art);
  RepaintNow(image != nullptr && !image->isNull() ? QRect(at, image->size()) : rect());
  // Later paints draw the screen as its state says.
  overlay_.reset();
}

void ProjectBrowserScreen::mousePressEvent(QMouseEvent* event) {
  const QPoint point = ScreenPixelOf(event);
  if (event->button() == Qt::LeftButton) {
    PressAt(point);
  } else if (event->button() == Qt::RightButton) {
    // Deleting starts on the press, while opening waits for the release.
    if (const std::optional<std::size_t> cell = PictureCellAt(program_.projectBrowser, point)) {
      AskDeleteCell(*cell);
    }
  }
}

// The buttons start at y 534 and the cells end at 436, so one release cannot both run a button and
// open a project.
void ProjectBrowserScreen::RunReleaseActions(QPoint point) {
  for (const int action :
       {kProjectBrowserNextPage, kProjectBrowserPreviousPage, kProjectBrowserBack}) {
    for (const Button& button : kProjectBrowserButtons) {
      if (button.action == action && button.hit.Contains(point)) RunAction(action);
    }
  }
  if (const std::optional<std::size_t> cell = PictureCellAt(program_.projectBrowser, point)) {
    OpenCell(*cell);
  }
}

void ProjectBrowserScreen::OpenCell(std::size_t cell) {
  ProjectBrowser& browser = program_.projectBrowser;
  const std::string projectFile = WithExtension(browser.projectCells[cell].fileName, "bwk");
  FlashOverlay(Art::Loading, kProjectCells[cell].openFeedbackAt);
  ReleaseProjectCells(browser);
  // A picture without its project file still opens the create screen; a
  // project file that could not be opened has been named in a message, and
  // the browser stays with its pictures back.
  const Status loaded = LoadSavedProject(shell_, projectFile);
  if (!loaded && loaded.ErrorKind() != ErrorCode::NotFound) {
    FillProjectCells(browser, program_.settings.dataFolder);
    update();
    return;
  }
  ReturnFrameBrowserToGroups(program_.frameBrowser);
  EnterCreateScreen(shell_);
}

void ProjectBrowserScreen::AskDeleteCell(std::size_t cell) {
  ProjectBrowser& browser = program_.projectBrowser;
  // This is a reference into the cells, so both file names are made from it before DeleteProject
  // is handed the browser.
  const std::string& fileName = browser.projectCells[cell].fileName;
  const std::string projectFile = WithExtension(fileName, "bwk");
  const std::string pictureName = WithExtension(fileName, "jpg");
  // Set before the flash and the delete: once the flash clears its overlay, any paint during
  // DeleteProject finds the mark and draws the delete picture from it. Cell index 2 is stored as
  // 3.
  browser.markedCell = std::int32_t(cell) + 1;
  FlashOverlay(Art::Delete, kProjectCells[cell].deletePressedAt);
  DeleteProject(program_.Creation(), browser, program_.art, projectFile, pictureName);
  update();
}

}  // namespace lumenfold
