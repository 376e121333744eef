/*
 * ListView makes a single-column QTreeWidget a flat list addressed by index from 1. Each item
 * keeps a key, icon and small-icon numbers and a tag in user data roles, and the small-icon number
 * picks a picture from the attached ImageList. Clicks are recorded during Qt's release handling
 * and reported afterwards. Drags carry the selected index in a private MIME format, and drops are
 * accepted only while manual drop is on. Every signal goes through SurvivesEmit, so a slot may
 * delete the view.
 */
#include "list_view.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <utility>

#include "emit_guard.h"
#include "keys.h"
#include "twips.h"

namespace tarsel {
namespace {

// The item data sits in column 0 under roles from Qt::UserRole upwards, apart from Qt's display,
// icon and colour roles.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;
constexpr int kSmallIconRole = Qt::UserRole + 2;
constexpr int kTagRole = Qt::UserRole + 3;
// Only drags in this format are accepted; the payload is the source's selected index written as
// decimal text.
const char* const kDragFormat = "application/x-tarsel-list-item";

}  // namespace

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  // Drops stay off until SetManualDrop turns them on.
  setAcceptDrops(false);
  setIconSize(QSize(16, 16));
  // Qt reports the click in the middle of its own release handling; the
  // report waits until that is done (see mouseReleaseEvent).
  connect(this, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int) { clicked_index_ = IndexOf(item); });
}

void ListView::SetImageList(const ImageList* images) {
  // The view keeps only the pointer, so the image list must stay alive while it is attached. Each
  // item's icon is redrawn from it, and null clears every icon.
  images_ = images;
  for (int i = 0; i < topLevelItemCount(); ++i)
    ShowIcon(topLevelItem(i));
}

int ListView::Add(int index, const QString& key, const QString& text, int icon, int small_icon) {
  // Index 0 appends. Example: with 3 items, 0 becomes 4, while 5 or -1 returns 0 and adds nothing.
  if (index == 0)
    index = Count() + 1;
  if (index < 1 || index > Count() + 1)
    return 0;
  // A key already in use returns 0 and adds nothing; empty keys may repeat.
  if (!key.isEmpty() && FindKey(key) != 0)
    return 0;
  auto* item = new QTreeWidgetItem();
  item->setText(0, text);
  item->setData(0, kKeyRole, key);
  item->setData(0, kIconRole, icon);
  item->setData(0, kSmallIconRole, small_icon);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
  insertTopLevelItem(index - 1, item);
  ShowIcon(item);
  return index;
}

bool ListView::Remove(int index) {
  QTreeWidgetItem* item = ItemAt(index);
  if (item == nullptr)
    return false;
  // The highlight pointer is dropped before the delete so that DropHighlight and SetDropHighlight
  // never reach a freed item.
  if (item == drop_highlight_)
    drop_highlight_ = nullptr;
  delete takeTopLevelItem(index - 1);
  return true;
}

void ListView::Clear() {
  // clear() deletes every item, so the highlight pointer is reset first for the same reason.
  drop_highlight_ = nullptr;
  clear();
}

int ListView::Count() const {
  return topLevelItemCount();
}

QString ListView::Text(int index) const {
  const QTreeWidgetItem* item = ItemAt(index);
  return item != nullptr ? item->text(0) : QString();
}

void ListView::SetText(int index, const QString& text) {
  if (QTreeWidgetItem* item = ItemAt(index))
    item->setText(0, text);
}

QString ListView::Key(int index) const {
  const QTreeWidgetItem* item = ItemAt(index);
  return item != nullptr ? item->data(0, kKeyRole).toString() : QString();
}

int ListView::Icon(int index) const {
  const QTreeWidgetItem* item = ItemAt(index);
  return item != nullptr ? item->data(0, kIconRole).toInt() : 0;
}

int ListView::SmallIcon(int index) const {
  const QTreeWidgetItem* item = ItemAt(index);
  return item != nullptr ? item->data(0, kSmallIconRole).toInt() : 0;
}

void ListView::SetSmallIcon(int index, int small_icon) {
  if (QTreeWidgetItem* item = ItemAt(index)) {
    item->setData(0, kSmallIconRole, small_icon);
    ShowIcon(item);
  }
}

QVariant ListView::Tag(int index) const {
  const QTreeWidgetItem* item = ItemAt(index);
  return item != nullptr ? item->data(0, kTagRole) : QVariant();
}

void ListView::SetTag(int index, const QVariant& tag) {
  if (QTreeWidgetItem* item = ItemAt(index))
    item->setData(0, kTagRole, tag);
}

int ListView::FindKey(const QString& key) const {
  // A linear search that returns the first match; an empty key finds the first item stored without
  // a key.
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (topLevelItem(i)->data(0, kKeyRole).toString() == key)
      return i + 1;
  }
  return 0;
}

int ListView::SelectedIndex() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  // The selection mode is single, so the first selected item is the only one.
  return selected.isEmpty() ? 0 : IndexOf(selected.first());
}

