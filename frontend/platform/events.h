// The event pass, the beep and the application's mouse pointer.
#pragma once

namespace tarsel {

// Lets every pending window event run before the next statement.
void DoEvents();

void Beep();

enum class MousePointer { Default, Hourglass };

// The pointer shown over every window of the application. Setting the pointer
// it already has changes nothing (it is a state, not a stack).
void SetMousePointer(MousePointer pointer);
MousePointer GetMousePointer();

}  // namespace tarsel
