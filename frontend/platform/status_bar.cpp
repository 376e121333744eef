/*
 * Keeps the bar's text in one label that stretches over the whole bar, without a size grip.
 */
#include "status_bar.h"

namespace tarsel {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), panel_(new QLabel(this)) {
  setSizeGripEnabled(false);
  addWidget(panel_, 1);
}

QString StatusBar::Text() const {
  return panel_->text();
}

void StatusBar::SetText(const QString& text) {
  panel_->setText(text);
}

}  // namespace tarsel
