// RunProgram: runs slot p's quantum program through the engine, to its end
// or its next breakpoint (StepMode 0), or one item at a time (StepMode 1),
// keeping the program window, its qubit panel, the three-dimensional view
// and the step history in step with the engine.
#pragma once

namespace tarsel {

inline constexpr int kRunMode = 0;
inline constexpr int kStepMode = 1;

// p is a program slot whose window exists. Lets pending window events run
// after every engine return and every item; a reset made meanwhile ends the
// call at once.
void RunProgram(int p, int step_mode);

}  // namespace tarsel
