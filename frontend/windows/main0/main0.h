// Main0: the multiple-document main window. It builds the menus and the
// toolbar, starts the application (Load, InitApplication), arranges its
// child windows, follows the run state, and closes with its questions.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/get_dir_name.h"
#include "dialogs/select_mi.h"
#include "graphics_probe.h"
#include "image_list.h"
#include "main0/arrange_windows.h"
#include "main0/main0_actions.h"
#include "main0/main0_hooks.h"
#include "run_views.h"
#include "toolbar.h"

class QMdiSubWindow;

namespace tarsel {

class MIList;

struct Main0Options {
  // The program's own directory with its separator (the executable's
  // directory when empty).
  std::string data_root;
  // Whether the three-dimensional view can work, and if not why (the
  // graphics probe when empty).
  std::function<GraphicsVerdict()> probe;
  // Ends the application at once (QCoreApplication::exit when empty).
  std::function<void()> quit;
};

// The allowance added to program windows on Windows version 6: 240 twips
// there, 0 on any other major version.
int BorderAllowanceFor(int major_version);
// WindowsBorderAllowance for the running system.
int WindowsBorderAllowance();

// The message when the graphics probe fails at Settings > Animate qubits,
// with the advice that fits the cause.
std::string GraphicsUnavailableMessage(GraphicsVerdict cause);

class Main0 : public QMainWindow, public RunControlsView {
  Q_OBJECT

 public:
  explicit Main0(Main0Options options = {});
  ~Main0() override;

  // Load: start values, then the list window, whose first load runs
  // InitApplication.
  void Load();
  void InitApplication();
  void ArrangeWindows();
  // The program slot whose window is the active child, 0 when none.
  int ActiveProgram() const;

  QMdiArea* Area() const { return area_; }
  MIList* MIListWindow() const { return mi_list_; }
  QMdiSubWindow* MIListFrame() const { return mi_list_frame_; }
  Toolbar* Toolbar1() const { return toolbar_; }
  const Main0Actions& Actions() const { return actions_; }
  Main0Hooks& Hooks() { return hooks_; }
  // Inner size of the main window (the MDI area), in twips.
  int InnerWidth() const;
  int InnerHeight() const;

  // Menu commands.
  void MenuNew_Click();
  void MenuOpen_Click();
  void MenuSave_Click();
  void MenuExit_Click();
  void MenuFiles_Click();
  void MenuShowQubits_Click();
  void MenuSize_Click(int index);
  void MenuSteps_Click(int index);
  void MenuRun_Click();
  void MenuStep_Click();
  void MenuBack_Click();
  void MenuReset_Click();
  void MenuSaveP_Click();
  void MenuRename_Click();
  void MenuArrange_Click();
  void MenuShow_Click();
  void MenuHelp2_Click();
  void MenuAbout_Click();

  // The closing check: resets a running program and asks about every
  // changed program; false when the user cancelled.
  bool QueryUnload();

  // RunControlsView.
  void SetEditingControlsEnabled(bool enable) override;
  void SetRunMenusEnabled(bool enable) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildToolbar();
  void ConnectCommands();
  void SetOpeners();
  void ShowSettingsForProbe(bool works);
  // Decides what is enabled from the run state and the probe's verdict.
  void UpdateEnabled();
  void CloseQubitView();
  // In the normal state the window, frame included, is never smaller than
  // its least size: a smaller one is put back at once.
  void KeepLeastOuterSize();

  Main0Options options_;
  Main0Actions actions_;
  Main0Hooks hooks_;
  ImageList images_;
  Toolbar* toolbar_ = nullptr;
  QMdiArea* area_ = nullptr;
  MIList* mi_list_ = nullptr;
  QMdiSubWindow* mi_list_frame_ = nullptr;
  std::unique_ptr<GetDirName> get_dir_name_;
  std::unique_ptr<SelectMI> select_mi_;
  bool editing_enabled_ = true;
  bool run_menus_enabled_ = true;
  bool back_enabled_ = true;
  bool animation_unavailable_ = false;
  bool exiting_ = false;
};

}  // namespace tarsel
