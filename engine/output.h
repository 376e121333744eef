// The engine's log, clock, timing table and result files (qubitNN.out,
// state.out, final.state, final_state.out, qubits.dx).
//
// Result files are opened, written and closed again for every group of
// lines, so none is open while the caller holds control; only the log and
// the DX file stay open across calls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

#include "fields.h"

namespace korvex {

// Local time of day in seconds (milliseconds since midnight / 1000). A
// reading of 0 gives the previous value (0 before the first).
double ClockSeconds();
// The same rule applied to a given millisecond reading (for tests).
double ClockFromMilliseconds(int64_t milliseconds);

struct TimingRow {
  double seconds = 0.0;
  int32_t count = 0;
};

struct TimingTable {
  TimingRow init, diag, exact, h, exp_h, operation;
  double run_start = 0.0;
};

// A text file written line by line; remembers whether any write failed.
class FileLines : public LineOut {
 public:
  void Attach(std::FILE* file) {
    file_ = file;
    failed_ = false;
  }
  std::FILE* file() const { return file_; }
  bool is_open() const { return file_ != nullptr; }
  void Line(const char* text, std::size_t length) override;
  // Flushes and reports whether every write since the last check succeeded.
  bool CheckWritten();
  // Closes; false when the close (its final flush) failed.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// korvexdll.log: every line reaches the file at once; nothing is checked.
class EngineLog {
 public:
  bool Open();
  void Close();
  bool is_open() const { return out_.is_open(); }
  void Fixed(const Layout& layout, std::span<const FieldValue> values = {});
  void Free(std::span<const FieldValue> items);
  void FreeText(std::string_view text);
  // One line holding `text` as it stands.
  void Text(std::string_view text);

 private:
  FileLines out_;
};

// The values of one result record of every qubit and of the amplitudes.
struct RecordData {
  int L = 0;
  int64_t istamp = 0;
  int64_t itime = 0;
  double time = 0.0;
  double total_time = 0.0;  // already added to time where the record wants it
  double norm = 0.0;
  const double* qubit_x = nullptr;  // index j-1
  const double* qubit_y = nullptr;
  const double* qubit_z = nullptr;
  const double* hx = nullptr;
  const double* hy = nullptr;
  const double* hz = nullptr;
  const double* psi_r = nullptr;
  const double* psi_i = nullptr;
};

// Each returns true on success; on failure it has written the log line of
// the failure (where there is one) and the caller raises status -30.
bool DeleteResultFiles(int L, EngineLog& log);
bool WriteOperationStart(const RecordData& data, int32_t operation, EngineLog& log);
bool WriteFieldStepRecords(const RecordData& data, EngineLog& log);

// final.state: false when it could not be opened (then `write_failed` is
// untouched) ; `write_failed` is set when a write failed (the run end goes on).
bool WriteFinalState(const RecordData& data, EngineLog& log, bool* write_failed);
bool WriteFinalStateOut(const RecordData& data, EngineLog& log);

void WriteTimingTable(const TimingTable& table, double now, EngineLog& log);

// qubits.dx in the OpenDX native text format.
class DxFile {
 public:
  bool is_open() const { return out_.is_open(); }
  void Open(int L);  // header; frame number -1
  void Frame(int L, const double* sx, const double* sy, const double* sz);
  void MovieAndClose();
  void Close();

 private:
  FileLines out_;
  int32_t frame_ = -1;
};

}  // namespace korvex
