// The input data files: the program input data file and every file an "@"
// line names, nested up to 16 deep, read line by line into operations.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "io/engine_log.h"
#include "model/operation.h"

namespace korvex {

// Settings that hold for the whole run.
struct RunSwitches {
  bool check_norm = false;
  bool dx_output = false;
  int32_t lring = 0;  // read and never used
  int32_t ltrace = 0;
  int32_t irand = 0;
};

// What the reader needs to know of the run while it reads.
struct ReadContext {
  int32_t operation = 0;  // executed operations so far: L grows only while 0
  int* L = nullptr;
  RunSwitches* run = nullptr;
  EngineLog* log = nullptr;
  double* end_of_file_clock = nullptr;  // set at every end of a file
};

class InputReader {
 public:
  static constexpr int kLineLength = 255;
  static constexpr int kNameLength = 128;
  static constexpr int kFullNameLength = 1024;

  enum class OpenResult { kOpened, kMissing, kOpenFailed, kStackFull };

  int depth() const { return depth_; }
  // The file-name buffer without trailing blanks.
  std::string_view name() const { return {name_, static_cast<std::size_t>(name_length_)}; }
  void SetName(std::string_view name);

  // A fresh run: no file open, holding areas of the value lines cleared.
  void Reset();
  void CloseAll();

  // Opens `name` (relative to the current directory, Windows name rules)
  // one level deeper.
  OpenResult Open(std::string_view name);
  // Puts an already open stream on the stack (tests).
  bool Push(std::FILE* file, std::string_view full_name);

  // Reads one operation into `op`; returns 0 or a negative status, after
  // writing the log lines of the failure.
  int32_t ReadOperation(Operation& op, const ReadContext& context);

 private:
  enum class LineResult { kLine, kEndOfFile, kError };
  friend class FileLineSource;

  LineResult ReadLine();
  bool LineHas(std::string_view marker) const;
  void CloseTop();

  int32_t ReadAtLine(const ReadContext& context, bool* ended);
  int32_t ReadCouplings(Operation& op, const ReadContext& context);
  int32_t ReadSpin(Operation& op, const ReadContext& context);
  int32_t ReadFieldLine();
  int32_t ReadIntegerSection(int32_t* value, int32_t value_status, const char* value_message,
                             int32_t end_status, const char* end_message,
                             const ReadContext& context);
  int32_t ReadTimeStep(Operation& op, const ReadContext& context);
  int32_t ReadInitialState(Operation& op, const ReadContext& context);
  int32_t ExpectEnd(int32_t status, const char* message, const ReadContext& context);
  int32_t Fail(int32_t status, const char* message, const ReadContext& context);
  // The log line and status of a line that could not be read (not the end
  // of the file).
  int32_t ReadError(const ReadContext& context);

  std::FILE* files_[kMaxStack] = {};
  char full_names_[kMaxStack][kFullNameLength + 1] = {};
  int depth_ = 0;

  char line_[kLineLength + 1] = {};
  bool read_failed_ = false;  // a read of this operation failed (not EOF)
  char name_[kNameLength + 1] = {};
  int name_length_ = 0;

  // Values of the coupling, qubit-number and field lines, kept from line to
  // line: a "/" that ends a list early leaves the rest as they were.
  int32_t coupling_i_ = 0, coupling_j_ = 0;
  double coupling_j_values_[3] = {};
  int32_t spin_label_ = 0;
  double field_values_[kFieldParamCount] = {};
};

}  // namespace korvex
