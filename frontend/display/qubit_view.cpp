/*
 * Keeps the application's single sQubit behind free functions. Because g_view is a QPointer, it
 * reads null once the window is deleted, and QubitView also treats a window that has accepted its
 * close as gone. Loading takes the hooks and the screen height from this file's globals.
 */
#include "qubit_view.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <utility>

#include "s_qubit.h"
#include "twips.h"
#include "viewport_renderer.h"

namespace tarsel {
namespace {

QubitViewHooks g_hooks;
QPointer<sQubit> g_view;
std::function<int()> g_screen_height;

int ScreenHeightTwips() {
  if (g_screen_height)
    return g_screen_height();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the height is 0, which makes FitSizeToScreen step the size down to
  // index 0.
  return screen != nullptr ? twips::ToTwips(screen->geometry().height()) : 0;
}

void MoveSizeCheck(int16_t from, int16_t to) {
  if (!g_hooks.checkSizeItem)
    return;
  // The old size item is unchecked before the new one is checked.
  g_hooks.checkSizeItem(from, false);
  g_hooks.checkSizeItem(to, true);
}

}  // namespace

void SetQubitViewHooks(QubitViewHooks hooks) {
  g_hooks = std::move(hooks);
}

bool QubitViewLoaded() {
  return QubitView() != nullptr;
}

sQubit* QubitView() {
  return g_view && !g_view->Closed() ? g_view.data() : nullptr;
}

bool LoadQubitView() {
  if (QubitViewLoaded())
    return true;
  if (ViewportsFailed())
    return false;
  auto* view = new sQubit(g_hooks.mainWindow);
  try {
    // If Load raises ViewportError, the window is deleted before g_view is set, so a failed view
    // never becomes QubitView.
    view->Load(ScreenHeightTwips(), MoveSizeCheck);
  } catch (const ViewportError&) {
    // The failed window goes at once, whatever the run state.
    delete view;
    return false;
  }
  g_view = view;
  if (g_hooks.afterLoad)
    g_hooks.afterLoad();
  return true;
}

void SetQubitViewCaption(const QString& caption) {
  if (sQubit* view = QubitView())
    view->setWindowTitle(caption);
}

void DrawQubitView() {
  if (sQubit* view = QubitView())
    view->Draw_Qubit();
}

bool UnloadQubitView() {
  if (sQubit* view = QubitView())
    view->close();
  // closeEvent may refuse the close while RunActive is set, so the result is read afterwards
  // instead of being assumed.
  return !QubitViewLoaded();
}

void SetScreenHeightSource(std::function<int()> source) {
  g_screen_height = std::move(source);
}

}  // namespace tarsel
