#include "model/creation_start.h"

#include "model/composition_ops.h"
#include "model/creation_context.h"
#include "model/frame_browser_state.h"
#include "model/project_names.h"

namespace lumenfold {

void BeginPhotoFirstCreation(const CreationContext& creation, FrameBrowserState& frameBrowser) {
  Composition& composition = creation.composition;
  ClearTexts(composition);
  composition.frameIndex = -1;
  composition.frameName.clear();
  composition.frameGroup.clear();
  frameBrowser.browserView = BrowserView::GroupView;
  TakeNextProjectNumber(creation.settingsStore, creation.settings, composition.projectNumber);
  ReleaseCompositionImages(composition);
  // ApplyPrintSize does not touch printSize, so the two lines belong together; one alone would
  // leave the size code and the canvas measures disagreeing.
  composition.printSize = PrintSize::Size6X4;
  ApplyPrintSize(composition, std::int32_t(PrintSize::Size6X4));
}

void BeginFrameFirstCreation(const CreationContext& creation) {
  Composition& composition = creation.composition;
  ClearTexts(composition);
  composition.photoPath.clear();
  TakeNextProjectNumber(creation.settingsStore, creation.settings, composition.projectNumber);
}

void ReadCurrentProjectNumber(const SettingsStore& store, Composition& composition) {
  composition.projectNumber =
      ReadSettingInt(store, kCurrentProjectSetting).ValueOr(composition.projectNumber);
}

}  // namespace lumenfold
