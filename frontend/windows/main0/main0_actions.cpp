/*
 * Builds the main window's menu bar in the order File, Settings, Tools, Window, Help, and returns
 * the actions in a Main0Actions for the window to connect. Each menu, item and separator gets an
 * object name so it can be found by name. Items that depend on the graphics probe start hidden.
 * NewMISet is an action outside any menu, used by the toolbar.
 */
#include "main0/main0_actions.h"

#include <QMainWindow>
#include <QMenuBar>

namespace tarsel {
namespace {

// The menu and its menu-bar action share the same object name.
QMenu* AddMenu(QMainWindow& window, const char* name, const QString& caption) {
  QMenu* menu = window.menuBar()->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

// An empty key sequence leaves the item with no shortcut.
QAction* AddItem(QMenu* menu, const QString& name, const QString& caption,
                 const QKeySequence& key = QKeySequence()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  action->setShortcut(key);
  return action;
}

// Separators are named too; the hidden ones are made visible later together with the items around
// them.
QAction* AddSeparator(QMenu* menu, const char* name, bool visible = true) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(QString::fromLatin1(name));
  separator->setVisible(visible);
  return separator;
}

// A checkable item whose visibility and first tick are set here.
QAction* AddTick(QMenu* menu, const QString& name, const QString& caption, bool visible,
                 bool ticked) {
  QAction* action = AddItem(menu, name, caption);
  action->setCheckable(true);
  action->setChecked(ticked);
  action->setVisible(visible);
  return action;
}

void BuildFile(QMainWindow& window, Main0Actions& a) {
  a.MenuFile = AddMenu(window, "MenuFile", QStringLiteral("&File"));
  a.MenuNew = AddItem(a.MenuFile, "MenuNew", QStringLiteral("&New program"), Qt::CTRL | Qt::Key_N);
  a.MenuOpen =
      AddItem(a.MenuFile, "MenuOpen", QStringLiteral("&Open program"), Qt::CTRL | Qt::Key_O);
  a.MenuSave = AddItem(a.MenuFile, "MenuSave", QStringLiteral("&Save all"), Qt::CTRL | Qt::Key_S);
  AddSeparator(a.MenuFile, "MenuNiks_0");
  a.MenuExit = AddItem(a.MenuFile, "MenuExit", QStringLiteral("Exit"), Qt::CTRL | Qt::Key_Q);
}

void BuildSettings(QMainWindow& window, Main0Actions& a) {
  static const char* const kSizes[] = {"Sm&all size qubits", "&Normal size qubits",
                                       "&Large size qubits", "&Very large size qubits"};
  static const char* const kSteps[] = {"&Program steps Only", "&Main steps only", "All &steps"};
  a.MenuSettings = AddMenu(window, "MenuSettings", QStringLiteral("&Settings"));
  a.MenuProp = AddItem(a.MenuSettings, "MenuProp", QStringLiteral("&TSL properties"));
  a.MenuProp->setVisible(false);
  a.MenuFiles =
      AddTick(a.MenuSettings, "MenuFiles", QStringLiteral("&Create output files"), true, false);
  a.MenuShowQubits =
      AddTick(a.MenuSettings, "MenuShowQubits", QStringLiteral("Animate &qubits"), true, false);
  a.MenuNiks1 = AddSeparator(a.MenuSettings, "MenuNiks1", false);
  // Four size items, with only Normal (index 1) ticked, which matches QubitSizeIndex 1 when the
  // probe succeeds.
  for (int i = 0; i < 4; ++i) {
    a.MenuSize[i] = AddTick(a.MenuSettings, QStringLiteral("MenuSize_%1").arg(i),
                            QString::fromLatin1(kSizes[i]), false, i == 1);
  }
  a.MenuNiks3 = AddSeparator(a.MenuSettings, "MenuNiks3", false);
  // Three step items with the first one ticked, which matches ShowSteps 0 set in InitApplication.
  for (int i = 0; i < 3; ++i) {
    a.MenuSteps[i] = AddTick(a.MenuSettings, QStringLiteral("MenuSteps_%1").arg(i),
                             QString::fromLatin1(kSteps[i]), false, i == 0);
  }
}

void BuildTools(QMainWindow& window, Main0Actions& a) {
  a.MenuProject = AddMenu(window, "MenuProject", QStringLiteral("&Tools"));
  a.MenuRun = AddItem(a.MenuProject, "MenuRun", QStringLiteral("&Start"), Qt::Key_F5);
  a.MenuStep = AddItem(a.MenuProject, "MenuStep", QStringLiteral("&Step"), Qt::Key_F8);
  a.MenuBack = AddItem(a.MenuProject, "MenuBack", QStringLiteral("&Back"), Qt::Key_F9);
  a.MenuReset =
      AddItem(a.MenuProject, "MenuReset", QStringLiteral("&Reset"), Qt::SHIFT | Qt::Key_F5);
  AddSeparator(a.MenuProject, "MenuNiks0_0");
  a.MenuSaveP = AddItem(a.MenuProject, "MenuSaveP", QStringLiteral("&Save program"));
  a.MenuClearMI = AddItem(a.MenuProject, "MenuClearMI", QStringLiteral("&Update MI"));
  // Update MI is created but hidden.
  a.MenuClearMI->setVisible(false);
  a.MenuRename = AddItem(a.MenuProject, "MenuRename", QStringLiteral("Save &program as"));
}

void BuildWindowAndHelp(QMainWindow& window, Main0Actions& a) {
  a.MenuWindow = AddMenu(window, "MenuWindow", QStringLiteral("&Window"));
  a.MenuArrange = AddItem(a.MenuWindow, "MenuArrange", QStringLiteral("&Arrange windows"),
                          Qt::CTRL | Qt::Key_A);
  a.MenuShow = AddItem(a.MenuWindow, "MenuShow", QStringLiteral("&Show micro instructions"),
                       Qt::CTRL | Qt::Key_M);
  a.MenuHelp = AddMenu(window, "MenuHelp", QStringLiteral("&Help"));
  a.MenuHelp2 = AddItem(a.MenuHelp, "MenuHelp2", QStringLiteral("&Help"), Qt::Key_F1);
  a.MenuAbout = AddItem(a.MenuHelp, "MenuAbout", QStringLiteral("&About TSL"));
}

}  // namespace

Main0Actions BuildMain0Menus(QMainWindow& window) {
  Main0Actions a;
  BuildFile(window, a);
  BuildSettings(window, a);
  BuildTools(window, a);
  BuildWindowAndHelp(window, a);
  // Parented to the window so it lives as long as the window does, although it belongs to no menu.
  a.NewMISet = new QAction(QStringLiteral("New MI set"), &window);
  a.NewMISet->setObjectName(QStringLiteral("NewMISet"));
  // Runs after every menu is built, so it reaches all their items and NewMISet. Each action's
  // shortcut then works only while the main window is the active window.
  for (QAction* action : window.findChildren<QAction*>()) {
    if (!action->isSeparator())
      action->setShortcutContext(Qt::WindowShortcut);
  }
  return a;
}

}  // namespace tarsel
