#include "editor/default_mi.h"
#include "form_font.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "editor/editor_hooks.h"
#include "editor/editor_names.h"
#include "editor/editor_numbers.h"
#include "editor/editor_windows.h"
#include "editor/key_text_box.h"
#include "entry_names.h"
#include "events.h"
#include "flex_grid.h"
#include "mi_messages.h"
#include "modal_driver.h"
#include "number_text.h"
#include "paths.h"
#include "tarsel_core.h"
#include "twips.h"
#include "winfs.h"

namespace tarsel {
namespace {

using twips::Geometry;

// The client area: with its title bar the window fits the main window's
// workspace at its first size, so every control is in sight.
constexpr int kClientWidth = 8100;
constexpr int kClientHeight = 5250;

// Brings an editor's window in front of the other windows. The offscreen
// platform has no stacking order of its own windows and says so on every
// raise, so there it is left out.
void BringToFront(QWidget& frame) {
  if (frame.isWindow() && QGuiApplication::platformName() == QStringLiteral("offscreen"))
    return;
  frame.raise();
}

template <typename W>
W* Place(W* widget, const char* name, const QString& accessible, Geometry twips) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setAccessibleName(accessible);
  twips::SetGeometry(*widget, twips);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, Geometry twips) {
  return Place(new QLabel(QString::fromLatin1(caption), parent), name, QString::fromLatin1(caption),
               twips);
}

}  // namespace

DefaultMI::DefaultMI(bool is_template, QWidget* parent)
    : QWidget(parent), is_template_(is_template) {
  setObjectName(QStringLiteral("DefaultMI"));
  setWindowTitle(QStringLiteral("Form1"));
  setFixedSize(twips::ToPixels(kClientWidth), twips::ToPixels(kClientHeight));
  setFont(FormFont());
  CreateControls();
  SetTabOrder();
  ConnectEvents();
  if (is_template_)
    tag_ = QStringLiteral("-1");
  else
    Load();
}

int DefaultMI::TagNumber() const {
  return static_cast<int>(LeadingNumber(tag_.toStdString()));
}

QWidget& DefaultMI::Frame() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    return *sub;
  return *this;
}

void DefaultMI::CreateControls() {
  Label1 = MakeLabel(this, "Label1", "Micro instruction name", {120, 120, 1815, 255});
  Text1 = Place(new QLineEdit(QStringLiteral("Text1"), this), "Text1",
                QStringLiteral("Micro instruction name"), {1800, 60, 915, 315});
  Label5 = MakeLabel(this, "Label5", "Description:", {2760, 120, 915, 255});
  Text2 = Place(new QLineEdit(QStringLiteral("Text2"), this), "Text2",
                QStringLiteral("Description"), {3660, 60, 4335, 315});
  Label4[0] = MakeLabel(this, "Label4(0)", "Heisenberg Interactions:", {240, 480, 2655, 255});
  Label4[1] = MakeLabel(this, "Label4(1)", "Magnetic field:", {4200, 480, 2655, 255});
  CreateGrids();
  CreateStepFields();
  Label2 = MakeLabel(this, "Label2", "Unit", {5160, 4440, 435, 255});
  Option1[0] = Place(new QRadioButton(QStringLiteral("1"), this), "Option1(0)",
                     QStringLiteral("Time step in plain units"), {5580, 4320, 915, 195});
  // The design shows "2p" in the Symbol font, where p is the letter pi.
  Option1[1] = Place(new QRadioButton(QString::fromUtf8("2\u03c0"), this), "Option1(1)",
                     QStringLiteral("Time step in units of 2 pi"), {5580, 4560, 915, 195});
  Option1[1]->setChecked(true);
  Combo1 = Place(new QComboBox(this), "Combo1", QStringLiteral("Initial state"),
                 {5100, 4800, 1515, 315});
  // "Check norm" stands right of "Magnetic field:", over the field grid's
  // right end: below the step fields there is no room inside the client area,
  // and there both grids keep their full height. It ends where the grids
  // begin. Alt+C is Cancel's, so the box answers Alt+N.
  Check1 = Place(new QCheckBox(QStringLiteral("Check &norm"), this), "Check1",
                 QStringLiteral("Check norm"), {6855, 480, 1140, 240});
  Command1[0] = Place(new QPushButton(QStringLiteral("&OK"), this), "Command1(0)",
                      QStringLiteral("OK"), {6720, 4800, 1275, 375});
  Command1[1] = Place(new QPushButton(QStringLiteral("&Cancel"), this), "Command1(1)",
                      QStringLiteral("Cancel"), {6720, 4320, 1275, 375});
  Command1[0]->setDefault(true);
}

