#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/image.h"
#include "base/log_font.h"
#include "base/system_services.h"
#include "formats/pack_archive.h"
#include "model/art.h"
#include "model/canvas_state.h"
#include "model/composition.h"
#include "model/creation_context.h"
#include "model/creation_recovery.h"
#include "model/edit_history.h"
#include "model/frame_browser_state.h"
#include "model/frame_library.h"
#include "model/frame_previews.h"
#include "model/photo_loading.h"
#include "model/project_browser.h"
#include "model/settings.h"
#include "model/shown_frames.h"
#include "model/text_editor.h"

namespace lumenfold {

// Everything the program keeps for the whole run. main() makes one; a test
// makes its own over a temporary install folder and scripted services.
struct Program {
  Program(SystemServices& systemServices, SettingsStore store, std::string folder)
      : services(systemServices),
        settingsStore(std::move(store)),
        programFolder(std::move(folder)) {}

  SystemServices& services;
  SettingsStore settingsStore;
  std::string programFolder;  // the executable's folder, ending with '/'
  std::string wallpaperFile;  // the one file the wallpaper export writes
  Settings settings;
  // The language of the program's words, the art's and the help's: "de",
  // "fr", "es" or "" for English (model/ui_language.h). main() sets it from
  // the locale at start; a test sets it to see a screen in a language.
  std::string uiLanguage;

  ArtSet art;
  Image splashImage;
  // The splash at twice the size, loaded by the first splash paint on a
  // screen with more device pixels than screen pixels.
  std::optional<Image> doubleSplashImage;
  bool splashPending = true;
  std::optional<std::vector<char>> clickSound;  // read on the first click
  LogFontA labelFont;                           // splash version label, frame browser labels
  LogFontA messageFont;                         // the frame index notice

  Composition composition;
  ProjectBrowser projectBrowser;
  CanvasState canvas;
  CustomColors matteCustomColors = {};  // the matte dialog's custom colours, kept for the run
  PhotoFolder photoFolder;
  std::string lastJpegFolder;  // where the JPEG buttons last saved, this run

  PackReader packs;     // archives open for the operation at hand, and the read slots
  FrameLibrary frames;  // the group list and the open group's frames
  // The shown frames of the last frame steps, written once the canvas shows them.
  UnwrittenShownFrames unwrittenShownFrames;
  // The frame a held step button will show, decoded meanwhile on a worker.
  std::optional<FrameDecodedAhead> frameDecodedAhead;
  FramePreviews framePreviews;     // the open group's frames around the photo, as composed
  FrameBrowserState frameBrowser;  // the frame browser's view and page

  TextEditorState textEditor;  // the text pop-up's toggles, colour and custom colours
  EditHistory editHistory;     // undo and redo on the create screen
  RecoveryKeeper recovery;     // the open creation's state, kept against a crash
  // A print-size or frame change on this creation: while the photo leaves
  // the frame's opening uncovered, the create screen's hint line offers F.
  bool fillHintArmed = false;

  // A photo named on the command line: a new creation starts with it once
  // the splash is over.
  std::string startPhoto;

  bool quitRequested = false;

  // The records the model's creation operations take together.
  CreationContext Creation() {
    return {services, settingsStore, settings, composition, frames, packs};
  }
};

// The fonts of the window set: "Arial" at cell height 16 and 20.
LogFontA MakeLabelFont();
LogFontA MakeMessageFont();

}  // namespace lumenfold
