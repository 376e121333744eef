/*
 * A single WindowOpeners, built at the first call and shared by every caller.
 */
#include "window_openers.h"

namespace tarsel {

WindowOpeners& Openers() {
  static WindowOpeners openers;
  return openers;
}

}  // namespace tarsel
