/*
 * Translates Qt key events into the virtual-key codes, shift bits and typed characters the
 * handlers test. It also runs the KeyDown protocol, in which a handler gets the code by reference
 * and consumes the key by setting it to 0.
 */
#include "keys.h"

#include <QKeyEvent>

#include "emit_guard.h"

namespace tarsel {

int KeyCodeOf(const QKeyEvent& event) {
  const int k = event.key();
  // Qt's values for letter and digit keys are the same as the virtual-key codes, so they pass
  // through, and letters come out as capitals whatever the shift.
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
    return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
    return key::kF1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace:
      return key::kBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return key::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return key::kReturn;
    case Qt::Key_Escape:
      return key::kEscape;
    case Qt::Key_Space:
      return key::kSpace;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return key::kEnd;
    case Qt::Key_Home:
      return key::kHome;
    case Qt::Key_Left:
      return key::kLeft;
    case Qt::Key_Up:
      return key::kUp;
    case Qt::Key_Right:
      return key::kRight;
    case Qt::Key_Down:
      return key::kDown;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return key::kDelete;
    default:
      return 0;
  }
}

int ShiftOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  int shift = 0;
  if (m & Qt::ShiftModifier)
    shift |= kShiftMask;
  if (m & Qt::ControlModifier)
    shift |= kCtrlMask;
  if (m & Qt::AltModifier)
    shift |= kAltMask;
  return shift;
}

int TypedCharacter(const QKeyEvent& event) {
  // Ctrl makes any key type nothing, letters included.
  if (event.modifiers() & Qt::ControlModifier)
    return 0;
  if (event.key() == Qt::Key_Backspace)
    return key::kBack;
  const QString text = event.text();
  // Empty text, or text of more than one character, types nothing.
  if (text.size() != 1)
    return 0;
  const int code = text[0].unicode();
  // Codes 0 and 127 and anything above 255 give 0, which keeps the result within 1 .. 255.
  if (code == 0 || code == 127 || code > 255)
    return 0;
  return code;
}

bool KeyDownConsumed(QObject& control, QKeyEvent& event,
                     const std::function<void(int& key_code, int shift)>& key_down) {
  int key_code = KeyCodeOf(event);
  // Keys without a virtual-key code never reach the handler.
  if (key_code == 0)
    return false;
  if (!SurvivesEmit(&control, &event, [&] { key_down(key_code, ShiftOf(event)); }))
    return true;
  // Any nonzero code the handler leaves, even a changed one, lets the control handle the key as
  // usual.
  if (key_code != 0)
    return false;
  event.accept();
  return true;
}

}  // namespace tarsel
