/*
 * One EditorHooks, made on first call and shared by every caller.
 */
#include "editor/editor_hooks.h"

namespace tarsel {

EditorHooks& EditorHooksInUse() {
  static EditorHooks hooks;
  return hooks;
}

}  // namespace tarsel
