// A toolbar whose buttons are addressed by position (1 .. Count()), each with
// a style, a picture from an image list, a tool tip, and enabled and visible
// states. A click reports the button's position.
#pragma once

#include <QAction>
#include <QString>
#include <QToolBar>
#include <vector>

#include "image_list.h"

namespace tarsel {

enum class ButtonStyle { Button, Separator };

class Toolbar : public QToolBar {
  Q_OBJECT

 public:
  explicit Toolbar(QWidget* parent = nullptr);

  // Pictures of the buttons (not owned; must outlive the toolbar).
  void SetImageList(const ImageList* images);
  // Size of every button, in twips.
  void SetButtonSizeTwips(int width, int height);

  // Adds a button at the end; returns its position.
  int AddButton(ButtonStyle style, int image = 0, const QString& tool_tip = QString());
  // Adds a button at the end for an existing action (not owned), which a menu
  // may share: the button triggers it and follows its enabled state. The
  // action takes the picture and, when one is given, the tool tip.
  int AddButton(QAction* action, int image, const QString& tool_tip = QString());
  int Count() const { return static_cast<int>(buttons_.size()); }

  ButtonStyle Style(int index) const;
  int Image(int index) const;
  void SetImage(int index, int image);
  QString ToolTip(int index) const;
  void SetToolTip(int index, const QString& tool_tip);
  bool Enabled(int index) const;
  void SetButtonEnabled(int index, bool enabled);
  bool Visible(int index) const;
  void SetButtonVisible(int index, bool visible);

  // The action behind button `index` (nullptr when there is none).
  QAction* Action(int index) const;

 signals:
  void ButtonClick(int index);

 private:
  struct Button {
    ButtonStyle style;
    int image;
    QAction* action;
    // Kept apart from the action: a hidden action reports itself disabled.
    bool enabled = true;
    // The action is shared with a menu, whose enabling it follows.
    bool shared = false;
  };
  const Button* At(int index) const;
  void ShowImage(const Button& button) const;

  const ImageList* images_ = nullptr;
  std::vector<Button> buttons_;
};

}  // namespace tarsel
