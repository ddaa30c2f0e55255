#pragma once

#include <array>

#include "ui/screen_kit.h"

namespace lumenfold {

// What a release on the main menu does.
enum class MainMenuAction : int {
  Exit,
  PhotoFirst,     // a new creation that starts with the photo dialog
  FrameFirst,     // a new creation that starts in the frame browser
  FramePacks,     // the frame packs web page
  Projects,       // the project browser
  Options,        // the options screen
  CurrentProject  // reopen the project shown in the thumbnail
};

// The six image buttons, in the order they are painted and pressed.
inline constexpr std::array<Button, 6> kMainMenuButtons = {{
    {Art::Exit, Art::ExitOver, {708, 537}, {660, 780, 540, 580}, int(MainMenuAction::Exit)},
    {Art::FramePhoto,
     Art::FramePhotoOver,
     {503, 154},
     {514, 734, 164, 204},
     int(MainMenuAction::PhotoFirst)},
    {Art::ViewFrames,
     Art::ViewFramesOver,
     {503, 211},
     {514, 734, 224, 262},
     int(MainMenuAction::FrameFirst)},
    {Art::AddFrames,
     Art::AddFramesOver,
     {503, 274},
     {514, 734, 284, 322},
     int(MainMenuAction::FramePacks)},
    {Art::ViewProjects,
     Art::ViewProjectsOver,
     {503, 331},
     {514, 734, 346, 382},
     int(MainMenuAction::Projects)},
    {Art::Options,
     Art::OptionsOver,
     {503, 392},
     {514, 734, 406, 442},
     int(MainMenuAction::Options)},
}};

// The current project's thumbnail: drawn fitted into the box, reopened by a
// release anywhere in its (larger) hit area. It has no art and no press look.
inline constexpr HitRect kCurrentProjectHit = {75, 430, 226, 439};
inline constexpr int kThumbnailBoxLeft = 118;
inline constexpr int kThumbnailBoxTop = 232;
inline constexpr int kThumbnailBoxWidth = 270;
inline constexpr int kThumbnailBoxHeight = 200;

// The loading overlay over the thumbnail while a project opens.
inline constexpr int kLoadingOverlayX = 75;
inline constexpr int kLoadingOverlayY = 226;
inline constexpr int kLoadingOverlayWidth = 358;
inline constexpr int kLoadingOverlayHeight = 214;
inline constexpr double kLoadingOverlayOpacity = 0.65;

// The order in which a release tests the areas. The areas do not overlap,
// so at most one of them acts.
inline constexpr std::array<MainMenuAction, 7> kMainMenuReleaseOrder = {
    MainMenuAction::Exit,       MainMenuAction::Options,    MainMenuAction::FrameFirst,
    MainMenuAction::Projects,   MainMenuAction::PhotoFirst, MainMenuAction::CurrentProject,
    MainMenuAction::FramePacks,
};

}  // namespace lumenfold
