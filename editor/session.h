#pragma once
// The session around the door table: whether it changed anything, which
// doors Insert and Delete moved, vanta.sav when a signal ends a changed
// session, and the line that tells the operator what happened.

#include <string>
#include <vector>

#include "editor/editor_context.h"
#include "terminal/keys.h"

// The doors just loaded (or none) are what the session began with.
void beginSession(EditorContext& editor);

// Whether a save now would write something other than what the session began with.
bool sessionChanged(const EditorContext& editor);

// Keeps each door's first number through the commands that move doors.
void noteAppended(EditorContext& editor);
void noteInserted(EditorContext& editor, int number);

// "doors 5-20 now have numbers one higher; their usage files keep the old
// numbers": the doors whose number the save changes (the deleted doors left
// out, the inserted ones in), by their numbers when the session began. Empty
// when no door moves.
std::string movedDoorsText(const DoorTable& doors, const std::vector<int>& origins);

// What was done to vanta.cfg when nothing was saved.
std::string notSavedText(const SessionState& session);

// "vanta.sav of 2027-01-02 03:14 holds the doors of an interrupted session",
// or empty when there is no vanta.sav.
std::string sessionSaveNote();

// The summary after a save of the doors.
std::string savedSummary(const EditorContext& editor);

// A break or an ending signal ends the session: on a signal, a session with
// changes is written to vanta.sav. The terminal is given back and the
// summary written.
void endSessionOnKey(EditorContext& editor, const Key& key);

// Gives the terminal back and writes the summary on standard output and the
// ending message, if any, on standard error.
void leaveEditor(EditorContext& editor);
