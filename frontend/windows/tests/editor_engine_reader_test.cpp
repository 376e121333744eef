// A file the editor stores is read by the engine's own reader to the values
// typed into the editor.
#include <QCheckBox>
#include <QRadioButton>
#include <memory>

#include "editor_fixture.h"
#include "io/input.h"

namespace tarsel::testing {
namespace {

class EditorEngineReaderTest : public EditorTest {};

TEST_F(EditorEngineReaderTest, TheEngineReadsWhatTheEditorStores) {
  SetQubits(3);
  const int k = AddMI("walk.mi", true);
  DefaultMI& w = Open(k);
  // Each row is a pair of qubits, 1-2, 1-3 and 2-3, and each column is Jx, Jy or Jz, as the checks
  // below read them back; the texts mix forms such as ".125", "3d2" and "1.e-3".
  const char* couplings[3][3] = {{"1", "-2.5e-1", ".125"}, {"0", "0", "3d2"}, {"1.e-3", "-7", "0"}};
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 3; ++c)
      w.Grid1[0]->SetTextMatrix(r, c, couplings[r - 1][c - 1]);
  }
  // Each of the 12 field rows gets r * 0.5 - q per qubit, so row 3 of qubit 2 holds -0.5, and the
  // values can be told apart when read back.
  for (int r = 1; r <= 12; ++r) {
    for (int q = 1; q <= 3; ++q)
      w.Grid1[1]->SetTextMatrix(r, q, QString::number(r * 0.5 - q));
  }
  w.Text3[0]->setText("7");
  w.Text3[1]->setText("11");
  w.Text3[2]->setText("2.5e-2");
  w.Option1[0]->setChecked(true);
  w.Check1->setChecked(true);
  // OK writes walk.mi into MISetDir, which the reader opens next.
  ASSERT_EQ(CommitMIEditor(0, w), 0);

  auto reader = std::make_unique<korvex::InputReader>();
  reader->Reset();
  std::string path = Core().MISetDir;
  path.append("walk.mi");
  ASSERT_EQ(reader->Open(path), korvex::InputReader::OpenResult::kOpened);
  auto op = std::make_unique<korvex::Operation>();
  korvex::ReadContext context;
  korvex::RunSwitches run;
  korvex::EngineLog log;
  // The context only points at these locals, so they must stay in scope until ReadOperation
  // returns.
  int L = 0;
  double clock = 0;
  context.L = &L;
  context.run = &run;
  context.log = &log;
  context.end_of_file_clock = &clock;
  ASSERT_EQ(reader->ReadOperation(*op, context), 0);

  // The engine must read "3d2" as 300 and "-2.5e-1" as -0.25, compared exactly.
  const double j[3][3] = {{1, -0.25, 0.125}, {0, 0, 300}, {0.001, -7, 0}};
  const int pairs[3][2] = {{1, 2}, {1, 3}, {2, 3}};
  ASSERT_EQ(op->npairs, 3);
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(op->pairs[p].i, pairs[p][0]);
    EXPECT_EQ(op->pairs[p].j, pairs[p][1]);
    EXPECT_EQ(op->pairs[p].jx, j[p][0]);
    EXPECT_EQ(op->pairs[p].jy, j[p][1]);
    EXPECT_EQ(op->pairs[p].jz, j[p][2]);
  }
  // Grid row r shows Field(q, FieldColumnOrder(r - 1)).
  for (int r = 1; r <= 12; ++r) {
    for (int q = 1; q <= 3; ++q)
      EXPECT_EQ(op->field[q][Core().FieldColumnOrder(r - 1)], r * 0.5 - q) << r << "," << q;
  }
  EXPECT_EQ(op->mfield, 7);
  EXPECT_EQ(op->m, 11);
  EXPECT_EQ(op->tau, 0.025);
  // The ticked Check1 comes back as the run's norm check.
  EXPECT_TRUE(run.check_norm);
}

}  // namespace
}  // namespace tarsel::testing
