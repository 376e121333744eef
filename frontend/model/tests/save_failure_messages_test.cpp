// A save that fails tells the user which file and why, whichever command
// made it: the reason the file system gave reaches the message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "mi_file.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "set_fixture.h"

namespace tarsel {
namespace {

// Each case write-protects one file and runs one command that must replace it.
class SaveFailureMessagesTest : public testing::SetTest {
 protected:
  void SetUp() override {
    SetTest::SetUp();
    // A two-qubit set named s with one micro instruction, Walk, opened before each test.
    Write("MI/s/qubits.dat", " 2 \r\n");
    Write("MI/s/Walk.mi", "!Micro instruction \r\n!ABOUT\r\n!a walk\r\n!END\r\n");
    OpenSet("s");
  }
  // Takes every write permission bit from `relative`: write-protected even
  // for root, who runs these tests.
  void Protect(const std::string& relative) const {
    ASSERT_EQ(::chmod((root_ + relative).c_str(), 0444), 0);
  }
  // The reason text the file system's refusal becomes; root_ already ends with a slash.
  std::string Refusal(const std::string& relative) const {
    return "cannot replace " + root_ + relative + ": the file is write-protected";
  }
  // Selects the list entry showing `text` and turns its key into the slot the editor's commands
  // take.
  int Slot(const std::string& text) {
    list_.Select(text);
    return SlotOfKey(list_.ItemKey(list_.SelectedIndex()));
  }
};

TEST_F(SaveFailureMessagesTest, EveryCommandShowsWhyAFileWasNotSaved) {
  struct Case {
    const char* what;
    std::string protect;  // below the data root
    std::function<void()> command;
    std::string message;
  };
  // Absolute paths, as the messages name them.
  const std::string walk = root_ + "MI/s/Walk.mi";
  const std::string qubits = root_ + "MI/s/qubits.dat";
  const Case cases[] = {
      {"save all", "MI/s/Walk.mi", [] { SaveAllMIFiles(); },
       "These micro-instruction files could not be written:\r" + walk + " (" +
           Refusal("MI/s/Walk.mi") + ")\rEach of them is as it was before."},
      {"the editor's store", "MI/s/Walk.mi", [this] { CommitMIName(Slot("Walk")); },
       "Cannot write " + walk + ".\r" + Refusal("MI/s/Walk.mi")},
      {"the qubit count", "MI/s/qubits.dat", [] { ChangeQubitCount(3); },
       "Cannot write " + qubits + ".\r" + Refusal("MI/s/qubits.dat") +
           "\rThe number of qubits stays at 2."},
      {"a set copy", "MI/t/Walk.mi",
       [this] {
         // Scripts the answer to the set copy's name prompt, so the copy goes to set t.
         AnswerName("t");
         CopyMISet();
       },
       "Cannot copy " + walk + "\rto " + root_ + "MI/t/Walk.mi.\r" + Refusal("MI/t/Walk.mi")},
  };
  // The copy's target exists before the loop, so the set copy must replace it and Read can take
  // its contents.
  Write("MI/t/Walk.mi", "the copy's own");
  for (const Case& c : cases) {
    Protect(c.protect);
    // Taken after protecting, so a command that slipped past the protection shows up as changed
    // contents.
    const std::string before = Read(c.protect);
    driver_->ExpectMessage(c.message, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    c.command();
    EXPECT_EQ(driver_->Pending(), 0u) << c.what;
    EXPECT_EQ(Read(c.protect), before) << c.what;
    // Gives write permission back before the next case, which may protect the same file again.
    ASSERT_EQ(::chmod((root_ + c.protect).c_str(), 0644), 0);
  }
}

}  // namespace
}  // namespace tarsel
