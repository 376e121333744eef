// The editor under a German desktop, whose locale writes numbers with a
// decimal comma: the editor's texts are read back by lexnum, so they show
// "." all the same, OK stores what they show, and the file says ".".
#include <QRadioButton>
#include <clocale>

#include "editor_fixture.h"
#include "german_locale.h"

namespace tarsel::testing {
namespace {

using EditorGermanLocaleTest = EditorTest;

TEST_F(EditorGermanLocaleTest, TheLocaleHasADecimalComma) {
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
}

TEST_F(EditorGermanLocaleTest, TextsShowAPointAndOkStoresTheirValues) {
  SetQubits(2);
  const int k = AddMI("walk.mi", true);
  MIRecord& r = Core().MITable(k);
  // Cells of Grid1(0) (couplings) and Grid1(1) (fields), each with its value.
  const struct {
    int grid, row, col;
    double value;
    const char* text;
  } cells[] = {
      {0, 1, 3, 0.025, "2.5e-2"},                   // Jz of 1 - 2
      {0, 1, 1, -1.0 / 3, "-3.3333333333e-1"},      // Jx
      {1, 1, 1, 1, "1.e+0"},                        // Hx_0 of qubit 1
      {1, 4, 2, 1.5, "1.5e+0"},                     // phi_x of qubit 2
      {1, 12, 2, 6.02214076e23, "6.02214076e+23"},  // phi_z of qubit 2
  };
  r.J(1, 2, 2) = cells[0].value;
  r.J(1, 2, 0) = cells[1].value;
  r.Field(1, kHx0) = cells[2].value;
  r.Field(2, kPhiX) = cells[3].value;
  r.Field(2, kPhiZ) = cells[4].value;
  r.FieldSteps = 100;
  r.IntermediateSteps = 10;
  r.TimeStep = 0.0025;
  r.TimeStepMode = 0;
  DefaultMI& w = Open(k);
  for (const auto& c : cells)
    EXPECT_EQ(w.Grid1[c.grid]->TextMatrix(c.row, c.col).toStdString(), c.text) << c.value;
  EXPECT_EQ(w.Text3[2]->text().toStdString(), "2.5e-3");
  EXPECT_EQ(w.Text3[3]->text().toStdString(), "2.5e+0");

  // Typed as a German user types it: the point is what the reader takes.
  w.Text3[2]->setFocus();
  w.Text3[2]->selectAll();
  QTest::keyClicks(w.Text3[2], "1.25e-2");
  EXPECT_EQ(w.Text3[2]->text().toStdString(), "1.25e-2");
  EXPECT_EQ(w.Text3[3]->text().toStdString(), "1.25e+1");

  ASSERT_EQ(CommitMIEditor(0, w), 0) << "OK stores and closes";
  const MIRecord& stored = Core().MITable(k);
  EXPECT_EQ(stored.J(1, 2, 2), cells[0].value);
  EXPECT_EQ(stored.J(1, 2, 0), -0.33333333333);  // as shown, ten places
  EXPECT_EQ(stored.Field(1, kHx0), cells[2].value);
  EXPECT_EQ(stored.Field(2, kPhiX), cells[3].value);
  EXPECT_EQ(stored.Field(2, kPhiZ), cells[4].value);
  EXPECT_EQ(stored.TimeStep, 0.0125);
  EXPECT_EQ(stored.FieldSteps, 100);

  const std::string file = ReadDataFile("MI/test/walk.mi");
  EXPECT_NE(file.find("\r\n1,2, -.33333333333,0,.025,  ! Jx, Jy, Jz \r\n"), std::string::npos)
      << file;
  EXPECT_NE(file.find("\r\n1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, \r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\n0, 0, 0, 0, 0, 0, 0, 0, 0, 1.5, 0, 6.02214076E+23, \r\n"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("\r\nTIME STEP\r\n.0125\r\nEND\r\n"), std::string::npos) << file;
}

}  // namespace
}  // namespace tarsel::testing

int main(int argc, char** argv) {
  return tarsel::testing::RunAllTestsUnderGermanLocale(argc, argv);
}
