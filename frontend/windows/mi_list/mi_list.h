// MIList: the micro-instruction list window, docked at the left of the main
// window. Its list `Micro` holds the breakpoint entry and every entry of the
// open set; its toolbar and keys are the commands on sets and entries; it is
// the drag source from which program windows are filled. The user cannot
// close it.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "image_list.h"
#include "list_view.h"
#include "mi_list_view.h"
#include "status_bar.h"
#include "toolbar.h"

class QMdiSubWindow;

namespace tarsel {

class SetQubits;

class MIList : public QWidget, public MIListView {
  Q_OBJECT

 public:
  explicit MIList(QWidget* parent = nullptr);
  ~MIList() override;

  ListView* Micro() const { return micro_; }
  Toolbar* Toolbar1() const { return toolbar_; }
  StatusBar* StatusBar1() const { return status_; }

  // What the main window gives the list window: the start-up that its first
  // load runs, and the main window's inner height (twips) for its first
  // resize.
  std::function<void()> init_application;
  std::function<int()> main_inner_height;

  // Load: registers the window and, while InitPending, runs the start-up.
  void Load();
  // Unload (only when the application ends).
  void Unload();
  // The window may close from now on (the application ends).
  void AllowClose() { closing_allowed_ = true; }

  // The command of toolbar button `button` (1 .. 9).
  void ButtonClick(int button);
  // KeyDown of `Micro`; a handled key is set to 0.
  void MicroKeyDown(int& key_code, int shift);
  void MicroItemClick(int index);
  void MicroStartDrag();

  // MIListView.
  void ClearItems() override;
  void AddItem(const std::string& key, const std::string& text, int icon) override;
  void RemoveItem(const std::string& key) override;
  void SetItemText(const std::string& key, const std::string& text) override;
  int ItemCount() const override;
  std::string ItemKey(int index) const override;
  std::string ItemText(int index) const override;
  int SelectedIndex() const override;
  void SetSelectedIndex(int index) override;
  void SetCaption(const std::string& caption) override;
  void SetStatusText(const std::string& text) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildToolbar();
  void ResizeWindow(QMdiSubWindow& frame);

  ImageList images_;
  Toolbar* toolbar_;
  ListView* micro_;
  StatusBar* status_;
  std::unique_ptr<SetQubits> set_qubits_;
  bool first_resize_ = true;
  bool closing_allowed_ = false;
  bool frame_watched_ = false;
};

}  // namespace tarsel
