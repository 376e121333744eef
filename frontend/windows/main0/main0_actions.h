// Every command of the main window made once as an action, under its control
// name, and the menus in their order; the toolbar shares the File actions.
#pragma once

#include <QAction>
#include <QMenu>
#include <array>

class QMainWindow;

namespace tarsel {

struct Main0Actions {
  QMenu* MenuFile = nullptr;
  QAction* MenuNew = nullptr;
  QAction* MenuOpen = nullptr;
  QAction* MenuSave = nullptr;
  QAction* MenuExit = nullptr;

  QMenu* MenuSettings = nullptr;
  QAction* MenuProp = nullptr;
  QAction* MenuFiles = nullptr;
  QAction* MenuShowQubits = nullptr;
  QAction* MenuNiks1 = nullptr;
  std::array<QAction*, 4> MenuSize{};
  QAction* MenuNiks3 = nullptr;
  std::array<QAction*, 3> MenuSteps{};

  QMenu* MenuProject = nullptr;
  QAction* MenuRun = nullptr;
  QAction* MenuStep = nullptr;
  QAction* MenuBack = nullptr;
  QAction* MenuReset = nullptr;
  QAction* MenuSaveP = nullptr;
  QAction* MenuClearMI = nullptr;
  QAction* MenuRename = nullptr;

  QMenu* MenuWindow = nullptr;
  QAction* MenuArrange = nullptr;
  QAction* MenuShow = nullptr;

  QMenu* MenuHelp = nullptr;
  QAction* MenuHelp2 = nullptr;
  QAction* MenuAbout = nullptr;

  // Toolbar button 5, which no menu carries.
  QAction* NewMISet = nullptr;
};

// Builds the menu bar of `window` with every item in its order, caption,
// shortcut, visibility and tick as at design.
Main0Actions BuildMain0Menus(QMainWindow& window);

}  // namespace tarsel
