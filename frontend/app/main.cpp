// tarselgui: the Tarsel front-end.
#include <stdlib.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "entry_point.h"
#include "form_font.h"
#include "main0/main0.h"
#include "main0/window_wiring.h"
#include "modal_driver.h"
#include "pictures.h"
#include "qt_modal_driver.h"
#include "quoted_text.h"

namespace {

constexpr char kNoDisplay[] =
    "tarselgui: no display found. Start it in a desktop session, over ssh with X forwarding "
    "(ssh -X), or in a virtual display: xvfb-run -a tarselgui\n";

// A library that cannot be bound is a broken installation: say which one.
void ShowBindingFailure(const tarsel::BindingFailure& failure) {
  tarsel::MsgBox("Cannot use " + failure.entry + " of " + failure.library + "." + "\r" +
                     tarsel::QuotedText(failure.reason),
                 tarsel::MsgButtons::OkOnly, tarsel::MsgIcon::Critical);
}

bool IsSet(const char* variable) {
  const char* value = getenv(variable);
  return value != nullptr && *value != '\0';
}

// Unless the user chose a platform, Qt falls back to the offscreen platform
// when no display answers, instead of aborting; the caller then says so.
bool ChooseDisplayPlatform() {
  if (IsSet("QT_QPA_PLATFORM"))
    return false;
  setenv("QT_QPA_PLATFORM", IsSet("WAYLAND_DISPLAY") ? "wayland;xcb;offscreen" : "xcb;offscreen",
         1);
  // The failed attempts would otherwise print their own warnings.
  setenv("QT_LOGGING_RULES", "qt.qpa.*=false", 0);
  return true;
}

// Drops Qt's start-up chatter while the platform is still being found.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  const bool platform_chosen_here = ChooseDisplayPlatform();
  if (platform_chosen_here)
    qInstallMessageHandler(Quiet);
  QApplication app(argc, argv);
  if (platform_chosen_here && QGuiApplication::platformName() == QStringLiteral("offscreen")) {
    std::fputs(kNoDisplay, stderr);
    return 2;
  }
  qInstallMessageHandler(nullptr);
  QApplication::setWindowIcon(tarsel::ApplicationIcon());
  QApplication::setFont(tarsel::FormFont());
  tarsel::UseQtModalDriver();
  tarsel::SetBindingFailureHandler(ShowBindingFailure);

  tarsel::Main0 main0;
  tarsel::ConnectWindows(main0);
  main0.Load();
  return QApplication::exec();
}
