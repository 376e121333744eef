// The temporary files that saves killed before their rename left in a folder
// go when the folder is next saved into, or its set opened; reading a program
// deletes nothing. A command looks through each folder once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "mi_sets.h"
#include "mi_table_ops.h"
#include "program_files.h"
#include "save_temp.h"
#include "set_fixture.h"

namespace tarsel {
namespace {

using StaleSavesTest = testing::SetTest;

TEST_F(StaleSavesTest, StaleTemporaryFilesGoAtTheFoldersNextSaveNotAtAReading) {
  struct Case {
    const char* what;
    std::string dir;  // below the data root
    std::function<void()> open;
    bool removed;  // by the opening alone
  };
  const Case cases[] = {
      {"a set", "MI/s/", [this] { OpenSet("s"); }, true},
      {"a program", "progs/", [] { OpenQuantumProgram("progs/p.tsp"); }, false},
      {"a called program", "called/",
       [this] {
         Openers().open_program = [](int p, const std::string& path) {
           return LoadProgramFile(path, p);
         };
         list_.Select("walk");
         OpenSelectedMI();
       },
       false},
  };
  Write("MI/s/qubits.dat", " 2 \r\n");
  Write("MI/s/walk.MP", "@called/q.tsp\r\n");
  Write("progs/p.tsp", "!Quantum program progs/p.tsp\r\n");
  Write("called/q.tsp", "!Quantum program called/q.tsp\r\n");
  for (const Case& c : cases) {
    Write(c.dir + ".tarsel-save-k1ll3d", "killed between write and rename");
    Write(c.dir + "keep.tarsel-save-k1ll3d", "not ours");
    c.open();
    EXPECT_EQ(Exists(c.dir + ".tarsel-save-k1ll3d"), !c.removed) << c.what;
    EXPECT_TRUE(Exists(c.dir + "keep.tarsel-save-k1ll3d")) << c.what;
  }
  // The programs' next saves.
  for (int p = 1; p <= 2; ++p)
    EXPECT_EQ(SaveProgram(p), 0);
  for (const Case& c : cases) {
    EXPECT_FALSE(Exists(c.dir + ".tarsel-save-k1ll3d")) << c.what;
    EXPECT_TRUE(Exists(c.dir + "keep.tarsel-save-k1ll3d")) << c.what;
  }
}

// Save all writes every entry of the set into one folder, and looks through it
// for stale saves once, not once an entry.
TEST_F(StaleSavesTest, SaveAllLooksThroughTheSetsFolderOnce) {
  Write("MI/s/qubits.dat", " 2 \r\n");
  for (const char* name : {"a.mi", "b.mi", "c.mi", "d.mi", "e.mi"})
    Write(std::string("MI/s/") + name, "!Micro instruction \r\n");
  OpenSet("s");
  const long before = fs::detail::StaleSaveScans();
  EXPECT_TRUE(SaveAllMIFiles());
  EXPECT_EQ(fs::detail::StaleSaveScans() - before, 1);
}

}  // namespace
}  // namespace tarsel
