// The event pass and the application's mouse pointer.
//
// Qt Core and Gui only, no widgets: the model's runner lets window events run
// and shows the hourglass through these.
#pragma once

namespace tarsel {

// Lets every pending window event run before the next statement.
void DoEvents();

enum class MousePointer { Default, Hourglass };

// The pointer shown over every window of the application. Setting the pointer
// it already has changes nothing (it is a state, not a stack).
void SetMousePointer(MousePointer pointer);
MousePointer GetMousePointer();

}  // namespace tarsel
