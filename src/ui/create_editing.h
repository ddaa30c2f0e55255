#pragma once

#include <QPoint>
#include <Qt>
#include <functional>
#include <optional>
#include <string>

#include "model/edit_history.h"
#include "ui/program.h"
#include "ui/window_set.h"

class QMimeData;

namespace lumenfold {

// What the create screen and its canvas share for keeping edits undoable
// and for the keys and drops beyond the buttons. The undo history's whole
// lifetime is kept here: which actions are steps, where a long step begins
// and ends, and what a change of screen does to the history.

EditSnapshot TakeSnapshot(const Program& program, PhotoEdit photoEdit = PhotoEdit::MayReplace);

// After every step of an open creation: its state goes to the recovery
// file (on a worker, after a short pause). A creation without a photo,
// which Back would not save either, keeps nothing.
void KeepCreationForRecovery(Shell& shell);

// Runs an edit of the creation; when it changed the creation it becomes one
// undo step (or continues the open run of the same kind).
template <typename Edit>
void RunRecordedEdit(Shell& shell, Edit&& edit, EditRun run = EditRun::None,
                     PhotoEdit photoEdit = PhotoEdit::MayReplace) {
  Program& program = shell.program;
  EditSnapshot before = TakeSnapshot(program, photoEdit);
  edit();
  RecordEdit(program.editHistory, std::move(before), program.composition, run,
             program.services.Milliseconds());
  KeepCreationForRecovery(shell);
}

// The create screen's button actions: an edit is one undo step, the trip
// to the frame browser one step that ends on the way back, and Back and the
// exports (which edit nothing) are no step at all.
void RunCreateAction(Shell& shell, int action, const std::function<void()>& run);

// A held rotation (or any edit that spans many messages) is one step from
// its start to its end.
void RunLongCreationEdit(Shell& shell, const std::function<void()>& hold);

// A drag on the canvas is one step from the press to the release. Ending
// gives whether a drag was in progress.
void StartCanvasDragEdit(Shell& shell, QPoint at);
bool EndCanvasDragEdit(Shell& shell);

// Called on every change of screen: a visit to the frame browser is one of
// the creation's steps; any other way to the create screen is another
// creation or an opened project, and a creation left for the main menu
// takes its history (and the photos it holds) with it.
void FollowCreationHistory(Shell& shell, ScreenId from, ScreenId target);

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
// step); a file that does not decode changes nothing but for a message
// that names it and the reason.
bool DropPhotoOnCanvas(Shell& shell, const std::string& path);

}  // namespace lumenfold
