/*
 * Writes the run's result files: one qubitNN.out per qubit plus state.out, appended to at each
 * operation start and field step, and final.state and final_state.out, written afresh at the end.
 * DeleteResultFiles must come first, since every later group opens its file for appending, writes
 * and closes it again through AppendGroup. Each group's result rests on its checked lines and its
 * close. Header lines are written before that, and a CheckWritten call discards their failures.
 * Each function stops at the first file that fails, logging its message and returning false.
 */
#include "io/result_files.h"

#include "io/file_lines.h"
#include "winfs.h"

namespace korvex {
namespace {

constexpr const char* kStateName = "state.out";
constexpr const char* kFinalStateName = "final.state";
constexpr const char* kFinalStateOutName = "final_state.out";

// I2.2 pads the qubit number to two digits, so j = 3 gives qubit03.out.
const Layout& QubitFileNameLayout() {
  static const Layout layout("('qubit' I2.2 '.out')");
  return layout;
}
const Layout& QubitHeader() {
  static const Layout layout(
      "('# istamp,itime,time,qubit_x,qubit_y,qubit_z,norm,' 'total_time,hx,hy,hz')");
  return layout;
}
const Layout& StateHeader() {
  static const Layout layout(
      "('# istamp,itime,time,psi_r(11),psi_i(11),' 'psi_r(01),psi_i(01)...psi_r(00),psi_i(00)')");
  return layout;
}
const Layout& OperationNumber() {
  static const Layout layout("('# operation number' I6)");
  return layout;
}
// Two integers and up to nine reals. A qubit record fills all nine; an amplitude first line holds
// the time and four complex amplitudes.
const Layout& Record() {
  static const Layout layout("(2I6 9F18.10)");
  return layout;
}
// The 30 blanks span the two I6 fields and one F18 field, so continued amplitudes line up under
// those of the first line.
const Layout& AmplitudeContinuation() {
  static const Layout layout("(30X 8F18.10)");
  return layout;
}

// Collects one line into a small fixed buffer (for file names).
class NameOut : public LineOut {
 public:
  // Keeps at most 31 characters so that name stays NUL-terminated; a longer line is cut.
  void Line(const char* text, std::size_t length) override {
    if (length >= sizeof name)
      length = sizeof name - 1;
    for (std::size_t k = 0; k < length; ++k)
      name[k] = text[k];
    name[length] = '\0';
  }
  char name[32] = {};
};

// Deletes `name` in every spelling, so the run's appends start a new file;
// a directory of that name cannot be deleted.
bool DeleteIfPresent(const char* name) {
  // Any result other than kFailed counts as success, so a file that was not there is fine.
  return tarsel::fs::DeleteAllSpellings(name) != tarsel::fs::DeleteResult::kFailed;
}

// j is 1-based, while the arrays are indexed from 0.
void WriteQubitRecord(const RecordData& d, int j, int64_t istamp, int64_t itime, double time,
                      double total_time, LineOut& out) {
  const FieldValue v[] = {FieldValue::Int(istamp),
                          FieldValue::Int(itime),
                          FieldValue::Real(time),
                          FieldValue::Real(d.qubit_x[j - 1]),
                          FieldValue::Real(d.qubit_y[j - 1]),
                          FieldValue::Real(d.qubit_z[j - 1]),
                          FieldValue::Real(d.norm),
                          FieldValue::Real(total_time),
                          FieldValue::Real(d.hx[j - 1]),
                          FieldValue::Real(d.hy[j - 1]),
                          FieldValue::Real(d.hz[j - 1])};
  WriteLayout(Record(), v, out);
}

void WriteAmplitudeRecord(const RecordData& d, int64_t istamp, int64_t itime, double time,
                          LineOut& out) {
  // There are 2^L amplitudes. The first line takes up to four of them and each continuation line
  // four more: L = 3 gives 8 amplitudes on two lines, and L = 1 gives 2 on one line. v holds three
  // record values plus eight reals.
  const int nst = 1 << d.L;
  const int first = nst < 4 ? nst : 4;
  FieldValue v[3 + 8];
  int n = 0;
  v[n++] = FieldValue::Int(istamp);
  v[n++] = FieldValue::Int(itime);
  v[n++] = FieldValue::Real(time);
  for (int k = 0; k < first; ++k) {
    v[n++] = FieldValue::Real(d.psi_r[k]);
    v[n++] = FieldValue::Real(d.psi_i[k]);
  }
  WriteLayout(Record(), std::span<const FieldValue>(v, static_cast<std::size_t>(n)), out);
  for (int k = 4; k < nst; k += 4) {
    n = 0;
    for (int q = k; q < k + 4 && q < nst; ++q) {
      v[n++] = FieldValue::Real(d.psi_r[q]);
      v[n++] = FieldValue::Real(d.psi_i[q]);
    }
    WriteLayout(AmplitudeContinuation(),
                std::span<const FieldValue>(v, static_cast<std::size_t>(n)), out);
  }
}

// Header lines are written unchecked: a failure there is not reported.
void WriteUnchecked(FileLines& out, const Layout& layout, std::span<const FieldValue> values) {
  WriteLayout(layout, values, out);
  // The check clears the failure flag, so the CheckWritten that ends the group reports only the
  // lines after this one.
  out.CheckWritten();
}

bool CloseChecked(FileLines& out, bool written) {
  // Close runs even after a failed write, so the file is not left open.
  const bool closed = out.Close();
  return written && closed;
}

// The log lines of a result file that cannot be opened or written.
struct FileErrors {
  const char* open;
  const char* write;
};
constexpr FileErrors kQubitErrors{" Error opening qubit%%.out", " Error writing qubit%%.out"};
constexpr FileErrors kStateErrors{" Error opening state.out", " Error writing state.out"};

// Opens `name` for appending, lets `write` add its lines and closes it.
// `write` returns whether its checked lines were written; a failure of
// those or of the close is an error only when `checked`.
template <typename WriteLines>
bool AppendGroup(const char* name, const FileErrors& errors, EngineLog& log, bool checked,
                 WriteLines write) {
  FileLines out;
  // A failed open is logged and fails the group even when it is not checked.
  if (!out.Open(name, "a")) {
    log.Text(errors.open);
    return false;
  }
  const bool written = write(out);
  // When the group is not checked, a failed write or close is ignored and the group still
  // succeeds.
  if (!CloseChecked(out, written) && checked) {
    log.Text(errors.write);
    return false;
  }
  return true;
}

// The name of qubit j's file.
NameOut QubitFile(int j) {
  // The name lives in the returned object, so QubitFile(j).name stays valid until the end of the
  // full expression that uses it.
  NameOut name;
  const FieldValue v[] = {FieldValue::Int(j)};
  WriteLayout(QubitFileNameLayout(), v, name);
  return name;
}

}  // namespace

// Stops at the first file it cannot delete and logs the open message for that kind of file.
bool DeleteResultFiles(int L, EngineLog& log) {
  for (int j = 1; j <= L; ++j) {
    if (!DeleteIfPresent(QubitFile(j).name)) {
      log.Text(kQubitErrors.open);
      return false;
    }
  }
  if (!DeleteIfPresent(kStateName)) {
    log.Text(kStateErrors.open);
    return false;
  }
  return true;
}

// The column header goes out only for operation 1; the operation number line goes out for every
// operation.
bool WriteOperationStart(const RecordData& d, int32_t operation, EngineLog& log) {
  const FieldValue op[] = {FieldValue::Int(operation)};
  // The start record goes out only before the first field step of the run
  // (istamp 0); the lines before it are not checked.
  const bool checked = d.istamp == 0;
  const auto start_lines = [&](FileLines& out, const Layout& header) {
    if (operation == 1)
      WriteUnchecked(out, header, {});
    WriteUnchecked(out, OperationNumber(), op);
  };
  for (int j = 1; j <= d.L; ++j) {
    const bool ok = AppendGroup(QubitFile(j).name, kQubitErrors, log, checked, [&](FileLines& out) {
      start_lines(out, QubitHeader());
      // Without a start record nothing in the group is checked, and a close failure is ignored as
      // well.
      if (!checked)
        return true;
      WriteQubitRecord(d, j, 0, 0, 0.0, d.total_time, out);
      return out.CheckWritten();
    });
    if (!ok)
      return false;
  }
  return AppendGroup(kStateName, kStateErrors, log, checked, [&](FileLines& out) {
    start_lines(out, StateHeader());
    if (!checked)
      return true;
    WriteAmplitudeRecord(d, d.istamp, 0, 0.0, out);
    return out.CheckWritten();
  });
}

bool WriteFieldStepRecords(const RecordData& d, EngineLog& log) {
  for (int j = 1; j <= d.L; ++j) {
    const bool ok = AppendGroup(QubitFile(j).name, kQubitErrors, log, true, [&](FileLines& out) {
      // The total-time column gets time plus total_time, while the start record writes total_time
      // alone.
      WriteQubitRecord(d, j, d.istamp, d.itime, d.time, d.time + d.total_time, out);
      return out.CheckWritten();
    });
    if (!ok)
      return false;
  }
  return AppendGroup(kStateName, kStateErrors, log, true, [&](FileLines& out) {
    WriteAmplitudeRecord(d, d.istamp, d.itime, d.time, out);
    return out.CheckWritten();
  });
}

bool WriteFinalState(const RecordData& d, EngineLog& log, bool* write_failed) {
  FileLines out;
  if (!out.Open(kFinalStateName, "w")) {
    log.Text(" Error opening final.state");
    return false;
  }
  static const Layout qubit_line("(1X I4 3F18.10)");
  const char* heading[] = {
      "! Final state",
      "! qubit index i, (1-<Sx(i)>)/2, (1-<Sy(i)>)/2, (1-<Sz(i)>)/2",
      "!                              qubit:    Q_i = (1-<Sz(i)>)/2",
      "! ----------------------------------------------------------",
  };
  for (const char* text : heading) {
    WriteText(out, text);
  }
  for (int j = 1; j <= d.L; ++j) {
    const FieldValue v[] = {FieldValue::Int(j), FieldValue::Real(d.qubit_x[j - 1]),
                            FieldValue::Real(d.qubit_y[j - 1]), FieldValue::Real(d.qubit_z[j - 1])};
    WriteLayout(qubit_line, v, out);
  }
  // This one CheckWritten covers the heading and qubit lines together, since nothing was checked
  // before it.
  if (!CloseChecked(out, out.CheckWritten())) {
    log.Text(" Error writing final.state");
    *write_failed = true;
  }
  return true;
}

bool WriteFinalStateOut(const RecordData& d, EngineLog& log) {
  FileLines out;
  if (!out.Open(kFinalStateOutName, "w")) {
    log.Text(" Error opening final_state.out");
    return false;
  }
  WriteText(out, "# Amplitudes in the final state");
  WriteLayout(StateHeader(), {}, out);
  // With no qubits only the two heading lines are written; the result still reflects both the
  // writes and the close.
  if (d.L > 0)
    WriteAmplitudeRecord(d, d.istamp, d.itime, d.time, out);
  return CloseChecked(out, out.CheckWritten());
}

}  // namespace korvex
