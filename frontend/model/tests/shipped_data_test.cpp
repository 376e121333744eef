// The shipped default set is in the files' own formats: its INITIALIZE is
// exactly what the writer makes of the default INITIALIZE record.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "file_text.h"
#include "mi_file.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {

using testing::ReadAll;

TEST(ShippedData, DefaultSetHoldsTwoQubitsAndItsInitialize) {
  const std::string set = std::string(TARSEL_DATA_DIR) + "/MI/default/";
  EXPECT_EQ(ReadAll(set + "qubits.dat"), " 2 \r\n");

  ResetCore();
  MIRecord& r = Core().MITable(1);
  r.Used = kTrue;
  r.Name = "Initialize.mi";
  r.About = "All qubits |0>";
  r.InitialState = kSpinUp;
  EXPECT_EQ(ReadAll(set + "Initialize.mi"), MIFileText(r, 2));
}

}  // namespace
}  // namespace tarsel
