// Opening a set or a program removes the temporary files that saves killed
// before their rename left in its directory; nothing else goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "mi_sets.h"
#include "mi_table_ops.h"
#include "program_files.h"
#include "set_fixture.h"

namespace tarsel {
namespace {

using StaleSavesTest = testing::SetTest;

TEST_F(StaleSavesTest, OpeningADirectoryRemovesStaleTemporaryFiles) {
  struct Case {
    const char* what;
    std::string dir;  // below the data root
    std::function<void()> open;
  };
  const Case cases[] = {
      {"a set", "MI/s/", [this] { OpenSet("s"); }},
      {"a program", "progs/", [] { OpenQuantumProgram("progs/p.tsp"); }},
      {"a called program", "called/",
       [this] {
         Openers().open_program = [](int p, const std::string& path) {
           return LoadProgramFile(path, p);
         };
         list_.Select("walk");
         OpenSelectedMI();
       }},
  };
  Write("MI/s/qubits.dat", " 2 \r\n");
  Write("MI/s/walk.MP", "@called/q.tsp\r\n");
  Write("progs/p.tsp", "!Quantum program progs/p.tsp\r\n");
  Write("called/q.tsp", "!Quantum program called/q.tsp\r\n");
  for (const Case& c : cases) {
    Write(c.dir + ".tarsel-save-k1ll3d", "killed between write and rename");
    Write(c.dir + "keep.tarsel-save-k1ll3d", "not ours");
    c.open();
    EXPECT_FALSE(Exists(c.dir + ".tarsel-save-k1ll3d")) << c.what;
    EXPECT_TRUE(Exists(c.dir + "keep.tarsel-save-k1ll3d")) << c.what;
  }
}

}  // namespace
}  // namespace tarsel
