// DefaultMI: the micro-instruction editor window. It shows one MIRecord of
// MITable in editable controls; OK writes them back and stores the file,
// Cancel keeps the record. One instance per editor slot (1 .. 10), created on
// first use and reused: closing only hides it. The instance made by
// TemplateMI() carries the Tag "-1", is never shown and is the surface on
// which text widths are measured.
//
// The controls keep their design names as object names ("Text3(2)" for
// element 2 of the control array Text3).
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarsel {

class FlexGrid;
namespace editor {
class KeyTextBox;
struct EditOutcome;
}  // namespace editor

class DefaultMI : public QWidget {
  Q_OBJECT

 public:
  // `is_template`: the never-shown instance; its Load does no set-up.
  explicit DefaultMI(bool is_template = false, QWidget* parent = nullptr);

  // The slot number as text; handlers use its number (0 when it is none).
  const QString& Tag() const { return tag_; }
  void SetTag(const QString& tag) { tag_ = tag; }
  int TagNumber() const;

  // The window frame that is shown, raised and hidden: the MDI child window
  // holding the editor, or the editor itself.
  QWidget& Frame();

  // Activate: brings all open editors forward and notes the file that holds
  // the MI shown here (EditorFileName).
  void Activate();

  // Combo1's Click: refuses "Ground state" above 8 qubits.
  void Combo1Click();

  // Public methods of the cell editor (see default_mi_grid.cpp).
  void MSHFlexGridEdit(FlexGrid& grid, int key_ascii);
  void EditKeyCode(FlexGrid& grid, int key_code, int shift);

  // The execution time: intermediate steps x time step x main steps.
  void UpdateExecutionTime();
  // Column fitting of every data column of both grids to their texts.
  void FitAllColumns();
  // Writes the cell editor's text into the cell it edits and hides it, when
  // it is shown.
  void CommitCellEditor();
  // The index (0 or 1) of the grid the cell editor was last opened over.
  int EditGridIndex() const { return edit_grid_index_; }
  // OK is the default button (Enter presses it) unless the cell editor is open.
  bool OkIsDefault() const { return ok_is_default_; }
  // Hides the cell editor without writing it (a window that opens shows none).
  void ResetCellEditor();

  // Controls.
  QLabel* Label1;
  QLineEdit* Text1;
  QLabel* Label5;
  QLineEdit* Text2;
  std::array<QLabel*, 2> Label4;
  std::array<FlexGrid*, 2> Grid1;
  editor::KeyTextBox* GridText;
  std::array<QLabel*, 4> Label3;
  std::array<editor::KeyTextBox*, 4> Text3;
  QLabel* Label2;
  std::array<QRadioButton*, 2> Option1;
  QComboBox* Combo1;
  QCheckBox* Check1;
  std::array<QPushButton*, 2> Command1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateGrids();
  void CreateStepFields();
  void SetTabOrder();
  // Only the selected unit option is a Tab stop, so that Tab enters the
  // option group at the selected option as it does in a Windows dialog.
  void KeepTabStopOnSelectedUnit();
  void ConnectEvents();
  void Load();
  void Command1Click(int index);
  bool Unload();
  void Hide();

  // Text3 (default_mi_fields.cpp).
  void Text3KeyDown(int index, int& key_code, int shift);
  void Text3KeyPress(int index, int key_ascii);
  void ApplyToField(int index, const editor::EditOutcome& outcome);

  // Grids and cell editor (default_mi_grid.cpp).
  void ConnectGrid(int g);
  void GridKeyDown(int g, int& key_code, int shift);
  void GridTextKeyDown(int& key_code, int shift);
  void GridTextKeyPress(int key_ascii);
  void CommitAndFocusGrid(FlexGrid& grid);
  void FitEditColumn();
  void FitColumn(int g, int col, std::optional<int> editor_text_width);
  void PlaceCellEditor();
  void SetOkDefault(bool is_default);

  QString tag_;
  bool is_template_;
  int edit_grid_index_ = 0;
  bool ok_is_default_ = true;
  bool ignore_lost_focus_ = false;
  // The values last read from the three fields, for the execution time.
  int32_t main_steps_ = 0;
  int32_t intermediate_steps_ = 0;
  double time_step_ = 0;
};

}  // namespace tarsel
