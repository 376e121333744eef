/*
 * Tests the modal layer: MsgBox, CommonDialog and ShowModal go through whichever driver is
 * current, and a ScriptedModalDriver answers them from expectations queued beforehand. The
 * scripted driver reports a gtest failure when a call does not match or an expectation is never
 * used, and restores the previous driver when it is destroyed. The Qt driver's helpers turn
 * carriage returns into line breaks and pipe-separated filters into Qt name filters. The last test
 * shows real QMessageBoxes and presses their buttons from a zero-delay timer.
 */
#include "modal_driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "qt_modal_driver.h"
#include "scripted_modal_driver.h"

namespace tarsel {
namespace {

using testing::ScriptedModalDriver;

TEST(ModalDriver, MessagesGoThroughTheInstalledDriver) {
  // Constructing the scripted driver makes it current, so the MsgBox calls below reach it and no
  // real box is shown.
  ScriptedModalDriver driver;
  driver.ExpectMessage("Save before closing?", MsgIcon::Exclamation, MsgButtons::YesNoCancel,
                       MsgResult::No);
  // The optional last argument is the expected title, matched against MsgBox's fourth argument.
  driver.ExpectMessage("a\rb", MsgIcon::None, MsgButtons::OkOnly, MsgResult::Ok, "About");
  EXPECT_EQ(MsgBox("Save before closing?", MsgButtons::YesNoCancel, MsgIcon::Exclamation),
            MsgResult::No);
  EXPECT_EQ(MsgBox("a\rb", MsgButtons::OkOnly, MsgIcon::None, "About"), MsgResult::Ok);
  // Pending counts expectations not yet used; zero shows both queued messages were consumed.
  EXPECT_EQ(driver.Pending(), 0u);
}

TEST(ModalDriver, TheScriptedDriverFailsOnWhatItDoesNotExpect) {
  // Each block builds its own driver, so a failure raised at its destruction, such as the
  // never-shown case, still falls inside the block that EXPECT_NONFATAL_FAILURE watches.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedModalDriver driver;
        EXPECT_EQ(MsgBox("Surprise", MsgButtons::YesNo), MsgResult::No);
      },
      "unexpected message \"Surprise\"");
  // The text and buttons match, but the icons differ (Critical expected, Information shown), and
  // the failure names the icon.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedModalDriver driver;
        driver.ExpectMessage("Text", MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
        MsgBox("Text", MsgButtons::OkOnly, MsgIcon::Information);
      },
      "icon");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedModalDriver driver;
        driver.ExpectMessage("Text", MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
      },
      "expected message never shown");
  // The script compares text as given: "\r" and "\n" differ here, because carriage returns become
  // line breaks only in MessageText.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedModalDriver driver;
        driver.ExpectMessage("Line 1\rLine 2", MsgIcon::None, MsgButtons::OkOnly, MsgResult::Ok);
        MsgBox("Line 1\nLine 2");
      },
      "message text");
}

// Drivers nest like a stack: the inner one is current while it lives, then the outer one is
// current again.
TEST(ModalDriver, TheScriptedDriverPutsThePreviousDriverBack) {
  ScriptedModalDriver outer;
  {
    ScriptedModalDriver inner;
    EXPECT_EQ(&CurrentModalDriver(), &inner);
  }
  EXPECT_EQ(&CurrentModalDriver(), &outer);
}

TEST(CommonDialog, PassesItsPropertiesAndAnEmptyNameMeansCancelled) {
  ScriptedModalDriver driver;
  // The arguments are the save flag, the expected title and the file name the script returns.
  driver.ExpectFileDialog(true, "Save program as", "/data/progs/a.tsp");
  driver.ExpectFileDialog(false, "Open", "");
  CommonDialog dialog;
  dialog.DialogTitle = "Save program as";
  dialog.InitDir = "/data/progs/";
  dialog.Flags = kOfnOverwritePrompt | kOfnHideReadOnly;
  dialog.Filter = "Quantum Program (*.TSP)|*.TSP|All files (*.*)|*.*";
  dialog.ShowSave();
  EXPECT_EQ(dialog.FileName, "/data/progs/a.tsp");
  const FileDialogRequest& seen = driver.FileDialogs().front();
  EXPECT_TRUE(seen.save);
  EXPECT_EQ(seen.init_dir, "/data/progs/");
  // The two OFN flags OR together to 6, and the request carries them as given.
  EXPECT_EQ(seen.flags, 6);
  EXPECT_EQ(seen.filter, dialog.Filter);
  dialog.DialogTitle = "Open";
  dialog.ShowOpen();
  // The script returned an empty name for the Open dialog, which the caller treats as cancelled.
  EXPECT_EQ(dialog.FileName, "");
}

