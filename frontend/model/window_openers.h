// What the set and table operations need of the windows, reached through
// plain functions so that the model knows no window class.
//
// The windows set these when they are created; a member left empty means the
// window that would do the work does not exist, and the operation that needs
// it does nothing further.
#pragma once

#include <functional>
#include <string>

namespace tarsel {

struct WindowOpeners {
  // Shows the micro instruction of table slot k in editor slot e, whose slot
  // variables (EditorOpen, EditorMI, EditorEditable, OpenInEditor) are set
  // already: caption and name field `list_text`, description About(k), the
  // rest through ShowMIInEditor; then the window is shown with tag e.
  std::function<void(int e, int k, const std::string& list_text)> open_editor;
  // Loads the program file `path` (relative to DataRoot) into the window of
  // the free program slot p and shows it: caption, header "Program ready",
  // tag p. The slot variables are set already; ArrangeWindows follows.
  // False, with no window shown, when the file cannot be read.
  std::function<bool(int p, const std::string& path)> open_program;
  // Closes editor slot e through its commit, with OK when `save`, else with
  // Cancel; returns the commit's result (0 when the editor closed).
  std::function<int(int e, bool save)> close_editor;

  // Switches the item list PG of program slot p to accept drops (manual drop
  // mode); a drag from the micro-instruction list has started.
  std::function<void(int p)> accept_program_drops;

  // The modal dialogs of the set operations.
  // SelectMI: sets MISetDir to the chosen set (or leaves it on Cancel).
  std::function<void()> select_set;
  // GetDirName with this caption: the name typed, "" when cancelled.
  std::function<std::string(const std::string& caption)> ask_set_name;

  // Unloads the three-dimensional qubit view sQubit (errors ignored).
  std::function<void()> close_qubit_view;
};

WindowOpeners& Openers();

}  // namespace tarsel
