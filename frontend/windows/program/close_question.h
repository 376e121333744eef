// The question a changed program is asked when its window closes and when
// the application closes, with the one rule for what the answer allows.
#pragma once

#include <functional>

namespace tarsel {

// Asks "Save before closing?" for program slot p (Yes, No, Cancel) and, on
// Yes, saves it with `save` (SaveProgram: 0 when the file was written).
// True when the closing may go on: No, or Yes and the program was saved.
// Cancel, and a Yes whose save did not happen (its dialog cancelled, the
// directory refused, the write failed), keep the program open, so its
// changes are never lost with a save that did not happen.
bool MayCloseAfterSaveQuestion(int p, const std::function<int(int)>& save);

}  // namespace tarsel
