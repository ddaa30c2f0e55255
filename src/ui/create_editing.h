#pragma once

#include <Qt>
#include <optional>
#include <string>

#include "model/edit_history.h"
#include "ui/program.h"
#include "ui/window_set.h"

class QMimeData;

namespace lumenfold {

// What the create screen and its canvas share for keeping edits undoable
// and for the keys and drops beyond the buttons.

EditSnapshot TakeSnapshot(const Program& program);

// After every step of an open creation: its state goes to the recovery
// file (on a worker, after a short pause). A creation without a photo,
// which Back would not save either, keeps nothing.
void KeepCreationForRecovery(Shell& shell);

// Runs an edit of the creation; when it changed the creation it becomes one
// undo step (or continues the open run of the same kind).
template <typename Edit>
void RunRecordedEdit(Shell& shell, Edit&& edit, EditRun run = EditRun::None) {
  Program& program = shell.program;
  EditSnapshot before = TakeSnapshot(program);
  edit();
  RecordEdit(program.editHistory, std::move(before), program.composition, run,
             program.services.Milliseconds());
  KeepCreationForRecovery(shell);
}

// An edit that spans many messages (a drag, a held rotation, the trip to the
// frame browser) is one step from its start to its end.
void BeginLongCreationEdit(Shell& shell);
void EndLongCreationEdit(Shell& shell);

// One undo or redo step, with the canvas moved to the restored print size
// and the screen and canvas repainted.
bool UndoCreationEdit(Shell& shell);
bool RedoCreationEdit(Shell& shell);

// The keys of the create screen beyond the buttons: Ctrl+Z undo, Ctrl+Shift+Z
// and Ctrl+Y redo, F fill the opening, Shift+F fit the photo inside it, R and
// Shift+R quarter turns, Ctrl+Shift+S save a copy, the arrows (ten pixels with Shift) nudge the
// selected text or the photo. None acts while the text pop-up is open.
// Returns whether the key was one of them.
bool HandleEditingKey(Shell& shell, int key, Qt::KeyboardModifiers modifiers);

// Ctrl+Shift+S: the creation saved as a new project, which the screen then
// goes on editing; the project it came from is left as it was. A note says
// so.
void SaveCreationCopy(Shell& shell);

// Ctrl+Shift+P: the print preview of the creation, as the print button
// would print it.
void PreviewCreationPrint(Shell& shell);

// A double-click on the photo fills the opening with it. Returns whether the
// point was on the photo.
bool FillOnDoubleClick(Shell& shell, QPoint at);

// The photo file a drag carries: exactly one local file that looks like a
// photo; none for anything else.
std::optional<std::string> DraggedPhotoFile(const QMimeData* mime);

// A dropped photo on the create screen replaces the current one (one undo
// step); a file that does not decode changes nothing.
bool DropPhotoOnCanvas(Shell& shell, const std::string& path);

}  // namespace lumenfold
