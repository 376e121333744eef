// CommonDialog1: the main window's one file dialog. Its initial directory
// carries over from one use to the next, as the commands that use it expect.
#pragma once

#include "modal_driver.h"

namespace tarsel {

inline constexpr char kProgramFileFilter[] = "Quantum Program (*.TSP)|*.TSP|All files (*.*)|*.*";

// The dialog, with the program-file filter set at first use.
CommonDialog& CommonDialog1();

}  // namespace tarsel
