// DefaultPG: the program window. One per program slot, a child window of the
// main window: the toolbar `Toolbar1` of seven commands, the item list `PG`
// and below it the qubit panel.
//
// Sizes follow the window's outer measures in twips: Height() is the height of
// the sub-window that holds it (title bar and borders included) and the width
// is fixed at 2400 twips outside, 2280 inside. The list and the panel are laid
// out from the client area's height, whatever frame the workspace draws. The
// window knows its slot only through its Tag, the slot number as text.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "image_list.h"
#include "list_view.h"
#include "qubit_panel.h"
#include "run_views.h"
#include "toolbar.h"

class QMdiSubWindow;

namespace tarsel {

// Toolbar1's buttons by position.
enum ProgramButton {
  kClearButton = 1,
  kSaveButton,
  kUpdateButton,
  kRunButton,
  kStepButton,
  kBackButton,
  kRemoveButton,  // Stop while the program runs, Delete after a run
};

// ImageList1's pictures by index.
enum ProgramImage {
  kStepImage = 4,
  kRunImage = 5,
  kSaveImage = 6,
  kClearImage = 7,
  kRemoveImage = 8,
  kUpdateImage = 9,
  kCurrentStepImage = 10,
  kStopImage = 11,
  kBackImage = 15,
};

// Layout constants, twips.
constexpr int kProgramWindowWidth = 2400;
constexpr int kProgramWindowMinHeight = 3600;
constexpr int kProgramFrameWidth = 120;  // the left and right borders
// Title bar and borders of a window standing alone, and the frame the layout's
// constants are reckoned with.
constexpr int kProgramFrameHeight = 405;
constexpr int kProgramToolbarHeight = 420;
constexpr int kProgramRowHeight = 275;  // one row of the list, for the column fit
constexpr int kProgramMaxItems = 1000;

class DefaultPG : public QWidget, public ProgramView {
  Q_OBJECT

 public:
  // Form Load: the controls, the panel's control arrays, the first sizes.
  explicit DefaultPG(QWidget* parent = nullptr);
  ~DefaultPG() override;

  const std::string& Tag() const { return tag_; }
  // The slot: the Tag as a number (0 when it holds none).
  int Slot() const;

  // Outer measures, twips.
  int Height() const;
  void SetHeight(int twips);
  int ScaleWidth() const;

  ListView& PG() { return *list_; }
  Toolbar& Toolbar1() { return *toolbar_; }
  QubitPanel& Panel() { return *panel_; }

  // ProgramView: what the program files, the runner and reset drive.
  int ItemCount() const override;
  int ItemIcon(int index) const override;
  int ItemSmallIcon(int index) const override;
  void SetItemSmallIcon(int index, int icon) override;
  std::string ItemText(int index) const override;
  std::optional<std::string> ItemStoredName(int index) const override;
  void SetHeaderText(const std::string& text) override;
  void SetButtonEnabled(int button, bool enabled) override;
  void SetButtonImage(int button, int image, const std::string& tool_tip) override;
  void FitColumn() override;
  void DrawQubits() override;
  void ClearItems() override;
  void AppendItem(const std::string& text, int icon,
                  const std::optional<std::string>& stored_name) override;
  void SetCaption(const std::string& caption) override;
  void SetTag(const std::string& tag) override;
  void Show() override;
  bool IsVisible() const override;

  // Toolbar button 1: every item but the start item goes.
  void ClearProgram();
  // Removes the selected item unless it is the start item.
  void DeleteSelectedItem();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The sub-window of the workspace that holds this window (nullptr when the
  // window stands alone).
  QMdiSubWindow* HostFrame() const;
  // Resize: lays out for the current outer size, or arranges when the window
  // is minimised or maximised.
  void FollowSize();
  void BuildToolbar();
  void BuildList();
  void LayOut();
  // The outer height the layout's constants are reckoned from: the client
  // area's height with the frame they were made for, so that list and panel
  // end at the client area's bottom under any frame.
  int LayoutHeight() const;
  PanelMeasures Measures() const;
  void SetListHeight(int twips);
  // Inserts an item with the kind's icon as large and small icon; returns
  // its index.
  int InsertItem(int index, const QString& text, int icon);

  // Event handlers.
  void OnButtonClick(int button);
  void OnKeyDown(int& key_code, int shift);
  void OnDblClick();
  void OnStartDrag();
  void OnDragOver(QPoint point);
  void OnDragDrop(QPoint point, ListView* source);
  // The unload question; false when the close is cancelled.
  bool AcceptUnload();

  // Drag and drop within the list and from the micro-instruction list.
  void DropFromMicroList(const ListView& micro, int index);
  void MoveWithinList(int index);
  bool RefuseFullList();

  std::string tag_;
  std::unique_ptr<ImageList> images_;
  Toolbar* toolbar_ = nullptr;
  ListView* list_ = nullptr;
  std::unique_ptr<QubitPanel> panel_;
  bool arranging_ = false;
};

}  // namespace tarsel
