/*
 * Implements the micro-instruction list window: a toolbar of nine set and entry commands, the list
 * view Micro, and a one-line status bar, all laid out in twips inside its MDI frame. Load
 * registers the window as the list in use and watches its frame. It also runs the start-up once
 * while InitPending is set; Unload sets InitPending again and unregisters the window. Toolbar
 * clicks and Ctrl keys call the shared set and MI functions, and a drag start lets every open
 * program accept drops. The frame filter refuses Close until AllowClose is called and sizes the
 * frame on its first resize.
 */
#include "mi_list/mi_list.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <algorithm>

#include "dialogs/set_qubits.h"
#include "keys.h"
#include "mi_file.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "pictures.h"
#include "quoted_text.h"
#include "tarsel_core.h"
#include "twips.h"
#include "window_openers.h"

namespace tarsel {
namespace {

// These are the window width at first resize, the height of the toolbar strip and the edge of each
// square button, all in twips.
constexpr int kFirstWidth = 3510;
constexpr int kToolbarHeight = 420;
constexpr int kButtonSize = 345;

struct ListButton {
  int image;
  const char* tool_tip;
};
// A button's place in this array, counting from 1, is the number ButtonClick switches on, and
// image is an index into images_.
constexpr ListButton kButtons[] = {{10, "Open MI set"},
                                   {3, "Save MI set"},
                                   {11, "Copy MI Set"},
                                   {12, "Set number of qubits"},
                                   {2, "New MI"},
                                   {4, "Copy MI"},
                                   {9, "Sort MI"},
                                   {6, "Delete MI"},
                                   {20, "Add Quantum Program (QP)"}};

// Keys the list handles itself with Ctrl alone (they win over the main
// window's shortcuts while the list has the focus).
bool IsListCtrlKey(int key_code) {
  // Codes are upper-case letters, so Ctrl+D, Ctrl+C, Ctrl+S and Ctrl+N are the keys that qualify.
  return key_code == 'D' || key_code == 'C' || key_code == 'S' || key_code == 'N';
}

}  // namespace

MIList::MIList(QWidget* parent)
    : QWidget(parent),
      images_(MicroInstructionPictures()),
      set_qubits_(std::make_unique<SetQubits>()) {
  setObjectName(QStringLiteral("MIList"));
  setWindowTitle(QStringLiteral("Micro Instructions"));
  setWindowIcon(QIcon(DrawPicture(Picture::MiLetters)));
  setAccessibleName(QStringLiteral("Micro Instructions"));
  toolbar_ = new Toolbar(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setAccessibleName(QStringLiteral("MI toolbar"));
  BuildToolbar();
  micro_ = new ListView(this);
  micro_->setObjectName(QStringLiteral("Micro"));
  micro_->setAccessibleName(QStringLiteral("Micro instructions of the set"));
  micro_->SetImageList(&images_);
  micro_->setHeaderHidden(true);
  // The filter lets the list claim its keys before the main window's shortcuts take them; see
  // eventFilter.
  micro_->installEventFilter(this);
  status_ = new StatusBar(this);
  status_->setObjectName(QStringLiteral("StatusBar1"));
  status_->setAccessibleName(QStringLiteral("Description"));
  status_->setSizeGripEnabled(false);
  connect(micro_, &ListView::ItemClick, this, &MIList::MicroItemClick);
  connect(micro_, &ListView::DblClick, this, [] { OpenSelectedMI(); });
  connect(micro_, &ListView::KeyDown, this, &MIList::MicroKeyDown);
  connect(micro_, &ListView::OLEStartDrag, this, &MIList::MicroStartDrag);
}

MIList::~MIList() {
  // The registration is cleared only while it still points at this window, so a newer list stays
  // registered.
  if (MIListWindow() == this)
    SetMIListWindow(nullptr);
}

void MIList::BuildToolbar() {
  toolbar_->SetImageList(&images_);
  for (const ListButton& button_info : kButtons) {
    const int index =
        toolbar_->AddButton(ButtonStyle::Button, button_info.image, button_info.tool_tip);
    QAction* action = toolbar_->Action(index);
    action->setObjectName(QStringLiteral("Toolbar1_%1").arg(index));
    if (QWidget* button = toolbar_->widgetForAction(action))
      button->setAccessibleName(QString::fromLatin1(button_info.tool_tip));
  }
  // Nine buttons of 635 twips do not fit the list's 3510 twips and a Qt
  // toolbar does not wrap: narrower buttons keep every command in view.
  toolbar_->SetButtonSizeTwips(kButtonSize, kButtonSize);
  connect(toolbar_, &Toolbar::ButtonClick, this, &MIList::ButtonClick);
}

void MIList::Load() {
  first_resize_ = true;
  SetMIListWindow(this);
  // frame_watched_ keeps a repeated Load from installing the frame filter a second time.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && !frame_watched_) {
    frame->installEventFilter(this);
    frame_watched_ = true;
  }
  TarselCore& core = Core();
  if (core.InitPending != kFalse) {
    // InitPending is cleared before the start-up is called, so the start-up runs once per Load
    // cycle.
    core.InitPending = kFalse;
    if (init_application)
      init_application();
  }
}

void MIList::Unload() {
  // Setting InitPending again makes the next list's Load run the start-up anew.
  Core().InitPending = kTrue;
  if (MIListWindow() == this)
    SetMIListWindow(nullptr);
}

void MIList::ButtonClick(int button) {
  switch (button) {
    case 1:
      OpenMISet();
      break;
    case 2:
      SaveAllMIFiles();
      break;
    case 3:
      CopyMISet();
      break;
    case 4:
      set_qubits_->Choose();
      break;
    case 5:
      NewMI();
      break;
    case 6:
      CopyMI();
      break;
    case 7:
      // Button 7, "Sort MI", works by rebuilding the list through RefreshMIList.
      RefreshMIList();
      break;
    case 8:
      DeleteMI();
      break;
    case 9:
      AddProgramCallMI();
      break;
    default:
      break;
  }
}

void MIList::MicroKeyDown(int& key_code, int shift) {
  // Delete is handled with any modifiers. The other keys count only with Ctrl alone, and each
  // handled key is zeroed so Micro does nothing more with it.
  if (key_code == key::kDelete) {
    key_code = 0;
    DeleteMI();
    return;
  }
  if (shift != kCtrlMask || !IsListCtrlKey(key_code))
    return;
  const int pressed = key_code;
  key_code = 0;
  switch (pressed) {
    case 'D':
      DeleteMI();
      break;
    case 'C':
      CopyMI();
      break;
    case 'S':
      SaveAllMIFiles();
      break;
    case 'N':
      NewMI();
      break;
    default:
      break;
  }
}

void MIList::MicroItemClick(int index) {
  // Item 1 is the breakpoint entry, which has no slot in the set.
  if (index == 1) {
    status_->SetText(QStringLiteral("Breakpoint"));
    return;
  }
  // SlotOfKey gives 0 for a key not in the set; the status text then stays as it was.
  const int k = SlotOfKey(micro_->Key(index).toStdString());
  // The description comes from the set's file, at any length: the one-line
  // panel shows a bounded part of it, as messages do.
  if (k != 0)
    status_->SetText(QString::fromStdString(QuotedText(Core().MITable(k).About)));
}

void MIList::MicroStartDrag() {
  const auto& accept = Openers().accept_program_drops;
  if (!accept)
    return;
  // Each program slot that has a file is offered the drop, whether or not it is the active one.
  for (int p = 1; p <= kProgramSlots; ++p) {
    if (!Core().ProgramFiles(p).empty())
      accept(p);
  }
}

bool MIList::eventFilter(QObject* watched, QEvent* event) {
  // Accepting the ShortcutOverride makes Qt deliver these keys to Micro as key presses instead of
  // firing the main window's shortcuts. The false return still lets the event go on.
  if (watched == micro_ && event->type() == QEvent::ShortcutOverride) {
    auto* key_event = static_cast<QKeyEvent*>(event);
    const int code = KeyCodeOf(*key_event);
    if (code == key::kDelete || (ShiftOf(*key_event) == kCtrlMask && IsListCtrlKey(code)))
      event->accept();
    return false;
  }
  auto* frame = qobject_cast<QMdiSubWindow*>(watched);
  if (frame == nullptr)
    return false;
  // The frame's Close is swallowed until AllowClose, which is why the user cannot close the list.
  if (event->type() == QEvent::Close && !closing_allowed_) {
    event->ignore();
    return true;
  }
  if (event->type() == QEvent::Resize)
    ResizeWindow(*frame);
  return false;
}

void MIList::ResizeWindow(QMdiSubWindow& frame) {
  if (first_resize_) {
    first_resize_ = false;
    // The main window's inner height is used when it is given; otherwise the frame keeps its own
    // height. Only the width changes to kFirstWidth.
    const int height = main_inner_height ? main_inner_height() : twips::GeometryOf(frame).height;
    frame.resize(twips::ToPixels(kFirstWidth), twips::ToPixels(height));
  }
}

void MIList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (frame == nullptr || frame->isMinimized())
    return;
  // The list's place follows the outer size of the window; the toolbar takes
  // the top 420 twips and the status bar what is left below the list.
  const twips::Geometry outer = twips::GeometryOf(*frame);
  const int width = twips::ToTwips(this->width());
  // The list height is the outer height less 1185 twips, never below 0. For an outer height of
  // 6000, the list is 4815 high and the status bar starts at 420 + 4815 = 5235.
  const int list_height = std::max(outer.height - 1185, 0);
  twips::SetGeometry(*toolbar_, {0, 0, width, kToolbarHeight});
  twips::SetGeometry(*micro_, {-30, kToolbarHeight, outer.width - 80, list_height});
  const int status_top = kToolbarHeight + list_height;
  // The status bar fills from status_top to the bottom of the client, never with a negative
  // height.
  twips::SetGeometry(
      *status_, {0, status_top, width, std::max(twips::ToTwips(this->height()) - status_top, 0)});
}

void MIList::ClearItems() {
  micro_->Clear();
}

void MIList::AddItem(const std::string& key, const std::string& text, int icon) {
  micro_->Add(0, QString::fromStdString(key), QString::fromStdString(text), icon, icon);
}

void MIList::RemoveItem(const std::string& key) {
  micro_->Remove(micro_->FindKey(QString::fromStdString(key)));
}

void MIList::SetItemText(const std::string& key, const std::string& text) {
  micro_->SetText(micro_->FindKey(QString::fromStdString(key)), QString::fromStdString(text));
}

int MIList::ItemCount() const {
  return micro_->Count();
}

std::string MIList::ItemKey(int index) const {
  return micro_->Key(index).toStdString();
}

std::string MIList::ItemText(int index) const {
  return micro_->Text(index).toStdString();
}

int MIList::SelectedIndex() const {
  return micro_->SelectedIndex();
}

void MIList::SetSelectedIndex(int index) {
  micro_->SetSelectedIndex(index);
}

void MIList::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void MIList::SetStatusText(const std::string& text) {
  status_->SetText(QString::fromStdString(text));
}

}  // namespace tarsel
