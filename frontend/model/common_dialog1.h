// The main window's one file dialog `CommonDialog1`.
//
// Every use shares this object, so the directory last chosen in any of them
// is where the next one opens. Its filter is the quantum-program filter,
// set once when it is first used.
#pragma once

#include "modal_driver.h"

namespace tarsel {

CommonDialog& CommonDialog1();

}  // namespace tarsel
