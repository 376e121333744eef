/*
 * Implements the position-addressed toolbar. buttons_ holds one record per button, and the record
 * at vector index i is position i + 1. Reads with an out-of-range position return defaults and
 * writes do nothing, so callers never see an error. ShowImage pulls each picture from the image
 * list whenever the list or a button's image changes. Each click travels through the action's
 * triggered signal to ButtonClick, carrying the position captured when the button was added.
 */
#include "toolbar.h"

#include <QToolButton>

#include "twips.h"

namespace tarsel {

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent) {
  // The bar cannot be moved or floated, and its icons are 16 by 16, the size of the image-list
  // pictures.
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(16, 16));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void Toolbar::SetImageList(const ImageList* images) {
  images_ = images;
  // Buttons added before a list was set get their pictures now.
  for (const Button& button : buttons_)
    ShowImage(button);
}

void Toolbar::SetButtonSizeTwips(int width, int height) {
  // For example, 635 by 582 twips gives 42 by 39 pixels.
  const QSize size(twips::ToPixels(width), twips::ToPixels(height));
  for (const Button& button : buttons_) {
    // Separators keep their natural size.
    if (button.style == ButtonStyle::Separator)
      continue;
    // A button without a widget is skipped.
    if (QWidget* widget = widgetForAction(button.action))
      widget->setFixedSize(size);
  }
}

int Toolbar::AddButton(ButtonStyle style, int image, const QString& tool_tip) {
  QAction* action = nullptr;
  if (style == ButtonStyle::Separator) {
    action = addSeparator();
  } else {
    // The button has no text, so with icon-only style only its picture shows.
    action = addAction(QString());
    action->setToolTip(tool_tip);
    // This is computed before push_back, so it equals the position the new button takes. Buttons
    // are only appended, so positions never shift.
    const int index = Count() + 1;
    connect(action, &QAction::triggered, this, [this, index] { emit ButtonClick(index); });
  }
  buttons_.push_back(Button{style, image, action, true});
  ShowImage(buttons_.back());
  return Count();
}

int Toolbar::AddButton(QAction* action, int image, const QString& tool_tip) {
  addAction(action);
  // An empty tip keeps whatever tip the shared action already has.
  if (!tool_tip.isEmpty())
    action->setToolTip(tool_tip);
  const int index = Count() + 1;
  connect(action, &QAction::triggered, this, [this, index] { emit ButtonClick(index); });
  // shared is set so that Enabled reads the action, which a menu owner may disable directly.
  buttons_.push_back(Button{ButtonStyle::Button, image, action, true, true});
  ShowImage(buttons_.back());
  return Count();
}

const Toolbar::Button* Toolbar::At(int index) const {
  if (index < 1 || index > Count())
    return nullptr;
  // Positions start at 1 and the vector starts at 0.
  return &buttons_[static_cast<size_t>(index - 1)];
}

ButtonStyle Toolbar::Style(int index) const {
  const Button* button = At(index);
  // An out-of-range position reports an ordinary button.
  return button != nullptr ? button->style : ButtonStyle::Button;
}

int Toolbar::Image(int index) const {
  const Button* button = At(index);
  return button != nullptr ? button->image : 0;
}

void Toolbar::SetImage(int index, int image) {
  if (index < 1 || index > Count())
    return;
  Button& button = buttons_[static_cast<size_t>(index - 1)];
  button.image = image;
  ShowImage(button);
}

QString Toolbar::ToolTip(int index) const {
  const Button* button = At(index);
  return button != nullptr ? button->action->toolTip() : QString();
}

void Toolbar::SetToolTip(int index, const QString& tool_tip) {
  if (const Button* button = At(index))
    button->action->setToolTip(tool_tip);
}

bool Toolbar::Enabled(int index) const {
  const Button* button = At(index);
  if (button == nullptr)
    return false;
  // Own buttons use the stored flag, which a hidden action's state would not reflect.
  return button->shared ? button->action->isEnabled() : button->enabled;
}

void Toolbar::SetButtonEnabled(int index, bool enabled) {
  if (index < 1 || index > Count())
    return;
  Button& button = buttons_[static_cast<size_t>(index - 1)];
  button.enabled = enabled;
  // The flag and the action are both set, so the stored state and the clickable state agree.
  button.action->setEnabled(enabled);
}

bool Toolbar::Visible(int index) const {
  const Button* button = At(index);
  // An out-of-range position counts as not visible.
  return button != nullptr && button->action->isVisible();
}

void Toolbar::SetButtonVisible(int index, bool visible) {
  if (const Button* button = At(index))
    button->action->setVisible(visible);
}

QAction* Toolbar::Action(int index) const {
  const Button* button = At(index);
  return button != nullptr ? button->action : nullptr;
}

void Toolbar::ShowImage(const Button& button) const {
  if (button.style == ButtonStyle::Separator)
    return;
  // With no list, the button gets an empty icon.
  button.action->setIcon(images_ != nullptr ? images_->Icon(button.image) : QIcon());
}

}  // namespace tarsel
