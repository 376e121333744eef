/*
 * A QLineEdit that hands its keys to its owner. KeyDown carries a key code the handler may set to
 * 0 to consume the key, and KeyPress then carries the typed character, which the owner turns into
 * text. The box's own key handling covers only the caret keys. Context menu, drag and drop, input
 * methods and the middle button are switched off, so typing reaches the text only through the
 * owner's handlers.
 */
#include "editor/key_text_box.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "keys.h"

namespace tarsel::editor {
namespace {

bool IsCaretKey(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
}

}  // namespace

KeyTextBox::KeyTextBox(QWidget* parent) : QLineEdit(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  setDragEnabled(false);
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

// Without a selection QLineEdit reports no selection start, so the caret position is used instead.
int KeyTextBox::SelStart() const {
  return hasSelectedText() ? selectionStart() : cursorPosition();
}

int KeyTextBox::SelLength() const {
  return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
}

// Tab normally moves the focus before keyPressEvent runs. With tab_is_key_ set, Tab and Backtab go
// to keyPressEvent, so KeyDown sees them.
bool KeyTextBox::event(QEvent* event) {
  if (tab_is_key_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void KeyTextBox::keyPressEvent(QKeyEvent* event) {
  bool consumed = false;
  if (int key_code = KeyCodeOf(*event); key_code != 0) {
    // The handler takes key_code by reference, and a code set to 0 means the key was consumed.
    emit KeyDown(key_code, ShiftOf(*event));
    consumed = key_code == 0;
  }
  // A key the owner consumed still types its character, except the control
  // keys Enter, Esc and Tab, whose KeyDown is all there is to them.
  const int character = TypedCharacter(*event);
  // For example, a consumed Enter (13) stops here, while a consumed digit is still sent as
  // KeyPress.
  if (character != 0 && (!consumed || character == 8 || character >= 32)) {
    emit KeyPress(character);
    event->accept();
    return;
  }
  // The caret keys reach QLineEdit only when the owner did not consume them.
  if (!consumed && IsCaretKey(event->key())) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // An ignored event goes on to the parent widget.
  if (consumed)
    event->accept();
  else
    event->ignore();
}

void KeyTextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit GotFocus();
}

void KeyTextBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Losing the focus because another window became active, or because a popup opened, does not
  // send LostFocus, so no commit follows.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
    emit LostFocus();
}

void KeyTextBox::mousePressEvent(QMouseEvent* event) {
  // The press is swallowed as well as the release, so QLineEdit sees nothing of the middle button.
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void KeyTextBox::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button would paste the system's selection.
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void KeyTextBox::inputMethodEvent(QInputMethodEvent* event) {
  // Together with WA_InputMethodEnabled set to false in the constructor, no composed text gets
  // into the box.
  event->ignore();
}

}  // namespace tarsel::editor
