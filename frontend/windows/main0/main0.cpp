/*
 * Main window of the application. The constructor fills in missing options, builds menus, toolbar
 * and workspace, and registers itself in Views(). Load creates the micro-instruction list window,
 * which calls back into InitApplication to set the core's start values and open an MI set.
 * ActiveProgram, ArrangeWindows and the close path reach program windows only through hooks_. The
 * run state arrives through SetEditingControlsEnabled and SetRunMenusEnabled, which store flags
 * that UpdateEnabled applies to menus, toolbar and list window.
 */
#include "main0/main0.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "common_dialog1.h"
#include "graphics_probe.h"
#include "mi_list/mi_list.h"
#include "mi_sets.h"
#include "pictures.h"
#include "program/close_question.h"
#include "tarsel_core.h"
#include "twips.h"
#include "viewport_renderer.h"
#include "win32.h"
#include "window_openers.h"
#include "winfs.h"

namespace tarsel {
namespace {

constexpr int kInnerWidth = 9480;
constexpr int kInnerHeight = 5715;
constexpr int kLeastWidth = 8520;
constexpr int kLeastHeight = 6420;
constexpr int kButtonWidth = 635;
constexpr int kButtonHeight = 582;

// The executable's directory with a trailing slash, used as the data root when none is given.
std::string ExecutableDirectory() {
  return QCoreApplication::applicationDirPath().toStdString() + "/";
}

}  // namespace

// Only major version 6 gets 240 twips; any other value, such as 10, gives 0.
int BorderAllowanceFor(int major_version) {
  return major_version == 6 ? 240 : 0;
}

int WindowsBorderAllowance() {
  return BorderAllowanceFor(win32::WindowsMajorVersion());
}

Main0::Main0(Main0Options options)
    : options_(std::move(options)),
      images_(FileCommandPictures()),
      get_dir_name_(std::make_unique<GetDirName>()),
      select_mi_(std::make_unique<SelectMI>()) {
  setObjectName(QStringLiteral("Main0"));
  setAccessibleName(QStringLiteral("Tarsel"));
  setWindowIcon(ApplicationIcon());
  if (options_.data_root.empty())
    options_.data_root = ExecutableDirectory();
  if (!options_.probe)
    // A view whose drawing has failed once stays unavailable for the session:
    // the display's OpenGL did not work for it.
    options_.probe = [] {
      return ViewportsFailed() ? GraphicsVerdict::kNoOpenGL21 : ProbeGraphics();
    };
  if (!options_.quit)
    options_.quit = [] { QCoreApplication::exit(0); };
  // The menus are built before the toolbar, whose buttons take their actions from actions_.
  actions_ = BuildMain0Menus(*this);
  BuildToolbar();
  area_ = new QMdiArea(this);
  area_->setObjectName(QStringLiteral("MDIClient"));
  area_->setAccessibleName(QStringLiteral("Workspace"));
  area_->setBackground(palette().brush(QPalette::Dark));
  setCentralWidget(area_);
  // The inner area is first 9480 x 5715 twips; below 8520 x 6420 twips
  // outside the window does not shrink in the normal state.
  resize(twips::ToPixels(kInnerWidth), twips::ToPixels(kInnerHeight) +
                                           menuBar()->sizeHint().height() +
                                           toolbar_->sizeHint().height());
  // Applied now and again on every resize, because the frame size it subtracts is only known once
  // the window is shown.
  KeepLeastOuterSize();
  ConnectCommands();
  // Registers this window as the run-controls view and as the arranger; the destructor clears both
  // only while they still point here.
  Views().controls = this;
  Views().arrange_windows = [this] { ArrangeWindows(); };
}

Main0::~Main0() {
  if (Views().controls == this) {
    Views().controls = nullptr;
    Views().arrange_windows = nullptr;
  }
  // The openers are reset as a whole, so none of the ones set in SetOpeners keeps a pointer to
  // this window after it is gone.
  Openers() = WindowOpeners{};
}

void Main0::BuildToolbar() {
  toolbar_ = new Toolbar(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setAccessibleName(QStringLiteral("Main toolbar"));
  toolbar_->SetImageList(&images_);
  // This leading separator comes first, so the naming loop below starts at index 2.
  toolbar_->AddButton(ButtonStyle::Separator);
  toolbar_->AddButton(actions_.MenuNew, 1, QStringLiteral("New"));
  toolbar_->AddButton(actions_.MenuOpen, 2, QStringLiteral("Open"));
  toolbar_->AddButton(actions_.MenuSave, 3, QStringLiteral("Save all"));
  toolbar_->AddButton(actions_.NewMISet, 4, QStringLiteral("New MI set"));
  for (int i = 2; i <= toolbar_->Count(); ++i) {
    // Each button's accessible name is taken from its tooltip; an action with no button widget is
    // skipped.
    if (QWidget* button = toolbar_->widgetForAction(toolbar_->Action(i)))
      button->setAccessibleName(toolbar_->ToolTip(i));
  }
  toolbar_->SetButtonSizeTwips(kButtonWidth, kButtonHeight);
  addToolBar(Qt::TopToolBarArea, toolbar_);
}

int Main0::InnerWidth() const {
  return twips::ToTwips(area_->viewport()->width());
}

int Main0::InnerHeight() const {
  return twips::ToTwips(area_->viewport()->height());
}

// Resets the core flags, then creates the list window only on the first call; later calls show and
// load the same window again.
void Main0::Load() {
  TarselCore& core = Core();
  core.ActivatingEditors = kFalse;
  core.ClipText.assign(1, '0');
  core.InitPending = kTrue;
  SetOpeners();
  if (mi_list_ == nullptr) {
    mi_list_ = new MIList();
    // The list window gets callbacks instead of a pointer to this window.
    mi_list_->init_application = [this] { InitApplication(); };
    mi_list_->main_inner_height = [this] { return InnerHeight(); };
    // The list frame has a title, system menu and minimise button, but no maximise button.
    mi_list_frame_ =
        area_->addSubWindow(mi_list_, Qt::SubWindow | Qt::WindowTitleHint |
                                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    mi_list_frame_->setObjectName(QStringLiteral("MIListFrame"));
    mi_list_frame_->setWindowIcon(mi_list_->windowIcon());
  }
  show();
  mi_list_frame_->show();
  mi_list_->Load();
}

void Main0::SetOpeners() {
  WindowOpeners& openers = Openers();
  openers.select_set = [this] { select_mi_->Choose(); };
  openers.ask_set_name = [this](const std::string& caption) { return get_dir_name_->Ask(caption); };
  openers.close_qubit_view = [this] { CloseQubitView(); };
}

void Main0::InitApplication() {
  TarselCore& core = Core();
  // Display order of the field parameters: positions 3, 7 and 11 hold 9, 10 and 11, so grid row 4
  // in the editor shows parameter 9.
  static constexpr int16_t kColumnOrder[] = {0, 1, 2, 9, 3, 4, 5, 10, 6, 7, 8, 11};
  for (int c = 0; c < kFieldParameters; ++c)
    core.FieldColumnOrder(c) = kColumnOrder[c];
  core.ShowSteps = 0;
  actions_.MenuShowQubits->setVisible(true);
  // The probe runs here once; only the verdict kWorks reveals the size and step settings.
  ShowSettingsForProbe(options_.probe() == GraphicsVerdict::kWorks);
  core.DataRoot = options_.data_root;
  CommonDialog1().InitDir = core.DataRoot;
  core.EngineStepMode = 0;
  core.RunningProgram = -1;
  core.AppClosing = kFalse;
  core.NoOutputFiles = 1;
  core.AnimateQubits = 0;
  setWindowTitle(QStringLiteral("Tarsel"));
  // Every MI slot and program slot is emptied before the set is opened.
  for (int k = 1; k <= kMaxMI; ++k)
    core.MITable(k).Used = kFalse;
  for (int p = 1; p <= kProgramSlots; ++p)
    core.ProgramFiles(p).clear();
  mi_list_frame_->show();
  ArrangeWindows();
  OpenMISet();
}

// If the view cannot work, the sizes are zeroed and the size and step items stay hidden as built.
// Otherwise they appear with sizes of 750, 1500, 2250 and 3000 twips, and index 1 (1500) matches
// the Normal item ticked when the menus were built.
void Main0::ShowSettingsForProbe(bool works) {
  TarselCore& core = Core();
  if (!works) {
    core.QubitSizeIndex = 0;
    core.QubitSizeTwips.Fill(0);
    return;
  }
  actions_.MenuNiks1->setVisible(true);
  actions_.MenuNiks3->setVisible(true);
  for (QAction* size : actions_.MenuSize)
    size->setVisible(true);
  for (QAction* steps : actions_.MenuSteps)
    steps->setVisible(true);
  for (int i = 0; i < 4; ++i)
    core.QubitSizeTwips(i) = static_cast<int16_t>(750 * (i + 1));
  core.QubitSizeIndex = 1;
}

// Compares the active child with each slot's window from the hook and returns the first matching
// slot; it is 0 when the hook is empty.
int Main0::ActiveProgram() const {
  QMdiSubWindow* active = area_->activeSubWindow();
  if (active == nullptr || !hooks_.program_window)
    return 0;
  for (int p = 1; p <= kProgramSlots; ++p) {
    if (hooks_.program_window(p) == active)
      return p;
  }
  return 0;
}

// Editing controls follow editing_enabled_, while Tools and Help follow run_menus_enabled_. Back
// is set after the loop over the Tools items, so its own flag overrides that loop.
void Main0::UpdateEnabled() {
  const bool editing = editing_enabled_;
  for (QMenu* menu : {actions_.MenuFile, actions_.MenuSettings, actions_.MenuWindow})
    menu->menuAction()->setEnabled(editing);
  for (QAction* action : actions_.MenuFile->actions())
    action->setEnabled(editing);
  for (QAction* action : actions_.MenuWindow->actions())
    action->setEnabled(editing);
  actions_.MenuFiles->setEnabled(editing);
  // Animate qubits also needs animation_unavailable_ to be false.
  actions_.MenuShowQubits->setEnabled(editing && !animation_unavailable_);
  for (QAction* size : actions_.MenuSize)
    size->setEnabled(editing);
  for (QAction* steps : actions_.MenuSteps)
    steps->setEnabled(editing);
  actions_.NewMISet->setEnabled(editing);
  toolbar_->setEnabled(editing);
  if (mi_list_frame_ != nullptr)
    mi_list_frame_->setEnabled(editing);

  actions_.MenuProject->menuAction()->setEnabled(run_menus_enabled_);
  for (QAction* action : actions_.MenuProject->actions())
    action->setEnabled(run_menus_enabled_);
  actions_.MenuBack->setEnabled(back_enabled_);
  actions_.MenuHelp->menuAction()->setEnabled(run_menus_enabled_);
  for (QAction* action : actions_.MenuHelp->actions())
    action->setEnabled(run_menus_enabled_);
}

void Main0::SetEditingControlsEnabled(bool enable) {
  editing_enabled_ = enable;
  UpdateEnabled();
}

void Main0::SetRunMenusEnabled(bool enable) {
  run_menus_enabled_ = enable;
  // Back is enabled exactly when the run menus are not.
  back_enabled_ = !enable;
  UpdateEnabled();
}

void Main0::CloseQubitView() {
  if (hooks_.close_qubit_view)
    hooks_.close_qubit_view();
}

// Collects the visible windows of slots with a file, in slot order, so that spots[i] belongs to
// windows[i]. The list frame is then docked at the left at full inner height before the program
// windows are placed.
void Main0::ArrangeWindows() {
  std::vector<QMdiSubWindow*> windows;
  std::vector<bool> minimised;
  // Without the hook no program window is collected, and only the list frame is placed.
  for (int p = 1; p <= kProgramSlots && hooks_.program_window; ++p) {
    QMdiSubWindow* window = Core().ProgramFiles(p).empty() ? nullptr : hooks_.program_window(p);
    if (window != nullptr && window->isVisible()) {
      windows.push_back(window);
      minimised.push_back(window->isMinimized());
    }
  }
  const int sh = InnerHeight();
  const std::vector<WindowSpot> spots = ArrangeSpots(InnerWidth(), sh, minimised);
  if (mi_list_frame_ != nullptr) {
    // Brought back to the normal state before its geometry is set.
    mi_list_frame_->showNormal();
    twips::SetGeometry(*mi_list_frame_, {0, 0, kListDockWidth, sh});
  }
  for (size_t i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* window = windows[i];
    const WindowSpot& spot = spots[i];
    if (spot.minimised) {
      win32::WindowPlacement placement;
      placement.length = 44;
      win32::GetWindowPlacement(window, &placement);
      // Sets only the minimised position, and shows the window minimised at the spot's pixel
      // position.
      placement.flags = win32::kWpfSetMinPosition;
      placement.showCmd = win32::kSwShowMinimized;
      placement.ptMinPositionX = spot.min_x;
      placement.ptMinPositionY = spot.min_y;
      win32::SetWindowPlacement(window, placement);
    } else if (!window->isMaximized()) {
      // A maximised window keeps the whole workspace; it takes its tile
      // again when it is restored.
      window->setGeometry(twips::ToPixels(spot.left), twips::ToPixels(spot.top), window->width(),
                          twips::ToPixels(spot.height));
    }
  }
}

// After the base handling, the least outer size is checked again.
void Main0::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  KeepLeastOuterSize();
}

void Main0::KeepLeastOuterSize() {
  // Minimised, maximised and full-screen windows keep their size.
  if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0)
    return;
  // The least size counts the frame, which the window system adds outside;
  // it is known once the window is shown.
  const QSize frame = frameGeometry().size() - size();
  // The least outer size converted to pixels, less the frame, gives the least size of the window
  // itself.
  const QSize least(twips::ToPixels(kLeastWidth) - frame.width(),
                    twips::ToPixels(kLeastHeight) - frame.height());
  if (minimumSize() != least)
    setMinimumSize(least);
  // Only a dimension below the least grows; the other one stays as it is.
  const QSize kept = size().expandedTo(least);
  if (kept != size())
    resize(kept);
}

// AppClosing is raised before the questions and lowered again only on a cancel. With no open
// programs the answer is yes at once, without questions.
bool Main0::QueryUnload() {
  TarselCore& core = Core();
  if (core.RunningProgram > 0 && hooks_.reset_program)
    hooks_.reset_program(core.RunningProgram);
  core.AppClosing = kTrue;
  if (core.OpenProgramCount <= 0)
    return true;
  for (int p = 1; p <= kProgramSlots; ++p) {
    // Only slots that have a file and unsaved changes are asked about, in slot order.
    if (core.ProgramFiles(p).empty() || core.ProgramChanged(p) == kFalse)
      continue;
    // Cancel, or a Yes whose save did not happen, keeps the application
    // open: nothing has been closed or freed yet, so every program stays as
    // it was (a program answered Yes before has been saved). A run that was
    // reset above stays reset.
    if (!MayCloseAfterSaveQuestion(p, hooks_.save_program)) {
      core.AppClosing = kFalse;
      return false;
    }
  }
  return true;
}

// exiting_ skips the question. Once closing goes ahead, the list window and the directory dialog
// are allowed to close, and then every child window is closed.
void Main0::closeEvent(QCloseEvent* event) {
  if (!exiting_ && !QueryUnload()) {
    event->ignore();
    return;
  }
  if (mi_list_ != nullptr) {
    mi_list_->AllowClose();
    mi_list_->Unload();
  }
  get_dir_name_->AllowClose();
  area_->closeAllSubWindows();
  event->accept();
}

}  // namespace tarsel
