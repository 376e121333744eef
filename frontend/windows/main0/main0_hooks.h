// The commands of the main window whose work belongs to the program windows,
// the program files and the runner. Each is empty until that code sets it;
// an empty member makes its command do nothing.
#pragma once

#include <functional>
#include <string>

class QMdiSubWindow;

namespace tarsel {

struct Main0Hooks {
  // File menu and toolbar buttons 2 to 4.
  std::function<void()> new_program;   // NewProgram
  std::function<void()> open_program;  // OpenQuantumProgram without a name
  std::function<void()> save_all;      // SaveAllPrograms
  // OpenQuantumProgram(name): opens the program file `name` (relative to
  // DataRoot) in a further program window.
  std::function<void(const std::string& name)> open_quantum_program;
  // Tools menu.
  std::function<void(int p, int step)> run_program;  // RunProgram(p, 0 or 1)
  std::function<void(int p)> step_back;              // StepBack(RunningProgram)
  std::function<void(int p)> reset_program;          // ResetProgram(p)
  // Ends a run without the engine's reset call, before the application ends.
  std::function<void()> abandon_run;       // AbandonRun
  std::function<int(int p)> save_program;  // SaveProgram(p): 0 saved
  // The MDI frame of program slot p's window (nullptr when it has none).
  std::function<QMdiSubWindow*(int p)> program_window;
  // Sets the caption of program slot p's window.
  std::function<void(int p, const std::string& caption)> set_program_caption;
  // Unloads the three-dimensional qubit view sQubit (errors ignored).
  std::function<void()> close_qubit_view;
};

}  // namespace tarsel
