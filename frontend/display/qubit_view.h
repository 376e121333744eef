// The one three-dimensional qubit view of the application, as the runner and
// the main window reach it: load it at the start of a run, give it its
// caption, have it draw after every engine return, close it from the
// Settings items, the qubit-count dialog and the opening of a set.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace tarsel {

class sQubit;

// What the view needs of the main window, set once by it.
struct QubitViewHooks {
  QWidget* mainWindow = nullptr;  // owner of the view window
  // The size menu: MenuSize(index) gets or loses its check mark.
  std::function<void(int16_t index, bool checked)> checkSizeItem;
  // Called at the end of every load: hands the focus back to the main window.
  std::function<void()> afterLoad;
};
void SetQubitViewHooks(QubitViewHooks hooks);

// Loads the view for QubitViewCount qubits and shows it; loading an open view
// does nothing. Returns false, leaving no window, when the view cannot be
// made (no OpenGL, or an earlier failure has made it unavailable).
bool LoadQubitView();
bool QubitViewLoaded();
// The open view, or nullptr.
sQubit* QubitView();

// The window's title (design title "Qubits"); nothing when the view is closed.
void SetQubitViewCaption(const QString& caption);

// sQubit.Draw_Qubit when the view is open.
void DrawQubitView();

// Asks the view to close, as closing its window does: refused while
// RunActive is set. Returns true when no view is open afterwards.
bool UnloadQubitView();

// The screen's height in twips. Tests stand for screens this machine does not
// have; an empty function restores the primary screen's height.
void SetScreenHeightSource(std::function<int()> source);

}  // namespace tarsel
