/*
 * Reads the program's input data files into operations, keeping a stack of open files that "@"
 * lines push onto. ReadOperation takes lines from the top file through ReadLine, which fills the
 * fixed line_ buffer padded with blanks. It hands each keyword line to a section reader, which
 * reads its values and then expects an END line. An "@" line or the end of the top file ends the
 * operation. Ending a file closes it, so the next call goes on in the file below, just after its
 * "@" line. Failures log their message through Fail, which reports an I/O error instead once
 * read_failed_ is set.
 */
#include "io/input.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "io/clock.h"
#include "model/ranfx.h"
#include "numread.h"
#include "status.h"
#include "winfs.h"

namespace korvex {

namespace nr = tarsel::numread;

// The lines after a keyword line, for values read "from the file": the
// number reader goes on from line to line through the reader's own buffer.
class FileLineSource : public nr::LineSource {
 public:
  explicit FileLineSource(InputReader& reader) : reader_(reader) {}
  // Each call reads the next line of the top file, so any values a number reader takes from here
  // use up those lines. The full padded length is handed on, so the trailing columns read as
  // blanks. It returns false at end of file or on a read error; a read error leaves read_failed_
  // set for Fail.
  bool NextLine(const char** text, std::size_t* length) override {
    if (reader_.ReadLine() != InputReader::LineResult::kLine)
      return false;
    *text = reader_.line_;
    *length = InputReader::kLineLength;
    return true;
  }

