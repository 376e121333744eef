// A link file whose line is megabytes long (a damaged or foreign file): the
// set opens, the path names nothing, and the message quotes a bounded part
// of it, its beginning and its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mi_sets.h"
#include "set_fixture.h"

namespace tarsel {
namespace {

using testing::SetTest;
using Strings = std::vector<std::string>;

TEST_F(SetTest, AMegabyteLinkLineIsNotFoundAndQuotedInPart) {
  const std::string middle(4 << 20, 'x');
  const std::string path = "progs\\" + middle + ".tsp";
  Write("MI/s/Far.MP", "@" + path + "\r\n");
  Write("MI/s/Walk.mi", "!Micro instruction \r\n!ABOUT\r\n!a walk\r\n!END\r\n");
  const std::string quoted =
      "progs\\" + std::string(124, 'x') + "\xE2\x80\xA6" + std::string(125, 'x') + ".tsp";
  driver_->ExpectMessage(
      "Program file \r" + quoted + "\rcould not be found.\rMicro program Far.MP not loaded.",
      MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  OpenSet("s");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk"}));
  EXPECT_EQ(Read("MI/s/Far.MP"), "@" + path + "\r\n");  // the user's file stays
}

}  // namespace
}  // namespace tarsel