void DefaultMI::CreateStepFields() {
  Label3[0] = MakeLabel(this, "Label3(0)", "Main steps", {120, 4440, 975, 255});
  Label3[1] = MakeLabel(this, "Label3(1)", "Intermediate steps", {120, 4860, 1455, 255});
  Label3[2] = MakeLabel(this, "Label3(2)", "Time step", {2400, 4440, 795, 255});
  Label3[3] = MakeLabel(this, "Label3(3)", "Execution time", {2400, 4860, 1095, 255});
  const struct {
    const char* name;
    const char* accessible;
    Geometry twips;
  } fields[] = {{"Text3(0)", "Main steps", {1500, 4380, 795, 345}},
                {"Text3(1)", "Intermediate steps", {1500, 4800, 795, 330}},
                {"Text3(2)", "Time step", {3480, 4380, 1515, 345}},
                {"Text3(3)", "Execution time", {3480, 4800, 1515, 345}}};
  for (int i = 0; i < 4; ++i) {
    Text3[i] = Place(new editor::KeyTextBox(this), fields[i].name,
                     QString::fromLatin1(fields[i].accessible), fields[i].twips);
    Text3[i]->setText(QStringLiteral("Text3"));
  }
  // The execution time is computed, not typed: read-only on the menu-bar
  // background.
  Text3[3]->setReadOnly(true);
  QPalette palette = Text3[3]->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  Text3[3]->setPalette(palette);
}

void DefaultMI::SetTabOrder() {
  // By tab index: Text1 1, Text2 2, OK 3, Cancel 4, Option1(1) 5, Text3(0) 7,
  // Text3(1) 9, Text3(2) 10, Option1(0) 14, Check1 18, Combo1 19, Text3(3) 20,
  // GridText 23. The grids and labels take no part.
  QWidget* order[] = {Text1,    Text2,    Command1[0], Command1[1], Option1[1],
                      Text3[0], Text3[1], Text3[2],    Option1[0],  Check1,
                      Combo1,   Text3[3], GridText};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i)
    setTabOrder(order[i], order[i + 1]);
  KeepTabStopOnSelectedUnit();
}

void DefaultMI::KeepTabStopOnSelectedUnit() {
  // Qt moves the Tab stop of an option group to whichever option last had
  // the focus, selected or not.
  for (QRadioButton* option : Option1) {
    const Qt::FocusPolicy policy = option->focusPolicy();
    option->setFocusPolicy(option->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                               : Qt::FocusPolicy(policy & ~Qt::TabFocus));
  }
}

void DefaultMI::ConnectEvents() {
  for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2)})
    w->installEventFilter(this);
  for (QWidget* w : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Option1[0]),
                     static_cast<QWidget*>(Option1[1]), static_cast<QWidget*>(Combo1),
                     static_cast<QWidget*>(Command1[0]), static_cast<QWidget*>(Command1[1]),
                     static_cast<QWidget*>(Text3[0]), static_cast<QWidget*>(Text3[1]),
                     static_cast<QWidget*>(Text3[2]), static_cast<QWidget*>(Text3[3]),
                     static_cast<QWidget*>(Grid1[0]), static_cast<QWidget*>(Grid1[1])})
    w->installEventFilter(this);
  for (int i = 0; i < 4; ++i) {
    connect(Text3[i], &editor::KeyTextBox::KeyDown, this,
            [this, i](int& key_code, int shift) { Text3KeyDown(i, key_code, shift); });
    connect(Text3[i], &editor::KeyTextBox::KeyPress, this,
            [this, i](int key_ascii) { Text3KeyPress(i, key_ascii); });
    connect(Text3[i], &editor::KeyTextBox::GotFocus, Text3[i], &QLineEdit::selectAll);
  }
  for (QRadioButton* option : Option1)
    connect(option, &QRadioButton::toggled, this, [this] { KeepTabStopOnSelectedUnit(); });
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1Click(); });
  for (int i = 0; i < 2; ++i) {
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1Click(i); });
    ConnectGrid(i);
  }
}

