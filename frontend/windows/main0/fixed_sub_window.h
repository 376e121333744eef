// A child window of the workspace with a fixed single border, as the editor
// is: its title bar has the system menu and the close box, and the window
// keeps its size, never minimised, maximised or sized by the user.
#pragma once

#include <QMdiSubWindow>

namespace tarsel {

class FixedSubWindow : public QMdiSubWindow {
 public:
  // Holds `widget`, whose fixed size makes the window's.
  explicit FixedSubWindow(QWidget& widget);

 protected:
  void changeEvent(QEvent* event) override;
};

}  // namespace tarsel
