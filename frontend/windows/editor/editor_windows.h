// The editor windows of the ten editor slots, and the ways an editor opens.
//
// Entry points for the rest of the front-end:
// - OpenMIEditor(k): the editor branch of OpenSelectedMI (a micro
//   instruction of the list, editable).
// - OpenReadOnlyMICopy(file, item_text): the program window's double-click
//   on a micro-instruction step (a read-only copy read from `file`).
// - CommitMIEditor(index, frm): OK (0) or Cancel (1) of an editor; OpenMISet
//   closes every open editor through it.
#pragma once

#include <string>

namespace tarsel {

class DefaultMI;

// The window of editor slot e (1 .. 10), created on first reference.
DefaultMI& MIEditors(int e);
// The window of slot e when it has been created, else nullptr.
DefaultMI* ExistingEditorWindow(int e);
// The template instance (Tag "-1"): never shown; text widths are measured
// with its font. The main window creates it at start-up by calling this.
DefaultMI& TemplateMI();
// Destroys every editor window and the template (at shut-down and between
// tests); the next reference creates them afresh.
void DestroyEditorWindows();

// Fills the controls of editor e from MITable(EditorMI(e, 0)). The caller has
// set the caption, Text1, Text2 and the slot's EditorMI, EditorEditable and
// EditorOpen.
void ShowMIInEditor(int e);

// Opens slot k of MITable in the first free editor slot, editable, with the
// list text StripExtension(Name) as caption and name. Returns the editor slot,
// or 0 when all ten are in use (nothing happens then).
int OpenMIEditor(int k);

// Shows table slot k, editable, in editor slot e, which the caller has taken
// (OpenSelectedMI's editor branch): caption and name `list_text`.
void OpenEditorSlot(int e, int k, const std::string& list_text);

// Opens a read-only copy of the micro-instruction file `file` under the
// program step's text `item_text`, in the first editor slot whose window is
// not shown: a slot from AllocateMI holds the copy, named "[" item_text "]",
// until the editor closes. Returns the editor slot, or 0 when no editor
// window is free (nothing happens then).
int OpenReadOnlyMICopy(const std::string& file, const std::string& item_text);

// OK (index 0) or Cancel (1) of editor frm. Returns 0 when the editor closed,
// non-zero when it stays open (empty or taken name, a value that does not
// read as a number, or the store refused).
int CommitMIEditor(int index, DefaultMI& frm);

// Closing editor slot e: its record is no longer open in an editor, a
// read-only copy's record is released, the window is hidden and the slot is
// free.
void ReleaseEditorSlot(int e);

}  // namespace tarsel
