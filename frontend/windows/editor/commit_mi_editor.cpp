// CommitMIEditor: OK and Cancel of an editor window.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "editor/default_mi.h"
#include "editor/editor_hooks.h"
#include "editor/editor_names.h"
#include "editor/editor_numbers.h"
#include "editor/editor_windows.h"
#include "editor/key_text_box.h"
#include "entry_names.h"
#include "events.h"
#include "flex_grid.h"
#include "mi_messages.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "modal_driver.h"
#include "paths.h"
#include "plain_name.h"
#include "tarsel_core.h"
#include "winfs.h"

namespace tarsel {
namespace {

constexpr int kClosed = 0;
constexpr int kStaysOpen = 1;
constexpr int kStoreRefused = 2;
constexpr int kNotANumber = 3;

// Every number the editor shows, read as OK stores it.
struct EditorValues {
  int qubits = 0;
  std::vector<std::array<double, 3>> couplings;        // by pair, in the grid's row order
  std::vector<std::array<double, kMaxQubits>> fields;  // by grid row 1 .. 12, then qubit
  int32_t main_steps = 0;
  int32_t intermediate_steps = 0;
  double time_step = 0;
};

// Shows the user the text that does not read: its cell becomes current, or
// its field gets the focus with the text selected.
void PointAtCell(FlexGrid& grid, int row, int col) {
  grid.SetRow(row);
  grid.SetCol(col);
  grid.setFocus();
  Beep();
}

void PointAtField(editor::KeyTextBox& field) {
  field.setFocus();
  field.selectAll();
  Beep();
}

// Reads every cell and field; nothing (and the offending text pointed at)
// when one of them does not read as a number. The grids are read as they
// are shown, for the qubits they were filled for.
std::optional<EditorValues> ReadEditorValues(DefaultMI& frm) {
  EditorValues v;
  FlexGrid& couplings = *frm.Grid1[0];
  FlexGrid& fields = *frm.Grid1[1];
  v.qubits = std::clamp(fields.Cols() - 1, 0, kMaxQubits);
  const int pairs = v.qubits * (v.qubits - 1) / 2;
  for (int r = 1; r <= pairs; ++r) {
    std::array<double, 3>& row = v.couplings.emplace_back();
    for (int c = 1; c <= 3; ++c) {
      const std::optional<double> x = editor::ReadReal(couplings.TextMatrix(r, c));
      if (!x) {
        PointAtCell(couplings, r, c);
        return std::nullopt;
      }
      row[c - 1] = *x;
    }
  }
  for (int r = 1; r <= kFieldParameters; ++r) {
    std::array<double, kMaxQubits>& row = v.fields.emplace_back();
    for (int q = 1; q <= v.qubits; ++q) {
      const std::optional<double> x = editor::ReadReal(fields.TextMatrix(r, q));
      if (!x) {
        PointAtCell(fields, r, q);
        return std::nullopt;
      }
      row[q - 1] = *x;
    }
  }
  const auto main_steps = editor::ReadWhole(frm.Text3[0]->text());
  const auto intermediate_steps = editor::ReadWhole(frm.Text3[1]->text());
  const auto time_step = editor::ReadReal(frm.Text3[2]->text());
  if (!main_steps || !intermediate_steps || !time_step) {
    PointAtField(*frm.Text3[!main_steps ? 0 : !intermediate_steps ? 1 : 2]);
    return std::nullopt;
  }
  v.main_steps = *main_steps;
  v.intermediate_steps = *intermediate_steps;
  v.time_step = *time_step;
  return v;
}

void StoreValues(const EditorValues& v, MIRecord& record) {
  const TarselCore& core = Core();
  int row = 0;
  for (int i = 1; i <= v.qubits; ++i) {
    for (int j = i + 1; j <= v.qubits; ++j, ++row) {
      for (int c = 0; c < 3; ++c)
        record.J(i, j, c) = v.couplings[row][c];
    }
  }
  for (int q = 1; q <= v.qubits; ++q) {
    for (int r = 1; r <= kFieldParameters; ++r)
      record.Field(q, core.FieldColumnOrder(r - 1)) = v.fields[r - 1][q - 1];
  }
  record.FieldSteps = v.main_steps;
  record.IntermediateSteps = v.intermediate_steps;
  record.TimeStep = v.time_step;
}

int CallCommitMIName(int k) {
  const EditorHooks& hooks = EditorHooksInUse();
  return hooks.CommitMIName ? hooks.CommitMIName(k) : kStoreRefused;
}

// Stores entry k under `name`; a refused store leaves the entry under the
// name it had, the one its file has.
bool StoreUnder(int k, const std::string& name) {
  MIRecord& record = Core().MITable(k);
  const std::string old_name = record.Name;
  record.Name = name;
  if (CallCommitMIName(k) == 0)
    return true;
  record.Name = old_name;
  return false;
}

int CommitOk(DefaultMI& frm, int e, int k) {
  TarselCore& core = Core();
  if (core.EditorEditable(e) == kFalse)
    return kClosed;
  const std::string s = LowerCase(frm.Text1->text().trimmed().toStdString());
  // The name becomes a file of the set directory: refused before anything is
  // copied, so the record and its file stay as they were.
  if (RefusedEntryName(s))
    return kStaysOpen;
  // Every micro instruction's file ends in ".mi": a name that only holds it
  // ("walk.mini") would make an entry of no kind, gone at the next opening.
  const std::string name = s.ends_with(".mi") ? s : s + ".mi";
  const NameChoice choice = ChooseEntryName(k, name, s);
  if (choice.clash != NameClash::kFree) {
    ShowNameClash(choice.clash, choice.name);
    return kStaysOpen;
  }
  // Checked before anything is copied, so a refusal leaves the record whole.
  const std::optional<EditorValues> values = ReadEditorValues(frm);
  if (!values)
    return kNotANumber;
  MIRecord& record = core.MITable(k);
  record.About = frm.Text2->text().trimmed().toStdString();
  record.CheckNorm = frm.Check1->isChecked() ? 1 : 0;
  record.InitialState = static_cast<int16_t>(frm.Combo1->currentIndex());
  if (EditorHooksInUse().SetMIListItemText)
    EditorHooksInUse().SetMIListItemText(k, StripExtension(choice.name));
  StoreValues(*values, record);
  record.TimeStepMode = frm.Option1[0]->isChecked() ? 0 : 1;
  if (!StoreUnder(k, choice.name))
    return kStoreRefused;
  // The old file goes only once the MI is stored under its new name, so a
  // refused store never leaves the MI without a file.
  const std::string& old_file = core.EditorFileName(e);
  std::string why;
  if (!old_file.empty() && old_file != record.Name &&
      DeleteSetFile(old_file, SpellingBeside(k, old_file), &why) == fs::DeleteResult::kFailed)
    mi_messages::Show(mi_messages::OldFileNotDeleted(core.MISetDir + old_file, why, record.Name));
  return kClosed;
}

int CommitCancel(int e, int k) {
  TarselCore& core = Core();
  if (core.EditorEditable(e) == kFalse)
    return kClosed;
  const std::string& name = core.MITable(k).Name;
  const NameChoice choice =
      ChooseEntryName(k, LowerCase(QString::fromStdString(name).trimmed().toStdString()));
  if (choice.clash != NameClash::kFree) {
    ShowNameClash(choice.clash, choice.name);
    return kStaysOpen;
  }
  if (fs::FileExists(core.MISetDir + choice.name)) {
    core.MITable(k).Name = choice.name;
    return kClosed;
  }
  // An MI that was never stored gets its file, so list and set agree.
  return StoreUnder(k, choice.name) ? kClosed : kStoreRefused;
}

}  // namespace

int CommitMIEditor(int index, DefaultMI& frm) {
  const int e = frm.TagNumber();
  if (e < 1 || e > kEditorSlots)
    return kStaysOpen;
  frm.CommitCellEditor();
  if (frm.Text1->text().trimmed().isEmpty()) {
    MsgBox(kNameMissing, MsgButtons::OkOnly, MsgIcon::Exclamation);
    return kStaysOpen;
  }
  const int k = Core().EditorMI(e, 0);
  int result = kClosed;
  if (index == 0)
    result = CommitOk(frm, e, k);
  else if (index == 1)
    result = CommitCancel(e, k);
  if (result == kClosed)
    ReleaseEditorSlot(e);
  return result;
}

}  // namespace tarsel