void DefaultMI::Load() {
  Combo1->clear();
  for (const char* state : kInitialStateNames)
    Combo1->addItem(QString::fromLatin1(state));
  Label3[0]->setToolTip(QStringLiteral("Number of print outs (see TSL properties)"));
  Label3[1]->setToolTip(
      QStringLiteral("Total number of time steps = intermediate steps * main steps"));
  Label3[3]->setToolTip(
      QStringLiteral("Execution time = intermediate steps * main steps * time step"));
  Text3[2]->setToolTip(QString());

  TarselCore& core = Core();
  FlexGrid& couplings = *Grid1[0];
  couplings.SetCols(4);
  couplings.SetRows(10);
  for (int c = 0; c < 4; ++c)
    couplings.SetTextMatrix(0, c, QString::fromLatin1(kCouplingHeaders[c]));
  FlexGrid& fields = *Grid1[1];
  for (int r = 0; r < 13; ++r)
    fields.SetTextMatrix(r, 0, QString::fromLatin1(kFieldRowNames[r]));

  const int width0 = twips::GeometryOf(couplings).width;
  couplings.SetColWidth(0, 600);
  const int x0 = editor::RoundEven((width0 - 360.0 - 600) / (couplings.Cols() - 1));
  for (int c = 1; c < couplings.Cols(); ++c)
    couplings.SetColWidth(c, x0);
  core.GridDataColWidth(0) = x0;

  const int width1 = twips::GeometryOf(fields).width;
  fields.SetColWidth(0, 600);
  const int x1 = editor::RoundEven((width1 - 120.0 - 600) / editor::IntMin(core.QubitCount, 3));
  for (int c = 1; c < fields.Cols(); ++c)
    fields.SetColWidth(c, x1);
  core.GridDataColWidth(1) = x1;
}

bool DefaultMI::event(QEvent* event) {
  // A window of its own is activated here; inside the main window the MDI
  // child's aboutToActivate does it (see editor_windows.cpp).
  if (event->type() == QEvent::WindowActivate && isWindow() && !is_template_)
    Activate();
  return QWidget::event(event);
}

void DefaultMI::Activate() {
  TarselCore& core = Core();
  const int e = TagNumber();
  if (core.ActivatingEditors == kFalse) {
    // All editors lie above the other windows, the activated one on top; the
    // flag keeps the activations this causes from repeating it.
    core.ActivatingEditors = kTrue;
    for (int i = 1; i <= kEditorSlots; ++i) {
      if (core.EditorOpen(i) != kFalse && i != e) {
        if (DefaultMI* other = ExistingEditorWindow(i))
          BringToFront(other->Frame());
      }
    }
    BringToFront(Frame());
    DoEvents();
    core.ActivatingEditors = kFalse;
  }
  if (e <= 0 || e > kEditorSlots)
    return;
  const std::string s = LowerCase(Text1->text().trimmed().toStdString());
  const int k = core.EditorMI(e, 0);
  // The file the editor's MI is kept in under the name shown: none when that
  // name is another entry's or a file that could not be read.
  const NameChoice choice = ChooseEntryName(k, s + ".mi", s);
  const bool own = choice.clash == NameClash::kFree && fs::FileExists(core.MISetDir + choice.name);
  core.EditorFileName(e) = own ? choice.name : "";
}

void DefaultMI::Combo1Click() {
  if (Combo1->currentIndex() == kGroundState && Core().QubitCount > 8) {
    MsgBox(std::string(kGroundStateRefused), MsgButtons::OkOnly, MsgIcon::Information);
    Combo1->setCurrentIndex(kSpinUp);
  }
}

void DefaultMI::Command1Click(int index) {
  CommitMIEditor(index, *this);
  if (EditorHooksInUse().RefreshMIList)
    EditorHooksInUse().RefreshMIList();
}

void DefaultMI::closeEvent(QCloseEvent* event) {
  // The window is never destroyed by its close box: it stays for reuse.
  event->ignore();
  if (Unload())
    Hide();
}

bool DefaultMI::Unload() {
  const int e = TagNumber();
  if (e <= 0 || e > kEditorSlots)
    return true;
  TarselCore& core = Core();
  const int k = core.EditorMI(e, 0);
  MIRecord& record = core.MITable(k);
  if (ChooseEntryName(k, LowerCase(record.Name)).clash == NameClash::kEntry) {
    mi_messages::Show(mi_messages::SameName());
    return false;
  }
  ReleaseEditorSlot(e);
  return true;
}

void DefaultMI::Hide() {
  Frame().hide();
}

bool DefaultMI::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == Text1 || watched == Text2)
      static_cast<QLineEdit*>(watched)->selectAll();
  } else if (event->type() == QEvent::FocusOut) {
    // An option that took the focus without being selected (a click beside
    // its caption) took the Tab stop too.
    if (watched == Option1[0] || watched == Option1[1])
      KeepTabStopOnSelectedUnit();
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter presses a focused button, else the default button OK.
      if (auto* button = qobject_cast<QPushButton*>(watched)) {
        button->click();
        return true;
      }
      if (ok_is_default_) {
        Command1[0]->click();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tarsel
