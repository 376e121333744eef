/*
 * Fills the hook tables through which the main window, the micro-instruction list, the editors,
 * the program windows and the qubit view call one another. ConnectWindows runs its steps in a
 * fixed order: the editor template, the main window's command hooks, the list's openers, the
 * editor hooks, the program window hooks and last the qubit view hooks. Most hooks are lambdas
 * that forward to free functions. Those that need the main window capture it by reference, so
 * main0 must outlive every hook that holds it.
 */
#include "main0/window_wiring.h"

#include <QMdiSubWindow>
#include <string>

#include "editor/default_mi.h"
#include "editor/editor_hooks.h"
#include "editor/editor_windows.h"
#include "main0/fixed_sub_window.h"
#include "main0/main0.h"
#include "mi_list/mi_list.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "program/default_pg.h"
#include "program/program_windows.h"
#include "program_files.h"
#include "qubit_view.h"
#include "qubit_view_animation.h"
#include "run_controls.h"
#include "run_views.h"
#include "runner.h"
#include "twips.h"
#include "window_openers.h"

namespace tarsel {
namespace {

// A hosted window's MDI frame is its parent widget; the result is nullptr for a null window and
// for one whose parent is not a QMdiSubWindow.
QMdiSubWindow* FrameOf(QWidget* window) {
  return window == nullptr ? nullptr : qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

// A program window enters the workspace 2400 twips wide outside, its list and
// panel laid out for the client width that leaves.
void HostProgramWindow(QMdiArea& area, DefaultPG& window) {
  // The frame's own border is the frame width minus the client width. Adding it makes the client
  // exactly the program width less the frame allowance, and the frame keeps its height.
  QMdiSubWindow* frame = area.addSubWindow(&window, Qt::SubWindow);
  // Closing the frame deletes the frame together with the program window it holds.
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(window.windowIcon());
  const int border = frame->width() - window.width();
  frame->resize(twips::ToPixels(kProgramWindowWidth - kProgramFrameWidth) + border,
                frame->height());
}

void ConnectCommands(Main0Hooks& hooks) {
  hooks.new_program = [] { NewProgram(); };
  hooks.open_program = [] { OpenQuantumProgram(); };
  hooks.save_all = [] { SaveAllPrograms(); };
  hooks.open_quantum_program = [](const std::string& name) { OpenQuantumProgram(name); };
  // Any nonzero step selects kStepMode; 0 selects kRunMode.
  hooks.run_program = [](int p, int step) { RunProgram(p, step != 0 ? kStepMode : kRunMode); };
  hooks.step_back = [](int p) { StepBack(p); };
  hooks.reset_program = [](int p) { ResetProgram(p); };
  hooks.abandon_run = [] { AbandonRun(); };
  hooks.save_program = [](int p) { return SaveProgram(p); };
  // This gives nullptr when slot p has no window, through FrameOf.
  hooks.program_window = [](int p) { return FrameOf(ExistingProgramWindow(p)); };
  hooks.set_program_caption = [](int p, const std::string& caption) {
    if (DefaultPG* window = ExistingProgramWindow(p))
      window->SetCaption(caption);
  };
  hooks.close_qubit_view = [] { UnloadQubitView(); };
}

void ConnectOpeners() {
  WindowOpeners& openers = Openers();
  openers.open_editor = [](int e, int k, const std::string& list_text) {
    OpenEditorSlot(e, k, list_text);
  };
  // The program-call branch of OpenSelectedMI: the slot variables are set;
  // the file is read and, only when it could be, its window made and shown.
  openers.open_program = [](int p, const std::string& path) { return LoadProgramFile(path, p); };
  openers.close_editor = [](int e, bool save) {
    DefaultMI* editor = ExistingEditorWindow(e);
    // Closing an editor slot that has no window gives 0. Otherwise CommitMIEditor receives 0 to
    // save and 1 to discard.
    return editor == nullptr ? 0 : CommitMIEditor(save ? 0 : 1, *editor);
  };
  openers.accept_program_drops = [](int) { AcceptProgramDrops(); };
}

void ConnectEditors(Main0& main0) {
  EditorHooks& hooks = EditorHooksInUse();
  hooks.CommitMIName = CommitMIName;
  hooks.AllocateMI = AllocateMI;
  hooks.RefreshMIList = RefreshMIList;
  hooks.SetMIListItemText = [&main0](int k, const std::string& text) {
    if (MIList* list = main0.MIListWindow())
      list->SetItemText(MIKey(k), text);
  };
  hooks.AddEditorWindow = [&main0](DefaultMI& editor) {
    // The editor's layout never changes: a window of fixed size.
    QMdiSubWindow* frame = main0.Area()->addSubWindow(new FixedSubWindow(editor));
    frame->setWindowIcon(editor.windowIcon());
  };
}

void ConnectProgramWindows(Main0& main0) {
  // Both program hooks are set before InstallProgramWindows runs.
  ProgramHooks().host_window = [&main0](DefaultPG& window) {
    HostProgramWindow(*main0.Area(), window);
  };
  ProgramHooks().open_read_only_copy = [](const std::string& file, const std::string& text) {
    OpenReadOnlyMICopy(file, text);
  };
  InstallProgramWindows();
}

void ConnectQubitView(Main0& main0) {
  QubitViewHooks hooks;
  hooks.mainWindow = &main0;
  hooks.checkSizeItem = [&main0](int16_t index, bool checked) {
    // An index outside MenuSize is ignored rather than used to index the array.
    if (index >= 0 && index < static_cast<int16_t>(main0.Actions().MenuSize.size()))
      main0.Actions().MenuSize[static_cast<size_t>(index)]->setChecked(checked);
  };
  // The main window takes the focus back once the view has loaded.
  hooks.afterLoad = [&main0] { main0.activateWindow(); };
  SetQubitViewHooks(hooks);
  InstallQubitViewAnimation();
}

}  // namespace

void ConnectWindows(Main0& main0) {
  // The editor template: never shown; the editors measure their texts with it.
  TemplateMI();
  ConnectCommands(main0.Hooks());
  ConnectOpeners();
  ConnectEditors(main0);
  ConnectProgramWindows(main0);
  ConnectQubitView(main0);
}

}  // namespace tarsel
