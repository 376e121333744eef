// Reset, step back, and the switching of the windows' controls between the
// editing state and the running state.
#pragma once

namespace tarsel {

// Abandons slot p's run: the window returns to its not-started state and the
// engine closes everything. Acts for the program that holds the engine, or
// for any slot while none does; a slot that does not hold the engine while
// another one does is left alone.
void ResetProgram(int p);
// Ends the run in progress or halted without the engine's reset call, for
// the application's end: a RunProgram call waiting in an event pass returns
// after it as after a reset, and makes no further engine call.
void AbandonRun();
// Moves the mark of the halted program p one executable item back and shows
// the values stored for it, without an engine call.
void StepBack(int p);
// Enables (or disables, for a run) the editing controls of window p, the
// micro-instruction list, the main toolbar and menus; ends with an event
// pass.
void SetProgramEditing(int p, bool enable);
// Window p's Step and Back buttons, the Tools and Help menus, and Tools >
// Back (the opposite).
void SetRunControls(int p, bool enable);

}  // namespace tarsel
