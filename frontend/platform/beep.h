// The system beep of a refused key or drop.
#pragma once

namespace tarsel {

void Beep();

}  // namespace tarsel
