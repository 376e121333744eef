// Result files left by an earlier run under another letter case: a new run
// writes its own records alone, never appended to the old file.
#include <algorithm>

#include "korvex_harness.h"

namespace korvex_test {
namespace {

class CaseTwins : public EngineTest {};

TEST_F(CaseTwins, ANewRunNeverAppendsToAnOldSpellingOfItsResultFiles) {
  Write("a.mi", MicroInstruction(1, 1, 0.1));
  Write("prog.tsp", "@a.mi\n");
  const std::vector<std::string> old_names = {"state.out", "STATE.OUT", "qubit01.out",
                                              "QUBIT01.OUT", "Qubit02.Out"};
  for (const std::string& name : old_names)
    Write(name, "# a record of an earlier run\n");

  Caller c;
  c.no_output = 0;
  c.step_mode = 0;
  c.Start("prog.tsp");
  ASSERT_EQ(c.status, 0);

  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(dir()))
    entries.push_back(entry.path().filename().string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries,
            (std::vector<std::string>{"a.mi", "final.state", "final_state.out", "korvexdll.log",
                                      "prog.tsp", "qubit01.out", "qubit02.out", "state.out"}));
  for (const char* name : {"state.out", "qubit01.out", "qubit02.out"}) {
    const std::vector<std::string> lines = Lines(name);
    ASSERT_FALSE(lines.empty()) << name;
    EXPECT_EQ(Count(lines, "earlier run"), 0) << name;
    EXPECT_EQ(lines[0].substr(0, 9), "# istamp,") << name;
  }
}

}  // namespace
}  // namespace korvex_test
