/*
 * Checks ListView through its public calls and simulated mouse, key and drag events. It covers
 * numbering from 1, unique keys, icons, selection and hit testing, and the drop highlight. It also
 * covers manual drop mode, the single column in twips, and keys that a handler consumes. The
 * fixture's list draws its icons from ProgramPictures. DraggableList exposes the protected drag
 * start, so the last test can trigger every signal, each answered by a slot that deletes the list
 * or its window.
 */
#include "list_view.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "deleting_slot.h"
#include "keys.h"

namespace tarsel {
namespace {

class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.SetImageList(&images);
    list.resize(200, 300);
  }
  // Adds items "A", "B", ... with keys MI1, MI2, ...
  void Fill(int n) {
    for (int i = 1; i <= n; ++i) {
      // Add at index 0 appends, so the n-th item must come back as index n; texts run A, B, C and
      // keys run MI1, MI2, MI3.
      ASSERT_EQ(list.Add(0, QString("MI%1").arg(i), QString(QChar('A' + i - 1)), 1, 1), i);
    }
  }
  QString Texts() const {
    QString s;
    // Joining the texts in index order shows the order of the items as one string.
    for (int i = 1; i <= list.Count(); ++i)
      s += list.Text(i);
    return s;
  }

  ImageList images = ProgramPictures();
  ListView list;
};

TEST_F(ListViewTest, ItemsAreNumberedFromOne) {
  Fill(3);
  EXPECT_EQ(Texts(), "ABC");
  EXPECT_EQ(list.Add(2, "", "x", 2, 2), 2);  // before item 2
  EXPECT_EQ(Texts(), "AxBC");
  EXPECT_EQ(list.Add(5, "k", "y", 14, 14), 5);  // Count() + 1: the end
  EXPECT_EQ(Texts(), "AxBCy");
  EXPECT_EQ(list.Add(7, "", "z", 1, 1), 0);  // beyond the end
  EXPECT_EQ(list.Add(-1, "", "z", 1, 1), 0);
  EXPECT_TRUE(list.Remove(1));
  // After the first removal, four items remain, so index 5 and index 0 both name no item.
  EXPECT_FALSE(list.Remove(5));
  EXPECT_FALSE(list.Remove(0));
  EXPECT_EQ(Texts(), "xBCy");
  // Item 4 is now the one added at the end, with key "k" and large icon 14.
  EXPECT_EQ(list.Key(4), "k");
  EXPECT_EQ(list.Icon(4), 14);
  EXPECT_EQ(list.Text(9), "");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ListViewTest, KeysAreUniqueAndFound) {
  Fill(3);
  // MI2 already belongs to the second filled item, so this add fails and returns 0.
  EXPECT_EQ(list.Add(0, "MI2", "dup", 1, 1), 0);
  EXPECT_EQ(list.Add(0, "", "no key", 2, 2), 4);
  EXPECT_EQ(list.Add(0, "", "no key either", 2, 2), 5);  // empty keys may repeat
  EXPECT_EQ(list.FindKey("MI3"), 3);
  EXPECT_EQ(list.FindKey("MI7"), 0);
  list.Remove(1);
  // Indexes are positions: removing item 1 moves MI3 from index 3 to index 2.
  EXPECT_EQ(list.FindKey("MI3"), 2);
}

TEST_F(ListViewTest, IconsComeFromTheImageList) {
  Fill(1);
  EXPECT_EQ(list.SmallIcon(1), 1);
  list.SetSmallIcon(1, 10);
  EXPECT_EQ(list.SmallIcon(1), 10);
  EXPECT_EQ(list.Icon(1), 1);  // the kind stays
  // The shown icon is the image list's pixmap for the small icon, compared image to image.
  EXPECT_EQ(list.topLevelItem(0)->icon(0).pixmap(16, 16).toImage(), images.Pixmap(10).toImage());
  list.SetText(1, "renamed");
  EXPECT_EQ(list.Text(1), "renamed");
}

TEST_F(ListViewTest, SelectionAndHitTest) {
  Fill(4);
  EXPECT_EQ(list.SelectedIndex(), 0);
  list.SetSelectedIndex(3);
  EXPECT_EQ(list.SelectedIndex(), 3);
  list.SetSelectedIndex(0);
  EXPECT_EQ(list.SelectedIndex(), 0);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  // Coordinates come from the view itself after it is shown, so the hit test and the clicks land
  // on item 2.
  const QRect second = list.visualItemRect(list.topLevelItem(1));
  EXPECT_EQ(list.HitTest(second.center()), 2);
  const QRect last = list.visualItemRect(list.topLevelItem(3));
  EXPECT_EQ(list.HitTest(QPoint(5, last.bottom() + 40)), 0);  // below the last item

  QSignalSpy clicks(&list, &ListView::ItemClick);
  // A click reports the clicked item's index and also selects that item.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
  EXPECT_EQ(list.SelectedIndex(), 2);
  QSignalSpy double_clicks(&list, &ListView::DblClick);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(double_clicks.count(), 1);
}

TEST_F(ListViewTest, DropHighlightFollowsItsItem) {
  Fill(3);
  list.SetDropHighlight(2);
  EXPECT_EQ(list.DropHighlight(), 2);
  list.Add(1, "", "first", 1, 1);
  // Inserting before item 2 shifts it to index 3, and the highlight moves with it; removing that
  // item then clears the highlight.
  EXPECT_EQ(list.DropHighlight(), 3);
  list.Remove(3);
  EXPECT_EQ(list.DropHighlight(), 0);
  list.SetDropHighlight(1);
  list.SetDropHighlight(0);
  EXPECT_EQ(list.DropHighlight(), 0);
  // Clearing the highlight also removes the background painted on item 1.
  EXPECT_EQ(list.topLevelItem(0)->data(0, Qt::BackgroundRole), QVariant());
}

