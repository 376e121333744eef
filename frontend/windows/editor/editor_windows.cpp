/*
 * Keeps one DefaultMI window per editor slot, created on first reference, plus a separate template
 * window. QPointer lets a deleted window read as null, so the next reference builds it again.
 * Every way of opening an editor ends in FillEditor: it first sets the core's per-slot state
 * (table slot, editable flag, open flag), then fills the controls, then shows and activates the
 * window. ReleaseEditorSlot undoes that state and hides the window without destroying it, so a
 * later opening reuses it.
 */
#include "editor/editor_windows.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <array>

#include "editor/default_mi.h"
#include "editor/editor_hooks.h"
#include "mi_file.h"
#include "paths.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {

// Index 0 takes any slot number outside 1 .. kEditorSlots, and indexes 1 .. kEditorSlots are the
// slots themselves.
std::array<QPointer<DefaultMI>, kEditorSlots + 1>& Windows() {
  static std::array<QPointer<DefaultMI>, kEditorSlots + 1> windows;
  return windows;
}

QPointer<DefaultMI>& Template() {
  static QPointer<DefaultMI> window;
  return window;
}

bool ValidSlot(int e) {
  return e >= 1 && e <= kEditorSlots;
}

// Shows editor e and makes it the active window.
void ShowEditorWindow(DefaultMI& editor) {
  // The frame is what gets shown and activated, not the editor widget itself.
  QWidget& frame = editor.Frame();
  frame.show();
  // An MDI sub-window that sits in an area is activated through that area; any other frame asks
  // the window system directly.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(&frame); sub != nullptr && sub->mdiArea())
    sub->mdiArea()->setActiveSubWindow(sub);
  else
    frame.activateWindow();
  // The window system activates it later; EditorFileName must be right from
  // the start, since OK deletes the file it names.
  editor.Activate();
}

// Caption, name and description, the slot's arrays, then the controls.
void FillEditor(int e, int k, const std::string& list_text, bool editable) {
  TarselCore& core = Core();
  DefaultMI& editor = MIEditors(e);
  editor.setWindowTitle(QString::fromStdString(list_text));
  editor.Text1->setText(QString::fromStdString(list_text));
  editor.Text2->setText(QString::fromStdString(core.MITable(k).About));
  // ReleaseEditorSlot later reads this entry to find the record again; k must fit in 16 bits.
  core.EditorMI(e, 0) = static_cast<int16_t>(k);
  core.EditorEditable(e) = ToFlag(editable);
  core.EditorOpen(e) = kTrue;
  editor.SetTag(QString::number(e));
  // ShowMIInEditor reads EditorMI(e, 0), so the core state above must be set before this call.
  ShowMIInEditor(e);
  ShowEditorWindow(editor);
}

}  // namespace

void OpenEditorSlot(int e, int k, const std::string& list_text) {
  FillEditor(e, k, list_text, /*editable=*/true);
}

DefaultMI& MIEditors(int e) {
  // An out-of-range e, such as 0 or 11, gets the shared window at index 0, not an exception from
  // at().
  QPointer<DefaultMI>& slot = Windows().at(ValidSlot(e) ? e : 0);
  if (slot.isNull()) {
    // Created without a parent, so the hook below may put it into the MDI area; otherwise it stays
    // a window of its own.
    slot = new DefaultMI();
    if (EditorHooksInUse().AddEditorWindow)
      EditorHooksInUse().AddEditorWindow(*slot);
    // After the hook, the parent is the sub-window when the editor was put in one. Activate then
    // runs on every activation of that sub-window, not only at opening, and the connection goes
    // away with the editor.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(slot->parentWidget())) {
      DefaultMI* editor = slot.data();
      QObject::connect(sub, &QMdiSubWindow::aboutToActivate, editor,
                       [editor] { editor->Activate(); });
    }
  }
  return *slot;
}

// Unlike MIEditors, this never creates a window.
DefaultMI* ExistingEditorWindow(int e) {
  return ValidSlot(e) ? Windows()[e].data() : nullptr;
}

DefaultMI& TemplateMI() {
  if (Template().isNull())
    Template() = new DefaultMI(/*is_template=*/true);
  return *Template();
}

// Each window is deleted through its frame, index 0 included, and its QPointer then reads null.
void DestroyEditorWindows() {
  for (QPointer<DefaultMI>& window : Windows()) {
    if (!window.isNull())
      delete &window->Frame();
  }
  // Deleting a null pointer does nothing, so a template that was never made is fine here.
  delete Template().data();
}

int OpenMIEditor(int k) {
  const int e = FirstFreeEditorSlot();
  // FirstFreeEditorSlot gives 0 when every slot is taken.
  if (e == 0)
    return 0;
  MIRecord& record = Core().MITable(k);
  record.OpenInEditor = kTrue;
  FillEditor(e, k, StripExtension(record.Name), /*editable=*/true);
  return e;
}

int OpenReadOnlyMICopy(const std::string& file, const std::string& item_text) {
  const EditorHooks& hooks = EditorHooksInUse();
  if (!hooks.AllocateMI)
    return 0;
  // A slot whose window is missing or hidden counts as free, so the window of a released slot is
  // reused.
  for (int e = 1; e <= kEditorSlots; ++e) {
    DefaultMI* window = ExistingEditorWindow(e);
    if (window != nullptr && window->Frame().isVisible())
      continue;
    TarselCore& core = Core();
    core.EditorOpen(e) = kTrue;
    const int k = hooks.AllocateMI();
    ReadMIFile(file, k);
    // The brackets set the copy apart in its name, and Used keeps its table slot taken until
    // ReleaseEditorSlot clears it.
    core.MITable(k).Name = "[" + item_text + "]";
    core.MITable(k).Used = kTrue;
    FillEditor(e, k, item_text, /*editable=*/false);
    return e;
  }
  return 0;
}

void ReleaseEditorSlot(int e) {
  // Any other e is ignored.
  if (!ValidSlot(e))
    return;
  TarselCore& core = Core();
  MIRecord& record = core.MITable(core.EditorMI(e, 0));
  record.OpenInEditor = kFalse;
  // Only a read-only copy gives its table slot back; an editable record stays in use.
  if (core.EditorEditable(e) == kFalse)
    record.Used = kFalse;
  // The window is hidden, not deleted, and the next opening of this slot reuses it.
  if (DefaultMI* window = ExistingEditorWindow(e))
    window->Frame().hide();
  core.EditorOpen(e) = kFalse;
}

}  // namespace tarsel
