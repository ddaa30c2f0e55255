#include "gui_latency_program.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "base/paths.h"
#include "formats/pack_archive.h"
#include "model/composition.h"
#include "model/frame_library.h"
#include "ui/create_screen_buttons.h"
#include "ui/frame_browser_buttons.h"

namespace lumenfold::bench {

namespace {

ScreenPoint Centre(const HitRect& hit) {
  return {(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2};
}

ScreenPoint CreateButton(int action) {
  return Centre(kCreateButtons[std::size_t(action)].hit);
}

const PrintSizeInfo* SizeNamed(const std::string& size) {
  for (const PrintSizeInfo& info : kPrintSizes) {
    if (info.label == size) return &info;
  }
  return nullptr;
}

}  // namespace

ScreenPoint NextFrameButton() {
  return CreateButton(kCreateNextFrame);
}

ScreenPoint PreviousFrameButton() {
  return CreateButton(kCreatePreviousFrame);
}

ScreenPoint LoadFrameButton() {
  return CreateButton(kCreateLoadFrame);
}

ScreenPoint PrintSizeButton(const std::string& size) {
  const PrintSizeInfo* info = SizeNamed(size);
  return CreateButton(CreateActionOfPrintSize(info != nullptr ? info->size : PrintSize::Size6X4));
}

int BrowserCellsPerPage() {
  return int(kFrameBrowserCells.size());
}

ScreenPoint BrowserCell(int cell) {
  return Centre(kFrameBrowserCells[std::size_t(cell)].hit);
}

ScreenRect CanvasOf(const std::string& size) {
  const PrintSizeInfo* info = SizeNamed(size);
  if (info == nullptr) return {};
  return {info->canvasX, info->canvasY, info->canvasWidth, info->canvasHeight};
}

std::vector<FrameGroup> FirstPageGroups(const std::string& installFolder) {
  FrameLibrary library;
  ScanFrameGroups(library, installFolder, kMasterSizeFolder);
  std::vector<FrameGroup> groups;
  for (const std::string& group : library.groupNames) {
    if (groups.size() == kFrameBrowserCells.size()) break;
    PackReader packs;
    OpenPackArchive(packs, installFolder, JoinPath(kMasterSizeFolder, {group}), kFramePackName);
    Composition composition;
    BuildFrameList(library, composition, packs);
    CloseAllPackArchives(packs);
    groups.push_back({group, library.frameNames});
  }
  return groups;
}

void ForgetShownFrames(const std::string& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);
  }
}

double TimeFrameDecode(const std::string& installFolder, const std::string& size,
                       const std::string& group, const std::string& member) {
  PackReader reader;
  const auto start = std::chrono::steady_clock::now();
  const Result<Image> frame = ExtractSizeFrame(reader, installFolder, size, group, member);
  const auto end = std::chrono::steady_clock::now();
  if (!frame) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace lumenfold::bench
