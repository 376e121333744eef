/*
 * Supplies the single Engine, constructed on the first call to TheEngine.
 */
#include "engine_state.h"

namespace korvex {

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

}  // namespace korvex
