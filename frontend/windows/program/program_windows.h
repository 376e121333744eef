// The program windows by slot (`ProgramWindows`), the operations other parts
// call on a slot's window, and what the main window and the editor lend the
// program windows.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace tarsel {

class DefaultPG;

// The window of slot p (1 to 10), created on first reference and again after
// it was closed; null for p outside 1 to 10.
DefaultPG* ProgramWindows(int p);
// The window of slot p when it exists, without creating one.
DefaultPG* ExistingProgramWindow(int p);

// Makes ProgramWindows the factory through which the program files and the
// runner reach a slot's window (Views().create_program).
void InstallProgramWindows();

struct ProgramWindowHooks {
  // The main window takes a new program window in as its child window.
  std::function<void(DefaultPG& window)> host_window;
  // The editor opens a read-only copy of the micro instruction in `file` (an
  // existing file), under the step's text (the double-click on a step).
  std::function<void(const std::string& file, const std::string& item_text)> open_read_only_copy;
};
ProgramWindowHooks& ProgramHooks();

// Lays out and paints slot p's qubit panel for ProgramQubits(p) qubits with
// the values QubitX/Y/Z(p, q); nothing when the slot has no window.
void DrawProgramQubits(int p);

// Removes the selected item of slot p's list unless it is the start item.
void DeleteProgramItem(int p);

// Every open program's list accepts drops (the micro-instruction list calls
// this when a drag starts there).
void AcceptProgramDrops();

}  // namespace tarsel
