// Connects the windows to one another and to the runner: the main window's
// commands to the program files and the runner, the micro-instruction list's
// openers to the editor and the program windows, the program windows and
// editors into the main window's workspace, and the three-dimensional view.
//
// The application calls it once after creating Main0 and before Load; the
// window tests call it to work with the whole front-end as a user does.
#pragma once

namespace tarsel {

class Main0;

void ConnectWindows(Main0& main0);

}  // namespace tarsel
