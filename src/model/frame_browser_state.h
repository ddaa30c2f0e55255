#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "model/frame_library.h"

namespace lumenfold {

struct CreationContext;
struct Settings;
class SettingsStore;
struct Composition;

// The cells of one browser page.
inline constexpr int kFrameBrowserCellsPerPage = 6;

enum class BrowserView : std::int32_t { GroupView = 0, FrameView = 1 };

// Where the frame browser stands; kept between visits.
struct FrameBrowserState {
  BrowserView browserView = BrowserView::GroupView;
  std::int32_t pageStart = 0;   // the item shown in the first cell
  bool returnToCreate = false;  // entered from the create screen
};

// The main menu's frame-first creation: the group view from its first page.
void ResetFrameBrowserState(FrameBrowserState& state);
// The create screen's load frame: the browser reopens where it was left.
void EnterFrameBrowserFromCreate(FrameBrowserState& state);
// A project opened elsewhere: back to the group view, page kept.
void ReturnFrameBrowserToGroups(FrameBrowserState& state);

// The items of the current view: the groups, or the open group's frames.
int FrameBrowserItemCount(const FrameBrowserState& state, const FrameLibrary& library,
                          const Composition& composition);

// Six items on; the last page always ends with the last item.
void NextFrameBrowserPage(FrameBrowserState& state, int itemCount);
// Six items back, at least the first.
void PreviousFrameBrowserPage(FrameBrowserState& state);

// The item a cell shows; none for a cell past the end of the list.
std::optional<std::size_t> FrameBrowserCellItem(const FrameBrowserState& state, int itemCount,
                                                int cell);

// A group cell: opens the group from the 6X4 tree (a first opening's index
// built through runBuild) and shows its frames from the first page.
void OpenBrowserGroup(const CreationContext& creation, FrameBrowserState& state, std::size_t group,
                      const TagIndexRunner& runBuild = {});

// A frame cell: the frame becomes current, is loaded in all four sizes
// with the print size re-applied, and the pick is counted in "FrameCount".
// Returns whether the canvas must repaint.
bool PickBrowserFrame(const CreationContext& creation, std::size_t frame);

// Reads "FrameCount" into frameCounter, adds one and writes it back.
void CountFramePick(const SettingsStore& store, Settings& settings);

enum class FrameBrowserExit { StayInBrowser, ToCreateScreen, ToMainMenu };

// Back: the frame view returns to the groups; the group view leaves for
// where the browser was entered from.
FrameBrowserExit FrameBrowserBack(FrameBrowserState& state);

}  // namespace lumenfold
