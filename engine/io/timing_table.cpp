/*
 * Writes the timing table to the log: a title framed by blank lines, one row of seconds and count
 * for each timed part, and the total time, which is now minus the run start. The init row always
 * shows a count of 1.
 */
#include "io/timing_table.h"

namespace korvex {

void WriteTimingTable(const TimingTable& t, double now, EngineLog& log) {
  log.FreeText("");
  log.FreeText("*** Timing information ***");
  log.FreeText("");
  static const Layout init("(' init      :' F15.5 I12)");
  static const Layout diag("(' diag      :' F15.5 I12)");
  static const Layout exact("(' exact     :' F15.5 I12)");
  static const Layout h("(' H         :' F15.5 I12)");
  static const Layout exp_h("(' exp_H     :' F15.5 I12)");
  static const Layout operation("(' operation :' F15.5 I12)");
  static const Layout total("(/ ' Total CPU :' F15.5)");
  const FieldValue init_values[] = {FieldValue::Real(t.init.seconds), FieldValue::Int(1)};
  log.Fixed(init, init_values);
  // Holds references to the static layouts and to the table's rows, so the loop writes the five
  // remaining rows in order without copying them.
  const struct {
    const Layout& layout;
    const TimingRow& row;
  } rows[] = {
      {diag, t.diag}, {exact, t.exact}, {h, t.h}, {exp_h, t.exp_h}, {operation, t.operation}};
  for (const auto& r : rows) {
    const FieldValue v[] = {FieldValue::Real(r.row.seconds), FieldValue::Int(r.row.count)};
    log.Fixed(r.layout, v);
  }
  const FieldValue total_value[] = {FieldValue::Real(now - t.run_start)};
  log.Fixed(total, total_value);
}

}  // namespace korvex
