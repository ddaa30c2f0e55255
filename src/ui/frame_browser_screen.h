#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/frame_library.h"
#include "model/frame_previews.h"
#include "ui/frame_browser_buttons.h"
#include "ui/screen_widget.h"

namespace lumenfold {

// FRAME_BROWSE: the groups' tags, then the open group's frames, six to a
// page. A group cell opens the group; a frame cell picks the frame.
class FrameBrowserScreen : public ScreenWidget {
  Q_OBJECT

 public:
  FrameBrowserScreen(Shell& shell, QWidget* parent);

  // What a paint at this moment draws over the page: the loading picture
  // on a clicked cell, and the notice with its count while a group's index
  // is built.
  std::optional<int> FeedbackCell() const { return feedbackCell_; }
  bool ShowsIndexNotice() const { return indexProgress_.has_value(); }
  std::optional<IndexProgress> ShownIndexProgress() const { return indexProgress_; }

 protected:
  std::span<const Button> Buttons() const override { return kFrameBrowserButtons; }
  std::optional<Art> Background() const override { return Art::ViewFramesBg; }
  void RunAction(int action) override;
  std::vector<FocusStop> FocusStops() const override;
  QString ScreenName() const override { return tr("Frame browser"); }
  std::optional<int> BackAction() const override { return kFrameBrowserBack; }
  std::string HelpSection() const override { return "screens.html#frame-browser"; }
  void PaintExtras(Surface& surface) override;
  void paintEvent(QPaintEvent* event) override;
  void RunReleaseActions(QPoint point) override;

 private:
  void ClickCell(int cell);
  // The build runs beside the event loop: the window repaints and counts
  // the frames done, and the user's clicks are dropped until it ends.
  void BuildIndexWithNotice(TagIndexBuild& build);
  void PaintCells(Surface& surface);
  // The frame view names the group it shows, over the header art.
  void PaintGroupName(Surface& surface);
  void PaintTransients(Surface& surface);

  // With a photo loaded, the page's frames are composed around it on a
  // worker, a page at a time; the plain thumbnails show until they come.
  void RequestPreviews(FramePreviewComposer::Work work, const PreviewPhoto& photo);
  void AcceptPreviews(const FramePreviewComposer::Page& page);

  std::optional<int> feedbackCell_;
  std::optional<IndexProgress> indexProgress_;
  // The page asked for last, and for which photo.
  std::uint64_t previewJob_ = 0;
  std::vector<std::size_t> previewFrames_;
  PreviewPhoto previewPhoto_;
  // Last, so that its worker is stopped and joined before anything it
  // reports to goes.
  FramePreviewComposer composer_;
};

}  // namespace lumenfold
