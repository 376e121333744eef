// The small layers: pictures, twips, keys, the event pass, the pointer and
// the Win32 stand-ins.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <string>

#include "events.h"
#include "image_list.h"
#include "keys.h"
#include "modal_driver.h"
#include "twips.h"
#include "win32.h"

namespace tarsel {
namespace {

// A picture counts as drawn when any pixel has a non-zero alpha; a null or fully transparent
// pixmap gives false.
bool HasInk(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0)
        return true;
    }
  }
  return false;
}

// Pictures are numbered from 1, so index 0 and count + 1 both give a null pixmap.
TEST(ImageLists, HoldTheirPicturesFromIndexOne) {
  struct Case {
    ImageList list;
    int count;
  };
  // Each case pairs one picture list with the number of pictures it must hold.
  const Case cases[] = {{FileCommandPictures(), 4},
                        {MicroInstructionPictures(), 20},
                        {ProgramPictures(), 15},
                        {SetFolderPictures(), 1}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.list.Count(), c.count);
    for (int i = 1; i <= c.count; ++i) {
      // Every picture is 16 by 16 and has at least one visible pixel.
      EXPECT_EQ(c.list.Pixmap(i).size(), QSize(16, 16)) << i;
      EXPECT_TRUE(HasInk(c.list.Pixmap(i))) << "picture " << i << " of " << c.count;
    }
    EXPECT_TRUE(c.list.Pixmap(0).isNull());
    EXPECT_TRUE(c.list.Pixmap(c.count + 1).isNull());
    EXPECT_TRUE(c.list.Icon(c.count + 1).isNull());
  }
}

// Each pair is compared once (j runs from i + 1), so no two program pictures may have identical
// images.
TEST(ImageLists, EverySubjectHasItsOwnPicture) {
  const ImageList program = ProgramPictures();
  for (int i = 1; i <= program.Count(); ++i) {
    for (int j = i + 1; j <= program.Count(); ++j) {
      EXPECT_NE(program.Pixmap(i).toImage(), program.Pixmap(j).toImage()) << i << " " << j;
    }
  }
  // The application icon must offer at least one size.
  EXPECT_FALSE(ApplicationIcon().availableSizes().isEmpty());
}

TEST(Twips, FifteenToAPixel) {
  struct Case {
    double twips;
    int pixels;
  };
  // ToPixels divides by 15 and rounds halves to even: 22.5 gives 1.5, which rounds to 2. 7.5 gives
  // 0.5, which rounds to 0. 37.5 gives 2.5, which rounds to 2. And -15 gives -1.
  for (const Case& c : {Case{0, 0}, Case{15, 1}, Case{3540, 236}, Case{2400, 160}, Case{22.5, 2},
                        Case{7.5, 0}, Case{37.5, 2}, Case{-15, -1}}) {
    EXPECT_EQ(twips::ToPixels(c.twips), c.pixels) << c.twips;
  }
  EXPECT_EQ(twips::ToTwips(236), 3540);
  EXPECT_EQ(twips::TwipsPerPixelX(), 15);
  EXPECT_EQ(twips::TwipsPerPixelY(), 15);

  QWidget parent;
  QWidget child(&parent);
  // Each field is divided by 15: 120, 480, 2295 and 315 twips become 8, 32, 153 and 21 pixels.
  twips::SetGeometry(child, {120, 480, 2295, 315});
  EXPECT_EQ(child.geometry(), QRect(8, 32, 153, 21));
  // Reading back multiplies by 15, so it returns the same numbers only because every field was a
  // multiple of 15.
  const twips::Geometry back = twips::GeometryOf(child);
  EXPECT_EQ(back.left, 120);
  EXPECT_EQ(back.top, 480);
  EXPECT_EQ(back.width, 2295);
  EXPECT_EQ(back.height, 315);
}

// Letters and digits take their upper-case ASCII codes (D is 68, 5 is 53). The shift bits are
// Shift 1, Ctrl 2 and Alt 4, ORed together, so Ctrl+Shift gives 3.
TEST(Keys, VirtualKeyCodesAndShiftBits) {
  struct Case {
    int qt_key;
    Qt::KeyboardModifiers modifiers;
    int code;
    int shift;
  };
  const Case cases[] = {
      {Qt::Key_Delete, Qt::NoModifier, 46, 0},
      {Qt::Key_D, Qt::ControlModifier, 68, 2},
      {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, 83, 3},
      {Qt::Key_Return, Qt::NoModifier, 13, 0},
      {Qt::Key_Enter, Qt::KeypadModifier, 13, 0},
      {Qt::Key_Escape, Qt::NoModifier, 27, 0},
      {Qt::Key_Tab, Qt::NoModifier, 9, 0},
      {Qt::Key_Up, Qt::AltModifier, 38, 4},
      {Qt::Key_Down, Qt::NoModifier, 40, 0},
      {Qt::Key_F5, Qt::ShiftModifier, 116, 1},
      {Qt::Key_F9, Qt::NoModifier, 120, 0},
      {Qt::Key_5, Qt::NoModifier, 53, 0},
      {Qt::Key_Backspace, Qt::NoModifier, 8, 0},
      {Qt::Key_Eacute, Qt::NoModifier, 0, 0},
  };
  for (const Case& c : cases) {
    QKeyEvent event(QEvent::KeyPress, c.qt_key, c.modifiers);
    EXPECT_EQ(KeyCodeOf(event), c.code) << c.qt_key;
    EXPECT_EQ(ShiftOf(event), c.shift) << c.qt_key;
  }
}

