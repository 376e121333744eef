// tarselgui: the Tarsel front-end.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <string>

#include "entry_point.h"
#include "modal_driver.h"
#include "pictures.h"
#include "qt_modal_driver.h"

namespace {

// A library that cannot be bound is a broken installation: say which one.
void ShowBindingFailure(const tarsel::BindingFailure& failure) {
  tarsel::MsgBox(
      "Cannot use " + failure.entry + " of " + failure.library + "." + "\r" + failure.reason,
      tarsel::MsgButtons::OkOnly, tarsel::MsgIcon::Critical);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(tarsel::ApplicationIcon());
  tarsel::UseQtModalDriver();
  tarsel::SetBindingFailureHandler(ShowBindingFailure);

  QMainWindow main0;
  main0.setObjectName(QStringLiteral("Main0"));
  main0.setWindowTitle(QStringLiteral("Tarsel"));
  auto* area = new QMdiArea(&main0);
  area->setBackground(main0.palette().brush(QPalette::Dark));
  main0.setCentralWidget(area);
  main0.show();
  return QApplication::exec();
}
