// A one-line text box whose text changes only through its owner.
//
// The editor's number boxes validate every change before it takes effect, so
// nothing may change their text behind the owner's back: no typing, cut,
// paste, undo, context menu, drop, middle-click paste or input method. Keys
// are reported as KeyDown (with a virtual-key code) and then, for a key that
// types a character, as KeyPress; the owner applies the result. Only the caret
// keys (Left, Right, Home, End) keep the box's own handling.
#pragma once

#include <QLineEdit>

namespace tarsel::editor {

class KeyTextBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit KeyTextBox(QWidget* parent = nullptr);

  // When set, Tab and Shift+Tab are keys of the box instead of moving the
  // focus (the cell editor commits on Tab).
  void SetTabIsKey(bool tab_is_key) { tab_is_key_ = tab_is_key; }

  // Selection start (the caret when nothing is selected) and length.
  int SelStart() const;
  int SelLength() const;

 signals:
  // Set `key_code` to 0 to stop the box's own handling of the key; a
  // character the key types is still reported (except for keys with Ctrl).
  void KeyDown(int& key_code, int shift);
  // A character typed (Backspace is 8); the box never inserts it itself.
  void KeyPress(int key_ascii);
  void GotFocus();
  // The focus went elsewhere in the window (not when the window lost it).
  void LostFocus();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  bool tab_is_key_ = false;
};

}  // namespace tarsel::editor
