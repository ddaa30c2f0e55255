#include "model/project_browser.h"
#include <QCoreApplication>

#include <QDirIterator>

#include "base/files.h"
#include "base/paths.h"
#include "base/text_codec.h"
#include "formats/project_file.h"
#include "model/art.h"
#include "model/creation_context.h"
#include "model/project_names.h"
#include "model/settings.h"

namespace lumenfold {

namespace {

constexpr int kBoxWidth = 220;
constexpr int kBoxHeight = 132;
constexpr int kTargetWidth = 196;
constexpr int kTargetHeight = 122;
constexpr int kWideTargetWidth = 160;  // pictures of exactly 1000 x 800

}  // namespace

std::vector<std::string> ListProjectPictures(const std::string& dataFolder) {
  std::vector<std::string> names;
  // Unsorted, like the file system hands them out; hidden names are listed
  // too, since they take an entry of their own.
  QDirIterator it(PathToQString(ProjectFolderOf(dataFolder)), {QStringLiteral("*.jpg")},
                  QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (it.hasNext() && names.size() < kMaxProjectPictures) {
    it.next();
    std::string name = PathFromQString(it.fileName());
    if (name.size() > kMaxProjectNameLength) continue;
    names.push_back(std::move(name));
  }
  return names;
}

void ScanProjects(ProjectBrowser& browser, const std::string& dataFolder) {
  browser.pageStart = 0;
  browser.projectNames = ListProjectPictures(dataFolder);
  for (std::string& name : browser.projectNames) {
    if (name.starts_with('.')) name.clear();
  }
  browser.projectCount = std::int32_t(browser.projectNames.size());
  browser.markedCell = 0;
  FillProjectCells(browser, dataFolder);
}

void FillProjectCells(ProjectBrowser& browser, const std::string& dataFolder) {
  for (std::size_t k = 0; k < kProjectCellCount; ++k) {
    ProjectCellState& cell = browser.projectCells[k];
    const std::int64_t entry = std::int64_t(browser.pageStart) + std::int64_t(k);
    const bool inTable = entry >= 0 && entry < std::int64_t(browser.projectNames.size());
    cell.fileName = inTable ? browser.projectNames[std::size_t(entry)] : std::string();
    cell.thumb = Image();
    if (!cell.fileName.empty()) {
      cell.thumb = LoadImageFile(JoinPath(ProjectFolderOf(dataFolder), {cell.fileName}));
    }
  }
}

void ReleaseProjectCells(ProjectBrowser& browser) {
  for (ProjectCellState& cell : browser.projectCells) {
    cell.thumb = Image();
    cell.fileName.clear();
  }
}

std::int32_t NextPageStart(std::int32_t pageStart, std::int32_t projectCount) {
  std::int64_t next = std::int64_t(pageStart) + 6;
  // With 4 projects, 0 steps to 6, past the count, and 4 - 6 is held at 0.
  if (next > projectCount) next = std::max<std::int64_t>(std::int64_t(projectCount) - 6, 0);
  return std::int32_t(next);
}

std::int32_t PreviousPageStart(std::int32_t pageStart) {
  return std::max(pageStart - 6, 0);
}

QRect FitPictureInCell(int width, int height, QPoint boxOrigin) {
  if (width <= 0 || height <= 0) return {};
  int drawnWidth = 0;
  int drawnHeight = 0;
  if (width >= height) {
    // At 196 wide a 1000 x 800 picture would be 156 high, more than the box's 132; at 160 it is
    // 128 high and sits at offset (30, 2).
    const int targetWidth = width == 1000 && height == 800 ? kWideTargetWidth : kTargetWidth;
    drawnWidth = targetWidth;
    drawnHeight = int(std::int64_t(targetWidth) * height / width);
  } else {
    // An 800 x 1000 picture becomes 97 x 122, at offset (61, 5).
    drawnHeight = kTargetHeight;
    drawnWidth = int(std::int64_t(kTargetHeight) * width / height);
  }
  return {boxOrigin.x() + (kBoxWidth - drawnWidth) / 2,
          boxOrigin.y() + (kBoxHeight - drawnHeight) / 2, drawnWidth, drawnHeight};
}

std::string WithExtension(std::string_view fileName, std::string_view extension) {
  // Without a dot, rfind gives npos and substr keeps the whole name, so the extension is simply
  // added.
  const std::size_t dot = fileName.rfind('.');
  std::string name(fileName.substr(0, dot));
  name.push_back('.');
  name.append(extension);
  return name;
}

bool DeleteProject(const CreationContext& creation, ProjectBrowser& browser, ArtSet& art,
                   std::string_view projectFileName, std::string_view pictureName) {
  const bool yes = creation.services.AskYesNo(
      QCoreApplication::translate("Projects", kDeleteProjectTitle.data()),
      QCoreApplication::translate("Projects", kDeleteProjectText.data()));
  browser.markedCell = 0;
  if (!yes) return false;

  const std::string& data = creation.settings.dataFolder;
  // Nothing decoded from the folder may outlive its file.
  art.menuThumbnail = Image();
  ReleaseProjectCells(browser);
  // A file already gone (the picture of a project never drawn, the extras of
  // an older project) or one that stays leaves nothing to tell: the rescan
  // below shows the browser as the folder now is.
  static_cast<void>(RemoveFile(JoinPath(ProjectFolderOf(data), {projectFileName})));
  static_cast<void>(RemoveFile(JoinPath(ProjectFolderOf(data), {pictureName})));
  // The extras go with their project.
  static_cast<void>(RemoveFile(
      JoinPath(ProjectFolderOf(data), {ProjectExtrasName(NumberInProjectName(projectFileName))})));
  ScanProjects(browser, data);

  Composition& composition = creation.composition;
  if (NumberInProjectName(pictureName) == composition.projectNumber) {
    const std::vector<std::string> left = ListProjectPictures(data);
    // With nothing left the number stays: it names no file any more.
    if (!left.empty()) {
      composition.projectNumber = NumberInProjectName(left.front());
      WriteSettingInt(creation.settingsStore, kCurrentProjectSetting, composition.projectNumber);
    }
  }
  art.menuThumbnail = LoadImageFile(
      JoinPath(ProjectFolderOf(data), {ProjectPictureName(composition.projectNumber)}));
  return true;
}

}  // namespace lumenfold
