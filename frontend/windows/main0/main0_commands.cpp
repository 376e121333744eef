// The handlers of the main window's menus and toolbar, grouped by menu.
#include <QMdiSubWindow>

#include "common_dialog1.h"
#include "dialogs/frm_about.h"
#include "dialogs/shell_open.h"
#include "main0/main0.h"
#include "mi_list/mi_list.h"
#include "mi_messages.h"
#include "mi_sets.h"
#include "paths.h"
#include "program_files.h"
#include "program_messages.h"
#include "stored_paths.h"
#include "tarsel_core.h"
#include "twips.h"
#include "winfs.h"

namespace tarsel {

std::string GraphicsUnavailableMessage(GraphicsVerdict cause) {
  const char* why_and_what_to_do =
      cause == GraphicsVerdict::kNoDisplay
          ? "OpenGL needs a display, and Tarsel runs without one.\r"
            "Start Tarsel on a display, or under xvfb-run -a, and try again.\r"
          : "This display offers no working OpenGL 2.1 context.\r"
            "Install an OpenGL driver (libgl1-mesa-dri), check QT_XCB_GL_INTEGRATION "
            "and try again.\r";
  return std::string("Unable to start OpenGL.\r") + why_and_what_to_do +
         "See README.md for more details.\r"
         "Visualisation disabled.";
}

void Main0::ConnectCommands() {
  const Main0Actions& a = actions_;
  connect(a.MenuNew, &QAction::triggered, this, &Main0::MenuNew_Click);
  connect(a.MenuOpen, &QAction::triggered, this, &Main0::MenuOpen_Click);
  connect(a.MenuSave, &QAction::triggered, this, &Main0::MenuSave_Click);
  connect(a.MenuExit, &QAction::triggered, this, &Main0::MenuExit_Click);
  connect(a.NewMISet, &QAction::triggered, this, [] { NewMISet(); });
  connect(a.MenuFiles, &QAction::triggered, this, &Main0::MenuFiles_Click);
  connect(a.MenuShowQubits, &QAction::triggered, this, &Main0::MenuShowQubits_Click);
  for (int i = 0; i < 4; ++i)
    connect(a.MenuSize[i], &QAction::triggered, this, [this, i] { MenuSize_Click(i); });
  for (int i = 0; i < 3; ++i)
    connect(a.MenuSteps[i], &QAction::triggered, this, [this, i] { MenuSteps_Click(i); });
  connect(a.MenuRun, &QAction::triggered, this, &Main0::MenuRun_Click);
  connect(a.MenuStep, &QAction::triggered, this, &Main0::MenuStep_Click);
  connect(a.MenuBack, &QAction::triggered, this, &Main0::MenuBack_Click);
  connect(a.MenuReset, &QAction::triggered, this, &Main0::MenuReset_Click);
  connect(a.MenuSaveP, &QAction::triggered, this, &Main0::MenuSaveP_Click);
  connect(a.MenuRename, &QAction::triggered, this, &Main0::MenuRename_Click);
  connect(a.MenuArrange, &QAction::triggered, this, &Main0::MenuArrange_Click);
  connect(a.MenuShow, &QAction::triggered, this, &Main0::MenuShow_Click);
  connect(a.MenuHelp2, &QAction::triggered, this, &Main0::MenuHelp2_Click);
  connect(a.MenuAbout, &QAction::triggered, this, &Main0::MenuAbout_Click);
}

// File menu.

void Main0::MenuNew_Click() {
  if (hooks_.new_program)
    hooks_.new_program();
}

void Main0::MenuOpen_Click() {
  if (hooks_.open_program)
    hooks_.open_program();
}

void Main0::MenuSave_Click() {
  if (hooks_.save_all)
    hooks_.save_all();
}

// Ends the application at once: no question, no reset, no child's close.
// A run waiting in an event pass is ended first, so that it makes no further
// engine call on its way out.
void Main0::MenuExit_Click() {
  exiting_ = true;
  if (hooks_.abandon_run)
    hooks_.abandon_run();
  options_.quit();
}

// Settings menu. A checkable action has toggled its tick already when its
// handler runs.

void Main0::MenuFiles_Click() {
  Core().NoOutputFiles = actions_.MenuFiles->isChecked() ? 0 : 1;
}

void Main0::MenuShowQubits_Click() {
  QAction* item = actions_.MenuShowQubits;
  const GraphicsVerdict verdict = options_.probe();
  if (verdict != GraphicsVerdict::kWorks) {
    item->setChecked(!item->isChecked());  // the tick does not change
    MsgBox(GraphicsUnavailableMessage(verdict), MsgButtons::OkOnly, MsgIcon::Information);
    animation_unavailable_ = true;
    UpdateEnabled();
    return;
  }
  if (item->isChecked()) {
    Core().AnimateQubits = 1;
    MenuSteps_Click(1);
  } else {
    Core().AnimateQubits = 0;
    MenuSteps_Click(0);
    CloseQubitView();
  }
}

void Main0::MenuSize_Click(int index) {
  TarselCore& core = Core();
  if (index != core.QubitSizeIndex) {
    CloseQubitView();
    actions_.MenuSize[static_cast<size_t>(core.QubitSizeIndex)]->setChecked(false);
    core.QubitSizeIndex = static_cast<int16_t>(index);
  }
  actions_.MenuSize[static_cast<size_t>(index)]->setChecked(true);
}

void Main0::MenuSteps_Click(int index) {
  TarselCore& core = Core();
  actions_.MenuSteps[static_cast<size_t>(core.ShowSteps)]->setChecked(false);
  core.ShowSteps = index;
  actions_.MenuSteps[static_cast<size_t>(index)]->setChecked(true);
}

// Tools menu: each acts on the active program, and does nothing when the
// active child is not a program window.

void Main0::MenuRun_Click() {
  if (const int p = ActiveProgram(); p != 0 && hooks_.run_program)
    hooks_.run_program(p, 0);
}

void Main0::MenuStep_Click() {
  if (const int p = ActiveProgram(); p != 0 && hooks_.run_program)
    hooks_.run_program(p, 1);
}

void Main0::MenuBack_Click() {
  if (hooks_.step_back)
    hooks_.step_back(Core().RunningProgram);
}

void Main0::MenuReset_Click() {
  if (const int p = ActiveProgram(); p != 0 && hooks_.reset_program)
    hooks_.reset_program(p);
}

void Main0::MenuSaveP_Click() {
  if (const int p = ActiveProgram(); p != 0 && hooks_.save_program)
    hooks_.save_program(p);
}

// Save program as. Nothing is written before the chosen name is known to be
// free: creating the file empty first would wipe another open program's file.
void Main0::MenuRename_Click() {
  const int p = ActiveProgram();
  if (p == 0 || !hooks_.save_program)
    return;
  TarselCore& core = Core();
  CommonDialog& dialog = CommonDialog1();
  dialog.DialogTitle = messages::kSaveProgramTitle;
  dialog.InitDir = DirectoryOf(core.ProgramFiles(p));
  dialog.FileName = "";
  dialog.Flags = kOfnOverwritePrompt | kOfnHideReadOnly;
  dialog.ShowSave();
  const std::string chosen = dialog.FileName;
  if (chosen.empty())
    return;
  dialog.InitDir = DirectoryOf(chosen);
  if (RefusedProgramSaveName(chosen) || !EnsureDirectory(DirectoryOf(chosen)))
    return;
  const std::string name = StoredProgramPath(chosen);
  bool onto_itself = false;
  for (int q = 1; q <= kProgramSlots; ++q) {
    if (core.ProgramFiles(q).empty() || !SameProgramFile(core.ProgramFiles(q), name))
      continue;
    if (q != p) {
      MsgBox(mi_messages::ProgramAlreadyOpened().text + "\rCannot save to an open program",
             MsgButtons::OkOnly, MsgIcon::Exclamation);
      return;
    }
    onto_itself = true;
  }
  const std::string previous = core.ProgramFiles(p);
  core.ProgramFiles(p) = name;
  const int saved = hooks_.save_program(p);
  core.ProgramFiles(p) = previous;
  fs::SetCurrentDirectory(core.DataRoot);
  if (saved != 0)
    return;  // the save reported its failure; the program stays changed
  core.ProgramChanged(p) = kFalse;
  if (hooks_.set_program_caption)
    hooks_.set_program_caption(p, StripExtension(GetFileName(previous)));
  if (!onto_itself && hooks_.open_quantum_program)
    hooks_.open_quantum_program(name);
}

// Window menu.

void Main0::MenuArrange_Click() {
  ArrangeWindows();
}

void Main0::MenuShow_Click() {
  if (mi_list_frame_ == nullptr)
    return;
  if (mi_list_frame_->isMinimized())
    mi_list_frame_->showNormal();
  mi_list_frame_->resize(twips::ToPixels(kListDockWidth), twips::ToPixels(InnerHeight()));
  mi_list_frame_->show();
  mi_list_frame_->raise();
  area_->setActiveSubWindow(mi_list_frame_);
}

// Help menu.

void Main0::MenuHelp2_Click() {
  const std::string help = options_.data_root + "help.htm";
  if (fs::FileExists(help))
    ShellOpen(help, "", "");
  else
    MsgBox(messages::HelpFileMissing(help), MsgButtons::OkOnly, MsgIcon::Information);
}

void Main0::MenuAbout_Click() {
  ShowAbout(this);
}

}  // namespace tarsel
