#pragma once

#include "model/composition.h"
#include "model/settings.h"

namespace lumenfold {

struct CreationContext;
struct FrameBrowserState;

// The new creations of the main menu. Both leave no current text and every
// text slot empty and take a new project number. Photo first also forgets
// the frame, drops the images, returns to the 6X4 size and puts the frame
// browser back on its group view; frame first forgets the photo's path.
// Showing the next screen is the caller's.
void BeginPhotoFirstCreation(const CreationContext& creation, FrameBrowserState& frameBrowser);
void BeginFrameFirstCreation(const CreationContext& creation);

// Reopening the current project starts from its number in the settings.
void ReadCurrentProjectNumber(const SettingsStore& store, Composition& composition);

}  // namespace lumenfold