TEST(Events, DoEventsRunsPendingEvents) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  // DoEvents must run already-queued events, so the zero-delay timer has fired before it returns.
  DoEvents();
  EXPECT_TRUE(ran);
  Beep();  // the Qt driver's beep must not fail offscreen
}

TEST(Events, TheMousePointerIsAState) {
  EXPECT_EQ(GetMousePointer(), MousePointer::Default);
  SetMousePointer(MousePointer::Hourglass);
  // Setting the same pointer twice must not stack a second override cursor; otherwise one restore
  // would not clear it.
  SetMousePointer(MousePointer::Hourglass);
  EXPECT_EQ(GetMousePointer(), MousePointer::Hourglass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetMousePointer(MousePointer::Default);
  EXPECT_EQ(GetMousePointer(), MousePointer::Default);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // one set, one restore
  // Setting Default when it is already Default leaves no override cursor and must not fail.
  SetMousePointer(MousePointer::Default);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Win32, VersionAndRegistryFindNothingOfWindows) {
  EXPECT_EQ(win32::WindowsMajorVersion(), 0);
  // The value is filled with text first, to show that a failed query still clears it.
  std::string value = "old";
  EXPECT_FALSE(win32::QueryRegistryValue(win32::RegistryRoot::LocalMachine,
                                         "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                                         &value));
  EXPECT_EQ(value, "");
}

TEST(Win32, ShellOpenReportsLikeShellExecute) {
  std::string opened;
  bool succeed = true;
  // The opener is replaced so that nothing is really launched. It records the path and returns the
  // value of succeed.
  win32::SetDocumentOpener([&](const std::string& file) {
    opened = file;
    return succeed;
  });
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  // On success the result is any value above 32, and the path reaches the opener unchanged.
  EXPECT_GT(win32::ShellOpenDocument(self), 32);
  EXPECT_EQ(opened, self);
  succeed = false;
  // When the opener reports failure, the result is 31.
  EXPECT_EQ(win32::ShellOpenDocument(self), 31);
  opened.clear();
  // A missing file gives 2 before any opener is called, so opened stays empty.
  EXPECT_EQ(win32::ShellOpenDocument("/no/such/help.htm"), 2);
  EXPECT_EQ(opened, "");
}

TEST(Win32, PlacesAMinimisedChild) {
  QMdiArea area;
  area.resize(800, 600);
  QMdiSubWindow* child = area.addSubWindow(new QWidget());
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  child->show();
  win32::WindowPlacement placement;
  // The length is filled in the way a Windows caller would; the placement functions do not read
  // it.
  placement.length = 44;
  ASSERT_TRUE(win32::GetWindowPlacement(child, &placement));
  EXPECT_EQ(placement.showCmd, win32::kSwShowNormal);
  // Without this flag, a minimised child keeps its own position instead of moving to
  // ptMinPosition.
  placement.flags = win32::kWpfSetMinPosition;
  placement.showCmd = win32::kSwShowMinimized;
  placement.ptMinPositionX = 236;
  placement.ptMinPositionY = 375;
  ASSERT_TRUE(win32::SetWindowPlacement(child, placement));
  EXPECT_TRUE(child->isMinimized());
  // The position is in the MDI area's coordinates, applied after minimising.
  EXPECT_EQ(child->pos(), QPoint(236, 375));
  ASSERT_TRUE(win32::GetWindowPlacement(child, &placement));
  EXPECT_EQ(placement.showCmd, win32::kSwShowMinimized);
  // A null window gives false and leaves the placement untouched.
  EXPECT_FALSE(win32::GetWindowPlacement(nullptr, &placement));
}

TEST(Win32, TopmostWindowStaysShown) {
  QWidget window;
  window.show();
  // Changing the window flags hides a shown window, so SetTopmost must show it again; isVisible
  // checks that.
  win32::SetTopmost(&window, true);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window.isVisible());
  win32::SetTopmost(&window, false);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
}  // namespace tarsel
