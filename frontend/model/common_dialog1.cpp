#include "common_dialog1.h"

#include "program_messages.h"

namespace tarsel {

CommonDialog& CommonDialog1() {
  static CommonDialog dialog = [] {
    CommonDialog d;
    d.Filter = messages::kProgramFilter;
    return d;
  }();
  return dialog;
}

}  // namespace tarsel
