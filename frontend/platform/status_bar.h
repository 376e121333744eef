// A status bar with one text panel, which keeps its text until it is set
// again (menu hover tips do not clear it).
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QString>

namespace tarsel {

class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent = nullptr);

  QString Text() const;
  void SetText(const QString& text);

 private:
  QLabel* panel_;
};

}  // namespace tarsel
