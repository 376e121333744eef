// What the editor needs from the rest of the front-end, connected once by the
// main window: the table operations that live with the micro-instruction
// list, and the MDI area the editor windows live in.
#pragma once

#include <functional>
#include <string>

namespace tarsel {

class DefaultMI;

struct EditorHooks {
  // Stores slot k under its name: 0 stored, 2 name taken (it shows its own
  // message). Not connected: nothing is stored and the editor stays open.
  std::function<int(int k)> CommitMIName;
  // A prepared table slot for a read-only copy. Not connected: no copy opens.
  std::function<int()> AllocateMI;
  // Rebuilds the micro-instruction list from the table.
  std::function<void()> RefreshMIList;
  // Gives the list item keyed "MI" & k the text `text`, when there is one.
  std::function<void(int k, const std::string& text)> SetMIListItemText;
  // Puts a newly created editor window into the main window (as an MDI
  // child). Not connected: the editor is a window of its own.
  std::function<void(DefaultMI& editor)> AddEditorWindow;
};

// The hooks in use (all empty until the main window connects them).
EditorHooks& EditorHooksInUse();

}  // namespace tarsel
