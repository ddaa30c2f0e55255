#include "model/frame_browser_state.h"

#include <algorithm>

#include "model/composition_ops.h"
#include "model/creation_context.h"
#include "model/frame_library.h"
#include "model/settings.h"

namespace lumenfold {

void ResetFrameBrowserState(FrameBrowserState& state) {
  state = FrameBrowserState();
}

void EnterFrameBrowserFromCreate(FrameBrowserState& state) {
  state.returnToCreate = true;
}

void ReturnFrameBrowserToGroups(FrameBrowserState& state) {
  state.returnToCreate = false;
  state.browserView = BrowserView::GroupView;
}

int FrameBrowserItemCount(const FrameBrowserState& state, const FrameLibrary& library,
                          const Composition& composition) {
  // The counts never claim more items than the lists hold.
  if (state.browserView == BrowserView::GroupView) {
    return std::clamp(library.groupCount, 0, int(library.groupNames.size()));
  }
  return std::clamp(composition.frameCount, 0, int(library.frameNames.size()));
}

void NextFrameBrowserPage(FrameBrowserState& state, int itemCount) {
  state.pageStart += kFrameBrowserCellsPerPage;
  // With 8 items, a step from 0 reaches 6, and 6 + 6 is past 8, so the page starts at 2 and shows
  // items 2 to 7.
  if (state.pageStart + kFrameBrowserCellsPerPage > itemCount) {
    state.pageStart = itemCount - kFrameBrowserCellsPerPage;
  }
  // A list shorter than a page gives a negative start: 4 items make -2.
  if (state.pageStart < 0) state.pageStart = 0;
}

void PreviousFrameBrowserPage(FrameBrowserState& state) {
  state.pageStart = std::max(state.pageStart - kFrameBrowserCellsPerPage, 0);
}

std::optional<std::size_t> FrameBrowserCellItem(const FrameBrowserState& state, int itemCount,
                                                int cell) {
  if (cell < 0 || cell >= kFrameBrowserCellsPerPage || state.pageStart < 0) return std::nullopt;
  // The sum is taken in 64 bits so a large page start cannot overflow. A start kept from a longer
  // list just yields empty cells.
  const std::int64_t item = std::int64_t(state.pageStart) + cell;
  if (item >= itemCount) return std::nullopt;
  return std::size_t(item);
}

void OpenBrowserGroup(const CreationContext& creation, FrameBrowserState& state, std::size_t group,
                      const TagIndexRunner& runBuild) {
  if (group >= creation.frames.groupNames.size()) return;
  OpenFrameGroup(creation, kMasterSizeFolder, creation.frames.groupNames[group], runBuild);
  state.browserView = BrowserView::FrameView;
  state.pageStart = 0;
}

bool PickBrowserFrame(const CreationContext& creation, std::size_t frame) {
  Composition& composition = creation.composition;
  if (frame >= creation.frames.frameNames.size()) return false;
  composition.frameIndex = std::int32_t(frame);
  ApplyPrintSize(composition, std::int32_t(composition.printSize));
  const bool changed = ReloadSizeFrames(creation.frames, creation.settings, composition);
  CountFramePick(creation.settingsStore, creation.settings);
  return changed;
}

void CountFramePick(const SettingsStore& store, Settings& settings) {
  settings.frameCounter = ReadSettingInt(store, kFrameCountSetting).ValueOr(settings.frameCounter);
  // Wraps like the stored 32-bit value instead of overflowing.
  settings.frameCounter = std::int32_t(std::uint32_t(settings.frameCounter) + 1u);
  WriteSettingInt(store, kFrameCountSetting, settings.frameCounter);
}

FrameBrowserExit FrameBrowserBack(FrameBrowserState& state) {
  if (state.browserView == BrowserView::FrameView) {
    state.browserView = BrowserView::GroupView;
    state.pageStart = 0;
    return FrameBrowserExit::StayInBrowser;
  }
  if (state.returnToCreate) {
    // Cleared on use, so the next Back from the groups leads to the main menu.
    state.returnToCreate = false;
    return FrameBrowserExit::ToCreateScreen;
  }
  return FrameBrowserExit::ToMainMenu;
}

}  // namespace lumenfold
