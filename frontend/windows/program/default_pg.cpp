/*
 * Builds the program window: a seven-button toolbar, the instruction list and a qubit panel, all
 * drawing from one image list the window owns. The window has a fixed width and a minimum height,
 * and the list column is sized from that width. The view accessors map onto the list and the
 * toolbar, and each item's stored name is kept as raw bytes in its tag. Height, SetHeight and Show
 * work through the MDI frame when the window is hosted, and on the widget itself when it is not.
 */
#include "program/default_pg.h"

#include <QHeaderView>
#include <QLayout>
#include <QMdiSubWindow>
#include <QToolButton>

#include "colors.h"
#include "number_text.h"
#include "pictures.h"
#include "twips.h"

namespace tarsel {
namespace {

// ImageList1, in its documented order.
std::unique_ptr<ImageList> ProgramImageList() {
  using P = Picture;
  // The order here fixes the image indices that the toolbar buttons and list items use.
  return std::make_unique<ImageList>(std::initializer_list<Picture>{
      P::MiLetters, P::CrossedCircle, P::House, P::StepTriangle, P::RunTriangle, P::Diskette,
      P::BlankPage, P::BlackCross, P::GreenBin, P::RedArrow, P::TrafficLightRed, P::GoDisc,
      P::MpLetters, P::QpLetters, P::BackTriangle});
}

struct ButtonDesign {
  int image;
  const char* tool_tip;
};
// There are seven buttons, but BuildToolbar hides Update MI, so six are shown.
constexpr ButtonDesign kButtons[] = {
    {kClearImage, "Clear program"}, {kSaveImage, "Save program"},
    {kUpdateImage, "Update MI"},    {kRunImage, "Run"},
    {kStepImage, "Step"},           {kBackImage, "Back"},
    {kRemoveImage, "Remove MI"},
};

}  // namespace

DefaultPG::DefaultPG(QWidget* parent) : QWidget(parent), images_(ProgramImageList()) {
  setObjectName(QStringLiteral("DefaultPG"));
  setAccessibleName(QStringLiteral("Program window"));
  BuildToolbar();
  BuildList();
  panel_ = std::make_unique<QubitPanel>(this);
  for (int q = 1; q <= kPanelQubits; ++q)
    connect(panel_->Qubit(q), &QubitPicture::Click, this, [] { ShowColors(); });
  // The width is fixed and the height never below the minimum; resize lays
  // out the rest once the window is shown.
  setFixedWidth(twips::ToPixels(kProgramWindowWidth - kProgramFrameWidth));
  setMinimumHeight(twips::ToPixels(kProgramWindowMinHeight - kProgramFrameHeight));
  // The column is the client width less 130 and 375 twips; a client 2000 twips wide gives a column
  // of 1495.
  list_->SetColumnWidthTwips(ScaleWidth() - 130 - 375);
}

DefaultPG::~DefaultPG() {
  // The list and the toolbar show pictures of images_: they go first.
  delete list_;
  delete toolbar_;
  // Every registry entry still pointing at this window is cleared.
  for (ProgramView*& view : Views().programs) {
    if (view == this)
      view = nullptr;
  }
}

void DefaultPG::BuildToolbar() {
  toolbar_ = new Toolbar(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setAccessibleName(QStringLiteral("Program commands"));
  toolbar_->SetImageList(images_.get());
  for (const ButtonDesign& design : kButtons) {
    const QString tip = QString::fromLatin1(design.tool_tip);
    const int button = toolbar_->AddButton(ButtonStyle::Button, design.image, tip);
    if (QWidget* widget = toolbar_->widgetForAction(toolbar_->Action(button)))
      widget->setAccessibleName(tip);
  }
  // Buttons of 23 x 22 pixels side by side: all six shown fit the fixed width.
  toolbar_->SetButtonSizeTwips(345, 330);
  toolbar_->setContentsMargins(0, 0, 0, 0);
  toolbar_->layout()->setSpacing(0);
  toolbar_->layout()->setContentsMargins(0, 0, 0, 0);
  // At the start Update MI is hidden and Back is disabled.
  toolbar_->SetButtonVisible(kUpdateButton, false);
  toolbar_->SetButtonEnabled(kBackButton, false);
  connect(toolbar_, &Toolbar::ButtonClick, this, &DefaultPG::OnButtonClick);
  twips::SetGeometry(*toolbar_,
                     {0, 0, kProgramWindowWidth - kProgramFrameWidth, kProgramToolbarHeight});
}

void DefaultPG::BuildList() {
  list_ = new ListView(this);
  list_->setObjectName(QStringLiteral("PG"));
  list_->setAccessibleName(QStringLiteral("Program instructions"));
  list_->SetImageList(images_.get());
  list_->SetColumnHeaderText(QStringLiteral("Program instructions"));
  // The column keeps the width the fit gives it.
  list_->header()->setStretchLastSection(false);
  // Drops are accepted from the start.
  list_->SetManualDrop(true);
  connect(list_, &ListView::KeyDown, this, &DefaultPG::OnKeyDown);
  connect(list_, &ListView::DblClick, this, &DefaultPG::OnDblClick);
  connect(list_, &ListView::OLEStartDrag, this, &DefaultPG::OnStartDrag);
  connect(list_, &ListView::OLEDragOver, this, &DefaultPG::OnDragOver);
  connect(list_, &ListView::OLEDragDrop, this, &DefaultPG::OnDragDrop);
  // The list starts with zero height; the resize lays out its real height once the window is
  // shown.
  twips::SetGeometry(*list_, {0, kProgramToolbarHeight, ScaleWidth() - 130, 0});
}

int DefaultPG::Slot() const {
  // The slot number is read from the tag given by SetTag, through LeadingNumber.
  return static_cast<int>(LeadingNumber(tag_));
}

int DefaultPG::Height() const {
  // A hosted window reports its frame's outer height; an unhosted one reports LayoutHeight.
  if (const QMdiSubWindow* frame = HostFrame())
    return twips::ToTwips(frame->height());
  return LayoutHeight();
}

void DefaultPG::SetHeight(int twips_height) {
  // twips_height is an outer height. A frame is resized to all of it, while an unhosted widget
  // gets it less kProgramFrameHeight.
  const int client = twips::ToPixels(twips_height - kProgramFrameHeight);
  if (QMdiSubWindow* frame = HostFrame())
    frame->resize(frame->width(), twips::ToPixels(twips_height));
  else
    resize(width(), client);
}

int DefaultPG::ScaleWidth() const {
  return twips::ToTwips(width());
}

int DefaultPG::ItemCount() const {
  return list_->Count();
}

int DefaultPG::ItemIcon(int index) const {
  return list_->Icon(index);
}

int DefaultPG::ItemSmallIcon(int index) const {
  return list_->SmallIcon(index);
}

void DefaultPG::SetItemSmallIcon(int index, int icon) {
  list_->SetSmallIcon(index, icon);
}

std::string DefaultPG::ItemText(int index) const {
  return list_->Text(index).toStdString();
}

// The stored name is kept in the item's tag as its bytes, so that it moves
// with the item and comes back exactly, whatever the text can show of it.
std::optional<std::string> DefaultPG::ItemStoredName(int index) const {
  const QVariant tag = list_->Tag(index);
  // An item with no tag gives nullopt, which is kept apart from an empty stored name.
  if (!tag.isValid())
    return std::nullopt;
  return tag.toByteArray().toStdString();
}

void DefaultPG::SetHeaderText(const std::string& text) {
  list_->SetColumnHeaderText(QString::fromStdString(text));
}

void DefaultPG::SetButtonEnabled(int button, bool enabled) {
  toolbar_->SetButtonEnabled(button, enabled);
}

void DefaultPG::SetButtonImage(int button, int image, const std::string& tool_tip) {
  const QString tip = QString::fromStdString(tool_tip);
  toolbar_->SetImage(button, image);
  toolbar_->SetToolTip(button, tip);
  if (QWidget* widget = toolbar_->widgetForAction(toolbar_->Action(button)))
    widget->setAccessibleName(tip);
}

void DefaultPG::ClearItems() {
  list_->Clear();
}

void DefaultPG::AppendItem(const std::string& text, int icon,
                           const std::optional<std::string>& stored_name) {
  const int index = InsertItem(0, QString::fromStdString(text), icon);
  // The tag is set only when a stored name is given, so ItemStoredName gives nullopt for every
  // other item.
  if (stored_name)
    list_->SetTag(index, QByteArray::fromStdString(*stored_name));
}

int DefaultPG::InsertItem(int index, const QString& text, int icon) {
  // Items are added with an empty key and the same picture for both icon sizes.
  return list_->Add(index, QString(), text, icon, icon);
}

void DefaultPG::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void DefaultPG::SetTag(const std::string& tag) {
  tag_ = tag;
}

void DefaultPG::Show() {
  // The frame is shown first, then the widget, so a hosted window appears inside its frame.
  if (QMdiSubWindow* frame = HostFrame())
    frame->show();
  show();
}

bool DefaultPG::IsVisible() const {
  return isVisible();
}

}  // namespace tarsel