TEST(ModalDriver, DialogsArePlayedByTheScript) {
  ScriptedModalDriver driver;
  QDialog dialog;
  dialog.setWindowTitle("before");
  // Instead of showing the dialog, the script runs this callback on it, keyed by the name passed
  // to ShowModal.
  driver.ExpectDialog("GetDirName", [](QDialog& d) { d.setWindowTitle("after"); });
  ShowModal(dialog, "GetDirName");
  EXPECT_EQ(dialog.windowTitle(), "after");
}

TEST(QtModalDriver, IsTheDefaultOnceChosen) {
  // Once the Qt driver is the default, a live scripted driver still takes precedence over it.
  UseQtModalDriver();
  EXPECT_NE(dynamic_cast<QtModalDriver*>(&CurrentModalDriver()), nullptr);
  ScriptedModalDriver script;
  EXPECT_EQ(&CurrentModalDriver(), &script);
}

TEST(QtModalDriver, CarriageReturnsBreakLines) {
  // A lone "\r" and a "\r\n" pair each become one "\n".
  EXPECT_EQ(MessageText("a\rb\r\nc"), "a\nb\nc");
}

TEST(QtModalDriver, FiltersBecomeQtNameFilters) {
  // Each description|pattern pair becomes one filter, joined by ";;". An upper-case pattern gains
  // its lower-case form ("*.TSP" becomes "*.TSP *.tsp"), while "*.*" stays as it is.
  EXPECT_EQ(QtNameFilters("Quantum Program (*.TSP)|*.TSP|All files (*.*)|*.*"),
            "Quantum Program (*.TSP *.tsp);;All files (*.*)");
  EXPECT_EQ(QtNameFilters(""), "");
}

// Answers the message box Qt shows next by pressing `button`.
void PressWhenShown(QMessageBox::StandardButton button, QString* text, QString* title,
                    QMessageBox::Icon* icon) {
  // A zero-delay timer fires only when an event loop runs, which here is the message box's own
  // modal loop, so the box is the active modal widget by then.
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    *text = box->text();
    *title = box->windowTitle();
    *icon = box->icon();
    // Clicking the button closes the box, and the blocked ShowMessage call returns the matching
    // result.
    box->button(button)->click();
  });
}

TEST(QtModalDriver, ShowsRealMessageBoxes) {
  struct Case {
    MsgButtons buttons;
    MsgIcon icon;
    QMessageBox::StandardButton press;
    MsgResult result;
    QMessageBox::Icon qt_icon;
  };
  // Every case covers one button set. Exclamation maps to Qt's Warning icon, and None maps to
  // NoIcon.
  const Case cases[] = {
      {MsgButtons::OkOnly, MsgIcon::Critical, QMessageBox::Ok, MsgResult::Ok,
       QMessageBox::Critical},
      {MsgButtons::OkCancel, MsgIcon::Information, QMessageBox::Cancel, MsgResult::Cancel,
       QMessageBox::Information},
      {MsgButtons::YesNoCancel, MsgIcon::Exclamation, QMessageBox::Yes, MsgResult::Yes,
       QMessageBox::Warning},
      {MsgButtons::YesNo, MsgIcon::None, QMessageBox::No, MsgResult::No, QMessageBox::NoIcon},
  };
  QtModalDriver driver;
  for (const Case& c : cases) {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // This must be scheduled before ShowMessage, which does not return until the box is closed.
    PressWhenShown(c.press, &text, &title, &icon);
    EXPECT_EQ(driver.ShowMessage(MessageRequest{"one\rtwo", c.buttons, c.icon, "Tarsel"}),
              c.result);
    EXPECT_EQ(text, "one\ntwo");
    EXPECT_EQ(title, "Tarsel");
    EXPECT_EQ(icon, c.qt_icon);
  }
}

}  // namespace
}  // namespace tarsel
