// Opening a program-call entry whose program cannot be read, in the whole
// application: the user is told why, and no window is made for it, shown or
// hidden, so nothing can later be saved over the program.
#include <sys/stat.h>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <optional>
#include <string>

#include "application_fixture.h"
#include "machine_conditions.h"
#include "mi_list/mi_list.h"
#include "mi_table_ops.h"

namespace tarsel::testing {
namespace {

class ProgramCallOpenTest : public ApplicationTest {
 protected:
  void Select(const QString& text) {
    MIList& list = *main_->MIListWindow();
    for (int i = 1; i <= list.Micro()->Count(); ++i) {
      if (list.Micro()->Text(i) == text)
        list.Micro()->SetSelectedIndex(i);
    }
  }
};

TEST_F(ProgramCallOpenTest, AnUnreadableCalledProgramOpensNoWindowAndKeepsNoSlot) {
  const std::string program = "!Quantum program progs/locked.tsp\r\n@Initialize.MI\r\n";
  WriteDataFile("progs/locked.tsp", program);
  ASSERT_EQ(::chmod((DataRoot() + "progs/locked.tsp").c_str(), 0), 0);
  // A file whose every read fails, whoever reads it.
  std::filesystem::create_symlink("/proc/self/mem", DataRoot() + "progs/failing.tsp");
  WriteDataFile("MI/default/locked.MP", "@progs/locked.tsp\r\n");
  WriteDataFile("MI/default/failing.MP", "@progs/failing.tsp\r\n");
  AsNobody::OpenTree(DataRoot());
  Start(false);
  struct Case {
    const char* entry;
    bool as_nobody;  // root reads the file whatever its mode
    std::string message;
  };
  const Case cases[] = {
      {"locked", true, "Unable to read " + DataRoot() + "progs/locked.tsp\rPermission denied"},
      {"failing", false, "Unable to read " + DataRoot() + "progs/failing.tsp\rInput/output error"},
  };
  const int frames = static_cast<int>(main_->Area()->subWindowList().size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Select(c.entry);
    driver_->ExpectMessage(c.message, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    {
      std::optional<AsNobody> nobody;
      if (c.as_nobody)
        nobody.emplace();
      OpenSelectedMI();
    }
    EXPECT_EQ(driver_->Pending(), 0u);
    for (int p = 1; p <= kProgramSlots; ++p) {
      EXPECT_EQ(Core().ProgramFiles(p), "") << p;
      EXPECT_EQ(Window(p), nullptr) << p;
      EXPECT_EQ(Views().programs[static_cast<std::size_t>(p)], nullptr) << p;
    }
    EXPECT_EQ(Core().OpenProgramCount, 0);
    EXPECT_EQ(static_cast<int>(main_->Area()->subWindowList().size()), frames);
  }
  ASSERT_EQ(::chmod((DataRoot() + "progs/locked.tsp").c_str(), 0644), 0);
  EXPECT_EQ(ReadDataFile("progs/locked.tsp"), program);
}

}  // namespace
}  // namespace tarsel::testing
