#pragma once

#include <QSize>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

#include "model/photo_loading.h"

namespace lumenfold {

struct Shell;
enum class ScreenId;

// The one place that moves between screens. Screens never reach each
// other: they ask for a screen here, and only this code shows and hides
// screens and the text pop-up and places the canvas for the print size.

// Hides the current screen and shows the target; the canvas goes with the
// create screen and takes the keyboard focus, and leaving the create
// screen hides the text pop-up too.
void ShowScreen(Shell& shell, ScreenId target);

// The create screen for the creation as it stands: the canvas in its print
// size's place, then the screen, then a fresh canvas paint.
void EnterCreateScreen(Shell& shell);

// Loads the saved project fileName from the project folder for the create
// screen, a group's first opening building its index with the windows
// alive. A project file that is there but cannot be opened is named in a
// message with the reason, and the caller stays where it is: the create
// screen under that number would save over the file on the way back. A
// project that opens without its photo or its extras file says so in a
// message, with the reason. Returns the load's outcome (NotFound when
// there is no such file).
Status LoadSavedProject(Shell& shell, std::string_view fileName);

// The project browser from its first page, listed afresh.
void EnterProjectBrowser(Shell& shell);

// The main menu's new creation that starts with a photo: a fresh creation
// at 6X4 with a new project number on the create screen, then the photo
// dialog. The frame browser's view is that screen's to reset.
void StartPhotoFirstCreation(Shell& shell);

// The same creation with a photo file instead of the dialog (a drop on the
// main menu, the command line). The file is decoded first: one that does
// not decode starts nothing, is named in a message and gives false.
bool StartCreationWithPhotoFile(Shell& shell, const std::string& path);

// How the screens decode a photo: off the UI thread, under the busy
// cursor, the windows repainting meanwhile.
PhotoDecodeRunner PhotoDecodeRunnerOf(Shell& shell);

// The photo named on the command line, once the splash is over: a new
// creation with it, or the message and the main menu.
void OpenPhotoFromCommandLine(Shell& shell);

// Once the splash is over: a recovery file left by a run that ended
// without saving its creation is offered back (yes opens the create screen
// as it was, no removes the file). Returns whether the creation came back.
bool OfferRecoveredCreation(Shell& shell);

// The main menu's new creation that starts with a frame: the frame
// browser's group view from its first page.
void StartFrameFirstCreation(Shell& shell);

// LoadPhoto from either caller (create screen, main menu): the canvas is
// repainted when a photo came in and takes the keyboard focus either way.
void LoadPhotoOnCanvas(Shell& shell);

// ApplyPrintSize together with the canvas window's move and repaint.
void ApplyPrintSizeToCanvas(Shell& shell, std::int32_t code);
// The print size on the create screen: printSize and the canvas fields set,
// the canvas window moved to the size's place, the frame copy remade for it.
void ChangePrintSize(Shell& shell, std::int32_t code);

// After a print-size or frame change: the create screen's hint line says
// that F fills the frame while the photo leaves its opening uncovered.
void ArmFillHint(Shell& shell);
// The canvas client size the frame copy must have.
QSize CanvasClientSize(const Shell& shell);
// Asks the canvas for a paint (nothing without a canvas).
void RepaintCanvas(Shell& shell);

// The text pop-up over the create screen, placed as on an 800x600 display
// when the stage is scaled; and hidden again.
void ShowTextPopup(Shell& shell);
void HideTextPopup(Shell& shell);

}  // namespace lumenfold
