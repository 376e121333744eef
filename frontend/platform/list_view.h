// A list view as the front-end's windows use it: one column of items, each
// with text, key, large and small icon, addressed by index from 1.
//
// The list shows the small icon of each item (report view); the large icon
// carries the item's kind. Drags start by themselves; drops are accepted only
// while the manual drop mode is on, and arrive as OLEDragOver/OLEDragDrop.
// A slot may delete the list (or its window): the list touches nothing of
// itself after such a signal.
#pragma once

#include <QPoint>
#include <QString>
#include <QTreeWidget>
#include <QVariant>

#include "image_list.h"

namespace tarsel {

class ListView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit ListView(QWidget* parent = nullptr);

  // Icons of the items come from `images` (not owned; must outlive the list).
  void SetImageList(const ImageList* images);

  // Adds an item at `index` (1 .. Count() + 1), or at the end when index is 0.
  // A non-empty key must be unique. Returns the new item's index, or 0 when
  // nothing was added (index out of range or key already used).
  int Add(int index, const QString& key, const QString& text, int icon, int small_icon);
  // Removes item `index`; false when there is no such item.
  bool Remove(int index);
  void Clear();
  int Count() const;

  QString Text(int index) const;
  void SetText(int index, const QString& text);
  QString Key(int index) const;
  int Icon(int index) const;
  int SmallIcon(int index) const;
  void SetSmallIcon(int index, int small_icon);
  // The item's tag: a value its owner keeps with it, never shown; invalid
  // for a new item. Bytes stay exactly as given, whatever text they hold.
  QVariant Tag(int index) const;
  void SetTag(int index, const QVariant& tag);

  // The index of the item with `key`, 0 when none.
  int FindKey(const QString& key) const;

  // The selected item, 0 when none; selecting 0 clears the selection.
  int SelectedIndex() const;
  void SetSelectedIndex(int index);

  // The item at a point of the list's viewport, 0 when none.
  int HitTest(const QPoint& point) const;

  // The item shown as the drop target, 0 when none.
  int DropHighlight() const;
  void SetDropHighlight(int index);

  // Manual drop mode: on, the list accepts drops and reports them; off, it
  // refuses them.
  bool ManualDrop() const { return manual_drop_; }
  void SetManualDrop(bool on);

  // The one column's header and width (twips).
  QString ColumnHeaderText() const;
  void SetColumnHeaderText(const QString& text);
  int ColumnWidthTwips() const;
  void SetColumnWidthTwips(int twips);

 signals:
  // A drag of the selected item starts in this list.
  void OLEStartDrag();
  // A drag moves over this list (viewport coordinates); only in manual drop mode.
  void OLEDragOver(QPoint point);
  // A drag is dropped on this list; `source` is the list the drag came from
  // (nullptr when it came from elsewhere).
  void OLEDragDrop(QPoint point, ListView* source);
  // A key is pressed on the list: set `key_code` to 0 to consume the key.
  void KeyDown(int& key_code, int shift);
  void ItemClick(int index);
  void DblClick();

 protected:
  void startDrag(Qt::DropActions actions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QTreeWidgetItem* ItemAt(int index) const;
  int IndexOf(const QTreeWidgetItem* item) const;
  void ShowIcon(QTreeWidgetItem* item) const;
  void PaintHighlight(QTreeWidgetItem* item, bool on) const;

  const ImageList* images_ = nullptr;
  bool manual_drop_ = false;
  QTreeWidgetItem* drop_highlight_ = nullptr;
  int clicked_index_ = 0;  // the item Qt reported clicked during a release
};

}  // namespace tarsel