TEST_F(ListViewTest, ManualDropModeSwitchesDropsOnAndOff) {
  EXPECT_FALSE(list.ManualDrop());
  // Manual drop starts off, and while it is off the viewport refuses drops.
  EXPECT_FALSE(list.viewport()->acceptDrops());
  list.SetManualDrop(true);
  EXPECT_TRUE(list.ManualDrop());
  EXPECT_TRUE(list.viewport()->acceptDrops());
  list.SetManualDrop(false);
  EXPECT_FALSE(list.viewport()->acceptDrops());
}

TEST_F(ListViewTest, OneColumnWithHeaderTextAndWidthInTwips) {
  list.SetColumnHeaderText("Program instructions");
  EXPECT_EQ(list.ColumnHeaderText(), "Program instructions");
  EXPECT_EQ(list.columnCount(), 1);
  list.SetColumnWidthTwips(2270 - 375);
  EXPECT_EQ(list.columnWidth(0), 126);  // 1895 / 15 = 126.33
  // 126 pixels read back in twips is 126 * 15 = 1890, not the 1895 that was set.
  EXPECT_EQ(list.ColumnWidthTwips(), 1890);
}

TEST_F(ListViewTest, KeysCanBeConsumedByTheHandler) {
  Fill(3);
  list.SetSelectedIndex(1);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  int seen_key = 0, seen_shift = -1;
  QObject::connect(&list, &ListView::KeyDown, [&](int& key_code, int shift) {
    seen_key = key_code;
    seen_shift = shift;
    if (key_code == key::kDown)
      key_code = 0;  // consumed: the selection stays
  });
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(seen_key, key::kDown);
  // Without modifiers, the shift argument is 0.
  EXPECT_EQ(seen_shift, 0);
  EXPECT_EQ(list.SelectedIndex(), 1);
  QTest::keyClick(&list, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(seen_key, 'D');
  // Ctrl and Shift together give the OR of both masks, and the key code is the upper-case letter.
  EXPECT_EQ(seen_shift, kCtrlMask | kShiftMask);
}

// The list with its drag start reachable, as a drag by the mouse would call it.
class DraggableList : public ListView {
 public:
  using ListView::ListView;
  using ListView::startDrag;
};

// A drag arrives over the list (Qt delivers moves and drops only after this).
void EnterWithDrag(ListView* list, QPoint point, const QMimeData& data) {
  QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &enter);
}

// Every signal that an event handler of the list emits, answered by a slot that
// deletes the list or its whole window.
TEST(ListViewDeletedBySlot, NoHandlerTouchesTheListAfterItsSignal) {
  using testing::DeleteOnSignal;
  using Case = testing::DeletingSlotCase<DraggableList>;
  QMimeData dragged;
  // One payload, alive for the whole test, is shared by the enter, move and drop events below,
  // which only point at it.
  dragged.setData("application/x-tarsel-list-item", "1");
  const Case cases[] = {
      {"KeyDown", [](DraggableList* l, QWidget* v) { DeleteOnSignal(l, &ListView::KeyDown, v); },
       [](DraggableList* l, QPoint) { testing::SendKeyPress(l, Qt::Key_Down); }},
      {"ItemClick",
       [](DraggableList* l, QWidget* v) { DeleteOnSignal(l, &ListView::ItemClick, v); },
       [](DraggableList* l, QPoint p) { testing::SendClick(l->viewport(), p); }},
      {"DblClick", [](DraggableList* l, QWidget* v) { DeleteOnSignal(l, &ListView::DblClick, v); },
       [](DraggableList* l, QPoint p) { testing::SendDoubleClick(l->viewport(), p); }},
      {"OLEStartDrag",
       [](DraggableList* l, QWidget* v) { DeleteOnSignal(l, &ListView::OLEStartDrag, v); },
       [](DraggableList* l, QPoint) {
         // Item 2 is selected first so the drag has a selected item to carry.
         l->SetSelectedIndex(2);
         l->startDrag(Qt::MoveAction);
       }},
      {"OLEDragOver",
       [](DraggableList* l, QWidget* v) { DeleteOnSignal(l, &ListView::OLEDragOver, v); },
       [&dragged](DraggableList* l, QPoint p) {
         EnterWithDrag(l, p, dragged);
         QDragMoveEvent move(p, Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(l->viewport(), &move);
       }},
      {"OLEDragDrop",
       [](DraggableList* l, QWidget* v) { DeleteOnSignal(l, &ListView::OLEDragDrop, v); },
       [&dragged](DraggableList* l, QPoint p) {
         EnterWithDrag(l, p, dragged);
         QDropEvent drop(p, Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(l->viewport(), &drop);
       }},
  };
  const auto make = [](QWidget* window) {
    auto* list = new DraggableList(window);
    list->resize(200, 300);
    for (int i = 1; i <= 3; ++i)
      list->Add(0, QString("MI%1").arg(i), QString("item %1").arg(i), 1, 1);
    // Manual drop mode is on, so the viewport accepts the drag cases' events and reports them.
    list->SetManualDrop(true);
    return list;
  };
  // The cases' point is the centre of item 2, a real item for the clicks, double clicks and drops.
  const auto second_item = [](DraggableList* l) {
    return l->visualItemRect(l->topLevelItem(1)).center();
  };
  for (const Case& c : cases)
    testing::ExpectDeletedBySlot<DraggableList>(c, make, second_item);
}

}  // namespace
}  // namespace tarsel
