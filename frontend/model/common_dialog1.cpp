/*
 * Builds the dialog on the first call and returns the same object on every later call.
 */
#include "common_dialog1.h"

namespace tarsel {

CommonDialog& CommonDialog1() {
  static CommonDialog dialog = [] {
    CommonDialog d;
    d.Filter = kProgramFileFilter;
    return d;
  }();
  return dialog;
}

}  // namespace tarsel