void ListView::SetSelectedIndex(int index) {
  QTreeWidgetItem* item = ItemAt(index);
  // An index outside 1 .. Count clears the selection but leaves Qt's current item as it is.
  if (item == nullptr) {
    clearSelection();
    return;
  }
  setCurrentItem(item);
  item->setSelected(true);
}

int ListView::HitTest(const QPoint& point) const {
  return IndexOf(itemAt(point));
}

int ListView::DropHighlight() const {
  return IndexOf(drop_highlight_);
}

void ListView::SetDropHighlight(int index) {
  // The old item's colours are reset before the new one is painted, so at most one item shows the
  // highlight; an invalid index just removes it.
  if (drop_highlight_ != nullptr)
    PaintHighlight(drop_highlight_, false);
  drop_highlight_ = ItemAt(index);
  if (drop_highlight_ != nullptr)
    PaintHighlight(drop_highlight_, true);
}

void ListView::SetManualDrop(bool on) {
  manual_drop_ = on;
  setAcceptDrops(on);
  // Item views receive drops on their viewport, so it gets the same setting as the view.
  viewport()->setAcceptDrops(on);
}

QString ListView::ColumnHeaderText() const {
  return headerItem()->text(0);
}

void ListView::SetColumnHeaderText(const QString& text) {
  headerItem()->setText(0, text);
}

int ListView::ColumnWidthTwips() const {
  return twips::ToTwips(columnWidth(0));
}

void ListView::SetColumnWidthTwips(int twips) {
  setColumnWidth(0, twips::ToPixels(twips));
}

void ListView::startDrag(Qt::DropActions actions) {
  // OLEStartDrag slots run before the payload is built, so a selection they change becomes the
  // dragged index; if the view was deleted, no drag starts.
  if (!SurvivesEmit(this, nullptr, [this] { emit OLEStartDrag(); }))
    return;
  auto* data = new QMimeData();
  data->setData(kDragFormat, QByteArray::number(SelectedIndex()));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  // exec returns only when the drag ends. The QDrag is a child of the view and goes with it.
  drag->exec(actions, Qt::MoveAction);
}

void ListView::dragEnterEvent(QDragEnterEvent* event) {
  if (manual_drop_ && event->mimeData()->hasFormat(kDragFormat)) {
    // Without manual drop, or for foreign data, the drag is ignored and the pointer shows no drop
    // here.
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void ListView::dragMoveEvent(QDragMoveEvent* event) {
  if (!manual_drop_) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  SurvivesEmit(this, event, [&] { emit OLEDragOver(event->position().toPoint()); });
}

void ListView::dropEvent(QDropEvent* event) {
  if (!manual_drop_) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // source is null when the drag comes from something other than a ListView.
  ListView* source = qobject_cast<ListView*>(event->source());
  SurvivesEmit(this, event, [&] { emit OLEDragDrop(event->position().toPoint(), source); });
}

void ListView::keyPressEvent(QKeyEvent* event) {
  if (KeyDownConsumed(*this, *event,
                      [this](int& key_code, int shift) { emit KeyDown(key_code, shift); }))
    return;
  QTreeWidget::keyPressEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
  // Clearing before Qt's handling means only an itemClicked from this release counts, and exchange
  // clears it again. A release on empty space fires no itemClicked and so emits no ItemClick.
  clicked_index_ = 0;
  QTreeWidget::mouseReleaseEvent(event);
  const int clicked = std::exchange(clicked_index_, 0);
  if (clicked != 0)
    SurvivesEmit(this, event, [&] { emit ItemClick(clicked); });
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  // DblClick carries no index; slots read the clicked item from the selection.
  SurvivesEmit(this, event, [this] { emit DblClick(); });
}

QTreeWidgetItem* ListView::ItemAt(int index) const {
  if (index < 1 || index > topLevelItemCount())
    return nullptr;
  return topLevelItem(index - 1);
}

int ListView::IndexOf(const QTreeWidgetItem* item) const {
  if (item == nullptr)
    return 0;
  // indexOfTopLevelItem takes a non-const pointer. An item that is not top-level gives -1 and maps
  // to 0.
  const int i = indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
  return i < 0 ? 0 : i + 1;
}

void ListView::ShowIcon(QTreeWidgetItem* item) const {
  const int small_icon = item->data(0, kSmallIconRole).toInt();
  // A small-icon number of 0 or above the list's count gives an empty icon through
  // ImageList::Icon.
  item->setIcon(0, images_ != nullptr ? images_->Icon(small_icon) : QIcon());
}

void ListView::PaintHighlight(QTreeWidgetItem* item, bool on) const {
  if (on) {
    item->setBackground(0, palette().brush(QPalette::Highlight));
    item->setForeground(0, palette().brush(QPalette::HighlightedText));
  } else {
    // Clearing the roles rather than setting normal colours lets the item fall back to the view's
    // palette.
    item->setData(0, Qt::BackgroundRole, QVariant());
    item->setData(0, Qt::ForegroundRole, QVariant());
  }
}

}  // namespace tarsel