 private:
  InputReader& reader_;
};

namespace {

// Both layouts are function-local statics, built once on first use and shared by every later call.
const Layout& ReadingLayout() {
  static const Layout layout("(/ ' ==> Reading input data file: ' A)");
  return layout;
}
const Layout& CurrentLayout() {
  static const Layout layout("(/ ' ==> Current input data file: ' A)");
  return layout;
}

// Copies at most `capacity` characters and always adds a NUL after them, so `dest` needs room for
// capacity + 1; e.g. a 1500-character path with capacity 1024 keeps its first 1024 characters.
void CopyCut(std::string_view text, char* dest, int capacity) {
  const std::size_t n = text.size() < static_cast<std::size_t>(capacity)
                            ? text.size()
                            : static_cast<std::size_t>(capacity);
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
}

// Only spaces are removed; tabs stay part of the text.
std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

// The "@" name: cut before its first "!" and its first "#" unless either is
// the first character.
std::string_view CutRemark(std::string_view name) {
  // Each mark cuts only when it lies before the current end, so the earlier of the two wins. In
  // "run.in ! x # y" the "!" at 7 cuts the text to "run.in "; the "#" at 11 lies past that end,
  // and trimming gives "run.in". A mark at position 0 is ignored, so "!a#b" becomes "!a".
  std::string_view result = name;
  for (char mark : {'!', '#'}) {
    const std::size_t at = name.find(mark);
    if (at != std::string_view::npos && at > 0 && at < result.size())
      result = name.substr(0, at);
  }
  return TrimTrailingBlanks(result);
}

// An empty text counts as blank too.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

// The name is cut to kNameLength characters before trimming, so it always fits name_ together with
// its NUL.
void InputReader::SetName(std::string_view name) {
  name = TrimTrailingBlanks(name.substr(0, kNameLength));
  std::memcpy(name_, name.data(), name.size());
  name_length_ = static_cast<int>(name.size());
  name_[name_length_] = '\0';
}

// The held values must be cleared because section readers keep values a line leaves out; without
// this, a new run would start from the previous run's last values.
void InputReader::Reset() {
  CloseAll();
  coupling_i_ = coupling_j_ = 0;
  for (double& v : coupling_j_values_)
    v = 0.0;
  spin_label_ = 0;
  for (double& v : field_values_)
    v = 0.0;
}

// Does nothing when no file is open. Otherwise it pops one level, so depth_ counts the open files
// and files_[depth_ - 1] is the file being read.
void InputReader::CloseTop() {
  if (depth_ == 0)
    return;
  --depth_;
  if (files_[depth_] != nullptr)
    std::fclose(files_[depth_]);
  files_[depth_] = nullptr;
}

void InputReader::CloseAll() {
  // Level 1 upwards, as the files were opened.
  for (int level = 0; level < depth_; ++level) {
    if (files_[level] != nullptr)
      std::fclose(files_[level]);
    files_[level] = nullptr;
  }
  depth_ = 0;
}

// A full stack or a null stream is refused without changing anything; the full name is cut to
// kFullNameLength characters.
bool InputReader::Push(std::FILE* file, std::string_view full_name) {
  if (depth_ >= kMaxStack || file == nullptr)
    return false;
  files_[depth_] = file;
  CopyCut(full_name, full_names_[depth_], kFullNameLength);
  ++depth_;
  return true;
}

InputReader::OpenResult InputReader::Open(std::string_view name) {
  // Existence is checked first, so a missing file and an unreadable one log different messages. A
  // directory passes this test and fails as kOpenFailed below.
  const bool is_directory = tarsel::fs::DirectoryExists(name);
  if (!is_directory && !tarsel::fs::FileExists(name))
    return OpenResult::kMissing;
  if (depth_ >= kMaxStack)
    return OpenResult::kStackFull;
  // A directory exists but cannot be read as a file.
  std::FILE* file = is_directory ? nullptr : tarsel::fs::OpenFile(name, "r");
  if (file == nullptr)
    return OpenResult::kOpenFailed;
  // Only regular files: a device such as /dev/zero would give a line that
  // never ends.
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(file);
    return OpenResult::kOpenFailed;
  }
  // The stack keeps the full path where one can be resolved, and otherwise the name as given. Push
  // cannot refuse here, since the depth and the stream were checked above.
  const auto full = tarsel::fs::FullPathName(name);
  Push(file, full ? std::string_view(*full) : name);
  return OpenResult::kOpened;
}

InputReader::LineResult InputReader::ReadLine() {
  // Reads the top file up to its LF, so a file must be open. Only the first kLineLength characters
  // are kept; the rest of a longer line is read and dropped, so the next call starts on the
  // following line.
  std::FILE* file = files_[depth_ - 1];
  int length = 0;
  long characters = 0;  // of the whole line, before its LF
  int last = EOF;
  bool any = false;
  int c;
  while ((c = std::getc(file)) != EOF) {
    any = true;
    if (c == '\n')
      break;
    ++characters;
    last = c;
    if (length < kLineLength)
      line_[length++] = static_cast<char>(c);
  }
  // A read error outranks whatever was read before it, and read_failed_ remembers it for Fail and
  // ReadSpin.
  if (c == EOF && std::ferror(file)) {
    read_failed_ = true;
    return LineResult::kError;
  }
  // End of file is reported only when not a single character came. A last line without LF is still
  // a line, and an empty line is a line of blanks.
  if (!any)
    return LineResult::kEndOfFile;
  // Lines written on Windows end with CR LF: the CR belongs to no line, also
  // when the line before it fills the buffer to the last column.
  if (last == '\r' && characters <= kLineLength)
    --length;
  // For example, "AB\r\n" gives characters 3, and length drops from 3 to 2. A 300-character line
  // ending in CR keeps its 255 characters, since the CR was never stored. The blank padding keeps
  // text of a longer earlier line out of LineHas and the number reads.
  std::memset(line_ + length, ' ', static_cast<std::size_t>(kLineLength - length));
  line_[kLineLength] = '\0';
  return LineResult::kLine;
}

// Searches the whole padded line, so a marker is found anywhere on it, including inside value
// text.
bool InputReader::LineHas(std::string_view marker) const {
  return std::string_view(line_, kLineLength).find(marker) != std::string_view::npos;
}

int32_t InputReader::Fail(int32_t status, const char* message, const ReadContext& context) {
  // A section cut short by a failing read did not miss its value or END:
  // say what happened.
  if (read_failed_)
    return ReadError(context);
  context.log->FreeText(message);
  return status;
}

int32_t InputReader::ReadError(const ReadContext& context) {
  const FieldValue v[] = {FieldValue::Text(" I/O error reading "), FieldValue::Text(name())};
  context.log->Free(v);
  return status_read_error;
}

// Reads exactly one more line. Any line containing END anywhere passes, and end of file counts as
// a missing END.
int32_t InputReader::ExpectEnd(int32_t status, const char* message, const ReadContext& context) {
  if (ReadLine() != LineResult::kLine || !LineHas("END"))
    return Fail(status, message, context);
  return status_ok;
}

// Starts a fresh operation and reads the top file until an "@" line or its end; lines matching no
// keyword are skipped. A line is taken by the first test it passes, so "NUMBER OF INTERMEDIATE
// TIME STEPS" must be tested before "TIME STEP". A line with "@" anywhere is an "@" line.
int32_t InputReader::ReadOperation(Operation& op, const ReadContext& context) {
  op = Operation{};
  read_failed_ = false;
  // The name logged is the top file's full name as it was pushed, cut to kNameLength characters.
  SetName(full_names_[depth_ - 1]);
  {
    const FieldValue v[] = {FieldValue::Text(name())};
    context.log->Fixed(ReadingLayout(), v);
  }
  for (;;) {
    const LineResult result = ReadLine();
    if (result == LineResult::kEndOfFile) {
      *context.end_of_file_clock = ClockSeconds();
      // After this pop, the next call continues in the file that named this one; once the
      // outermost file ends, depth() is 0.
      CloseTop();
      return status_ok;
    }
    if (result == LineResult::kError) {
      // Reading on would meet the same failure again: the run stops here.
      return ReadError(context);
    }
    int32_t status = status_ok;
    if (LineHas("@")) {
      bool ended = false;
      status = ReadAtLine(context, &ended);
      // An "@" line ends this operation whether or not a file was opened; an error status is
      // passed on to stop the run.
      if (status != status_ok || ended)
        return status;
    } else if (LineHas("HEISENBERG INTERACTION")) {
      status = ReadCouplings(op, context);
    } else if (LineHas("SPIN :")) {
      status = ReadSpin(op, context);
    } else if (LineHas("NUMBER OF FIELD STEPS")) {
      status = ReadIntegerSection(&op.mfield, status_mfield, " mfield ?", status_end_field_steps,
                                  " Missing END (NUMBER OF FIELD STEPS) ?", context);
      // Counts below one are raised to one; e.g. 0 or -3 becomes 1.
      if (op.mfield < 1)
        op.mfield = 1;
      op.empty = false;
    } else if (LineHas("NUMBER OF INTERMEDIATE TIME STEPS")) {
      status = ReadIntegerSection(&op.m, status_m, " m ?", status_end_time_steps,
                                  " Missing END (INTERMEDIATE TIME STEPS) ?", context);
      if (op.m < 1)
        op.m = 1;
      op.empty = false;
    } else if (LineHas("TIME STEP")) {
      status = ReadTimeStep(op, context);
    } else if (LineHas("CHECK NORM")) {
      // "NO CHECK NORM" also contains "CHECK NORM", so this one branch sets the switch either way.
      context.run->check_norm = !LineHas("NO CHECK NORM");
    } else if (LineHas("DX VISUALISATION OUTPUT")) {
      context.run->dx_output = !LineHas("NO DX");
    } else if (LineHas("SUB-SYSTEM SIZE")) {
      status = ReadIntegerSection(&context.run->lring, status_unused_value, " Lring ?",
                                  status_unused_end, " Missing END (SUB-SYSTEM SIZE) ?", context);
    } else if (LineHas("SPINS TO BE TRACED OUT")) {
      status =
          ReadIntegerSection(&context.run->ltrace, status_unused_value, " Ltrace ?",
                             status_unused_end, " Missing END (SPINS TO BE TRACED OUT) ?", context);
    } else if (LineHas("START RANFX FROM")) {
      status = ReadIntegerSection(&context.run->irand, status_unused_value, " iRand ?",
                                  status_unused_end, " Missing END (START RANFX FROM) ?", context);
    } else if (LineHas("INITIAL STATE")) {
      status = ReadInitialState(op, context);
    }
    if (status != status_ok)
      return status;
  }
}

// The name is up to kNameLength characters after the first "@", with trailing blanks and any
// remark removed. A blank name ends the operation without opening anything. Every open failure
// logs the name and a halt line and returns its own status.
int32_t InputReader::ReadAtLine(const ReadContext& context, bool* ended) {
  const std::string_view line(line_, kLineLength);
  const std::size_t at = line.find('@');
  std::string_view raw = line.substr(at + 1, kNameLength);
  SetName(CutRemark(TrimTrailingBlanks(raw)));
  const FieldValue current[] = {FieldValue::Text(name())};
  context.log->Fixed(CurrentLayout(), current);
  *ended = true;
  if (IsBlank(name()))
    return status_ok;
  const FieldValue halted[] = {FieldValue::Text(" Halted executing @...")};
  switch (Open(name())) {
    case OpenResult::kOpened:
      return status_ok;
    case OpenResult::kMissing: {
      const FieldValue v[] = {FieldValue::Text(" I/O error inquiring @"), FieldValue::Text(name())};
      context.log->Free(v);
      context.log->Free(halted);
      return status_file_missing;
    }
    case OpenResult::kStackFull: {
      const FieldValue v[] = {FieldValue::Text(" I/O error opening @"), FieldValue::Text(name())};
      context.log->Free(v);
      context.log->FreeText(" program_stack >= max_stack ?");
      context.log->Free(halted);
      return status_max_stack;
    }
    case OpenResult::kOpenFailed:
    default: {
      const FieldValue v[] = {FieldValue::Text(" I/O error opening @"), FieldValue::Text(name())};
      context.log->Free(v);
      context.log->Free(halted);
      return status_file_open;
    }
  }
}

// Reads coupling lines "i j Jx Jy Jz" until an END line and stores each as a pair with i < j. So
// "5 2 ..." and "2 5 ..." name the same pair, and a repeated pair replaces the earlier values
// without taking a new slot. The operation counts as non-empty only once END is reached.
int32_t InputReader::ReadCouplings(Operation& op, const ReadContext& context) {
  for (;;) {
    const LineResult result = ReadLine();
    if (result != LineResult::kLine) {
      return Fail(status_connection_eof, " Missing END (HEISENBERG INTERACTION) ?", context);
    }
    if (LineHas("END")) {
      op.empty = false;
      return status_ok;
    }
    nr::Item items[] = {nr::Int32Item(&coupling_i_), nr::Int32Item(&coupling_j_),
                        nr::Real64Item(&coupling_j_values_[0]),
                        nr::Real64Item(&coupling_j_values_[1]),
                        nr::Real64Item(&coupling_j_values_[2])};
    // The values are read into members, not locals, so the values a line leaves out keep those of
    // the line before.
    if (nr::ReadFromText(line_, kLineLength, items, 5) != nr::kOk) {
      return Fail(status_connection_read, " i,j,x,y,z expected !", context);
    }
    const int i = std::min(coupling_i_, coupling_j_);
    const int j = std::max(coupling_i_, coupling_j_);
    if (i == j)
      return Fail(status_connection_same, " Connection should refer to two different points",
                  context);
    // The check comes after ordering, so only the smaller label needs the lower bound and only the
    // larger one the upper bound.
    if (i < 1 || j > kMaxSites)
      return Fail(status_site_range, " i < 0 or j > max_sites ?", context);
    int p = 0;
    while (p < op.npairs && !(op.pairs[p].i == i && op.pairs[p].j == j))
      ++p;
    if (p == op.npairs) {
      if (op.npairs == kMaxConnections) {
        return Fail(status_max_connections, " Increase max_connections", context);
      }
      ++op.npairs;
    }
    // Only the first operation can raise the qubit count L, up to the highest label seen.
    if (context.operation == 0 && j > *context.L)
      *context.L = j;
    // 1e-10 as a single-precision constant.
    constexpr double kNegligible = static_cast<double>(1e-10f);
    op.pairs[p] = {i, j, coupling_j_values_[0], coupling_j_values_[1], coupling_j_values_[2]};
    // Only x and y are tracked. A value at or below the threshold leaves the flag as it was, so a
    // flag cleared once stays cleared.
    if (std::fabs(coupling_j_values_[0]) > kNegligible)
      op.no_jx = false;
    if (std::fabs(coupling_j_values_[1]) > kNegligible)
      op.no_jy = false;
  }
}

// The label follows "SPIN :" on the same line, the field values come on the next line, and an END
// line follows. op.field[j] is written only when all three succeed, so a failed section leaves the
// operation's fields unchanged.
int32_t InputReader::ReadSpin(Operation& op, const ReadContext& context) {
  const std::string_view line(line_, kLineLength);
  // 6 is the length of "SPIN :", so the label is read from the rest of the line.
  const std::size_t rest = line.find("SPIN :") + 6;
  nr::Item label[] = {nr::Int32Item(&spin_label_)};
  if (nr::ReadFromText(line_ + rest, static_cast<std::ptrdiff_t>(kLineLength - rest), label, 1) !=
      nr::kOk) {
    return Fail(status_spin_label, " label_of_spin ?", context);
  }
  const int j = spin_label_;
  if (j < 1 || j > kMaxSites)
    return Fail(status_spin_label_range, "label_of_spin out of range ?", context);
  if (context.operation == 0 && j > *context.L)
    *context.L = j;
  if (ReadFieldLine() != status_ok) {
    if (read_failed_)
      return ReadError(context);
    const FieldValue v[] = {FieldValue::Text(" Hx0,Hx1,ox1,Hy0,Hy1,oy1,Hz0,Hz1,oz1,"),
                            FieldValue::Text(" ? phi_x,phi_y,phi_z ?")};
    context.log->Free(v);
    return status_field_values;
  }
  const int32_t end = ExpectEnd(status_end_spin, " Missing END (SPIN :) ?", context);
  if (end != status_ok)
    return end;
  for (int p = 0; p < kFieldParamCount; ++p)
    op.field[j][p] = field_values_[p];
  op.empty = false;
  return status_ok;
}

// 12 values, else 9 with the phases 0, else 7 with Hz1 and oz1 0 as well.
int32_t InputReader::ReadFieldLine() {
  // Each shorter try reuses the same items. Zeroing first means the fields a shorter line omits
  // are 0 rather than whatever they held before.
  if (ReadLine() != LineResult::kLine)
    return status_field_values;
  nr::Item items[kFieldParamCount];
  for (int p = 0; p < kFieldParamCount; ++p)
    items[p] = nr::Real64Item(&field_values_[p]);
  if (nr::ReadFromText(line_, kLineLength, items, 12) == nr::kOk)
    return status_ok;
  field_values_[kPhiX] = field_values_[kPhiY] = field_values_[kPhiZ] = 0.0;
  if (nr::ReadFromText(line_, kLineLength, items, 9) == nr::kOk)
    return status_ok;
  field_values_[kHz1] = field_values_[kOz1] = 0.0;
  if (nr::ReadFromText(line_, kLineLength, items, 7) == nr::kOk)
    return status_ok;
  return status_field_values;
}

int32_t InputReader::ReadIntegerSection(int32_t* value, int32_t value_status,
                                        const char* value_message, int32_t end_status,
                                        const char* end_message, const ReadContext& context) {
  // The value may stand on any later line, since the source hands the number reader line after
  // line. END is then expected on the line after the one where the value ended.
  FileLineSource source(*this);
  nr::Item item[] = {nr::Int32Item(value)};
  if (nr::ReadFromLines(source, item, 1) != nr::kOk)
    return Fail(value_status, value_message, context);
  return ExpectEnd(end_status, end_message, context);
}

int32_t InputReader::ReadTimeStep(Operation& op, const ReadContext& context) {
  FileLineSource source(*this);
  nr::Item item[] = {nr::Real64Item(&op.tau)};
  if (nr::ReadFromLines(source, item, 1) != nr::kOk)
    return Fail(status_tau, " tau ?", context);
  const int32_t end = ExpectEnd(status_end_time_step, " Missing END (TIME STEP) ?", context);
  if (end == status_ok)
    op.empty = false;
  return end;
}

// The state is chosen by the first of these markers on the keyword line. A line with none gives
// kNone, and every choice still needs an END line.
int32_t InputReader::ReadInitialState(Operation& op, const ReadContext& context) {
  if (LineHas(": GROUND STATE")) {
    op.initial_state = InitialState::kGroundState;
  } else if (LineHas(": SPIN DOWN")) {
    op.initial_state = InitialState::kAllDown;
  } else if (LineHas(": SPIN UP")) {
    op.initial_state = InitialState::kAllUp;
  } else if (LineHas(": RANDOM")) {
    op.initial_state = InitialState::kRandom;
    FileLineSource source(*this);
    nr::Item item[] = {nr::Int32Item(&op.iseed)};
    if (nr::ReadFromLines(source, item, 1) != nr::kOk)
      return Fail(status_iseed, " iseed ?", context);
    // Seeds below one become 1 (e.g. 0 gives 1). The generator is seeded at once, while the file
    // is read.
    if (op.iseed < 1)
      op.iseed = 1;
    ranfx_seed(static_cast<double>(op.iseed));
  } else {
    op.initial_state = InitialState::kNone;
  }
  return ExpectEnd(status_end_initial_state, " Missing END (INITIAL STATE) ?", context);
}

}  // namespace korvex
