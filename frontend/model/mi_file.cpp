#include "mi_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "entry_names.h"
#include "lexnum_binding.h"
#include "mi_messages.h"
#include "number_text.h"
#include "paths.h"
#include "read_file.h"
#include "safe_save.h"
#include "seed_generator.h"
#include "set_files.h"
#include "text_helpers.h"

namespace tarsel {
namespace {

constexpr const char* kEol = "\r\n";
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;

// Sections of the file while it is read.
enum class Section {
  None,
  Couplings,
  FieldValues,
  FieldSteps,
  TimeStep,
  TimeStepTwoPi,
  IntermediateSteps,
  Description
};

bool Contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

bool StartsWith(std::string_view s, std::string_view start) {
  return s.substr(0, start.size()) == start;
}

int ClampedQubits(int qubit_count) {
  return std::clamp(qubit_count, 0, kMaxQubits);
}

// A whole number of steps: nearest, halves to even, held in 32 bits.
int32_t RoundedSteps(double value) {
  if (std::isnan(value))
    return 0;
  const double r = std::nearbyint(value);
  if (r <= static_cast<double>(INT32_MIN))
    return INT32_MIN;
  if (r >= static_cast<double>(INT32_MAX))
    return INT32_MAX;
  return static_cast<int32_t>(r);
}

// floor of the leading number, as a qubit number; 0 when it is none.
int QubitNumber(std::string_view text) {
  const double v = std::floor(LeadingNumber(text));
  return (v >= 1 && v <= kMaxQubits) ? static_cast<int>(v) : 0;
}

// The text between the first ":" and the first "(" (or the end).
int SpinLineQubit(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos)
    return 0;
  const std::size_t paren = line.find('(');
  if (paren == std::string_view::npos)
    return QubitNumber(line.substr(colon + 1));
  if (paren < colon)
    return 0;
  return QubitNumber(line.substr(colon + 1, paren - colon - 1));
}

const char* InitialStateLine(int state) {
  switch (state) {
    case kGroundState:
      return "INITIAL STATE: GROUND STATE";
    case kSpinUp:
      return "INITIAL STATE: SPIN UP";
    case kSpinDown:
      return "INITIAL STATE: SPIN DOWN";
    case kRandomState:
      return "INITIAL STATE: RANDOM";
    default:
      return nullptr;
  }
}

void AppendLine(std::string& text, std::string_view line) {
  text += line;
  text += kEol;
}

void AppendCouplings(std::string& text, const MIRecord& r, int q) {
  for (int i = 1; i <= q; ++i) {
    for (int j = i + 1; j <= q; ++j) {
      AppendLine(text, NumberText(i) + "," + NumberText(j) + ", " + NumberText(r.J(i, j, 0)) + "," +
                           NumberText(r.J(i, j, 1)) + "," + NumberText(r.J(i, j, 2)) +
                           ",  ! Jx, Jy, Jz ");
    }
  }
}

void AppendFields(std::string& text, const MIRecord& r, int q) {
  for (int i = 1; i <= q; ++i) {
    AppendLine(text, "SPIN : " + NumberText(i) +
                         " (Hx0, Hx1, Omega_x, Hy0, Hy1, Omega_y, Hz0, Hz1, Omega_z, phi_x, "
                         "phi_y, phi_z)");
    std::string values;
    for (int c = 0; c < kFieldParameters; ++c)
      values += NumberText(r.Field(i, c)) + ", ";
    AppendLine(text, values);
    AppendLine(text, "END");
  }
}

void AppendTimeStep(std::string& text, const MIRecord& r) {
  if (r.TimeStepMode == 1) {
    AppendLine(text, "TIME STEP ; " + SignedNumberText(r.TimeStep) + "* 2 * PI");
    AppendLine(text, NumberText(2 * r.TimeStep * kPi));
  } else {
    AppendLine(text, "TIME STEP");
    AppendLine(text, NumberText(r.TimeStep));
  }
  AppendLine(text, "END");
}

void AppendInitialState(std::string& text, const MIRecord& r) {
  if (UpperCase(r.Name) != "INITIALIZE.MI")
    return;
  const char* line = InitialStateLine(r.InitialState);
  if (line == nullptr)
    return;
  AppendLine(text, line);
  if (r.InitialState == kRandomState)
    AppendLine(text, NumberText(static_cast<double>(NextSeed())));
  AppendLine(text, "END");
}

void ClearForReading(MIRecord& r) {
  r.About.clear();
  r.TimeStepMode = 0;
  r.CheckNorm = 0;
  r.J.Fill(0);
  r.Field.Fill(0);
  r.FieldSteps = 0;
  r.IntermediateSteps = 0;
  r.TimeStep = 0;
}

// The value of InitialState an INITIAL STATE line names, or -1 for none.
int InitialStateOf(std::string_view u) {
  if (Contains(u, ": GROUND STATE"))
    return kGroundState;
  if (Contains(u, ": SPIN UP"))
    return kSpinUp;
  if (Contains(u, ": SPIN DOWN"))
    return kSpinDown;
  if (Contains(u, ": RANDOM"))
    return kRandomState;
  return -1;
}

void StoreCouplingLine(std::string_view line, MIRecord& r) {
  // The texts between the first five commas; a missing comma lets a text run
  // to the end of the line (and the texts after it are empty).
  std::string_view parts[5];
  std::size_t start = 0;
  for (int p = 0; p < 5; ++p) {
    if (start > line.size())
      break;
    const std::size_t comma = line.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    parts[p] = line.substr(start, end - start);
    start = end + 1;
  }
  int i = QubitNumber(parts[0]);
  int j = QubitNumber(parts[1]);
  // The engine orders the pair, so "2,1" couples the qubits of "1,2", and it
  // refuses a qubit coupled with itself, which is no pair the record holds.
  if (i == 0 || j == 0 || i == j)
    return;
  if (i > j)
    std::swap(i, j);
  for (int c = 0; c < 3; ++c)
    r.J(i, j, c) = LeadingNumber(parts[2 + c]);
}

// False when lexnum cannot be bound: the line's values are then unknown, and
// zeros in their place would be written over the user's fields later.
bool StoreSpinLine(std::string_view line, MIRecord& r, int q) {
  if (q < 1 || q > kMaxQubits)
    return true;
  double values[kFieldParameters] = {};
  int32_t n = kFieldParameters;
  int32_t count = 0;
  const std::string text(line);  // the 8-bit text the library reads
  if (!lexnum::float8_vector_dll()(values, &n, &count, text.data(),
                                   static_cast<int32_t>(text.size()))) {
    return false;
  }
  for (int c = 0; c < kFieldParameters; ++c)
    r.Field(q, c) = values[c];
  return true;
}

bool ReadDataLine(std::string_view line, Section s, MIRecord& r, int q) {
  switch (s) {
    case Section::Couplings:
      StoreCouplingLine(line, r);
      break;
    case Section::FieldValues:
      return StoreSpinLine(line, r, q);
    case Section::FieldSteps:
      r.FieldSteps = RoundedSteps(LeadingValue(line));
      break;
    case Section::TimeStep:
      r.TimeStep = LeadingValue(line);
      break;
    case Section::TimeStepTwoPi:
      r.TimeStep = LeadingValue(line) / kTwoPi;
      r.TimeStepMode = 1;
      break;
    case Section::IntermediateSteps:
      r.IntermediateSteps = RoundedSteps(LeadingValue(line));
      break;
    case Section::Description:
      r.About += " ";
      if (!line.empty())
        r.About += line.substr(1);
      break;
    case Section::None:
      break;
  }
  return true;
}

bool IsEndLine(std::string_view u) {
  return u == "END" || u == "!END";
}

// Keywords in a description are its text: only an END or !END line closes
// the block, and not as its first line, which holds the whole description as
// the writer puts it ("!" and the text, which may itself read "end").
bool ClosesDescription(std::string_view u, int lines_read) {
  return lines_read > 0 && IsEndLine(u);
}

// Reads the lines of a file's text into `r`; false when a line could not be
// read (then `r` is half filled and must be thrown away).
bool ReadLines(std::string_view text, MIRecord& r) {
  ClearForReading(r);
  Section s = Section::None;
  int q = 0;
  int description_lines = 0;
  for (std::string_view line : Lines(text)) {
    const std::string u = UpperCase(TrimBlanks(line));
    if (s == Section::Description) {
      if (ClosesDescription(u, description_lines)) {
        s = Section::None;
      } else {
        ReadDataLine(line, s, r, q);
        ++description_lines;
      }
    } else if (u == "HEISENBERG INTERACTION") {
      s = Section::Couplings;
    } else if (IsEndLine(u)) {
      s = Section::None;
    } else if (StartsWith(u, "SPIN")) {
      q = SpinLineQubit(line);
      s = Section::FieldValues;
    } else if (u == "NUMBER OF FIELD STEPS") {
      s = Section::FieldSteps;
    } else if (StartsWith(u, "TIME STEP")) {
      s = Contains(u, "PI") ? Section::TimeStepTwoPi : Section::TimeStep;
    } else if (u == "NUMBER OF INTERMEDIATE TIME STEPS") {
      s = Section::IntermediateSteps;
    } else if (u == "!ABOUT") {
      s = Section::Description;
      description_lines = 0;
    } else if (Contains(u, "INITIAL STATE")) {
      if (const int state = InitialStateOf(u); state >= 0)
        r.InitialState = static_cast<int16_t>(state);
    } else if (Contains(u, "CHECK NORM")) {
      r.CheckNorm = Contains(u, "NO CHECK NORM") ? 0 : 1;
    } else if (!ReadDataLine(line, s, r, q)) {
      return false;
    }
  }
  r.About = std::string(TrimBlanks(r.About));
  return true;
}

}  // namespace

std::string MIFileText(MIRecord& r, int qubit_count) {
  const int q = ClampedQubits(qubit_count);
  std::string text;
  AppendLine(text, "!Micro instruction ");
  AppendLine(text, "HEISENBERG INTERACTION");
  AppendCouplings(text, r, q);
  AppendLine(text, "END");
  AppendFields(text, r, q);
  AppendLine(text, "NUMBER OF FIELD STEPS");
  AppendLine(text, NumberText(r.FieldSteps));
  AppendLine(text, "END");
  AppendTimeStep(text, r);
  AppendLine(text, "NUMBER OF INTERMEDIATE TIME STEPS");
  AppendLine(text, NumberText(r.IntermediateSteps));
  AppendLine(text, "END");
  AppendInitialState(text, r);
  AppendLine(text, r.CheckNorm != 0 ? "CHECK NORM" : "NO CHECK NORM");
  AppendLine(text, "!ABOUT");
  if (r.About.empty())
    r.About = "(none)";
  AppendLine(text, "!" + r.About);
  AppendLine(text, "!END");
  return text;
}

fs::SaveResult SaveMIFile(int k) {
  TarselCore& core = Core();
  MIRecord& r = core.MITable(k);
  // Two entries of exactly one name would write one file in turn, each over
  // the other: which of them the file holds cannot be told, so neither is
  // written and the file stays as it is.
  if (OtherEntryNamedExactly(k, r.Name))
    return {false, mi_messages::SharedName()};
  const std::string text = MIFileText(r, core.QubitCount);
  return SaveSetFile(r.Name, text, EntrySpelling(k));
}

int WriteMIFile(int k, std::string* why) {
  const fs::SaveResult saved = SaveMIFile(k);
  if (!saved && why != nullptr)
    *why = saved.error;
  return saved ? 0 : 1;
}

int WriteAllMIFiles(std::vector<mi_messages::FileProblem>* failed) {
  TarselCore& core = Core();
  const fs::StaleSavesSweptOnce one_sweep;
  int failures = 0;
  for (int k = 1; k <= std::min<int>(core.MICount, kMaxMI); ++k) {
    const MIRecord& r = core.MITable(k);
    const std::string name = UpperCase(r.Name);
    if (r.Used == kFalse || name.size() < 2 || name.substr(name.size() - 2) != "MI")
      continue;
    std::string why;
    if (WriteMIFile(k, &why) == 0)
      continue;
    ++failures;
    if (failed != nullptr)
      failed->push_back({core.MISetDir + r.Name, why});
  }
  return failures;
}

namespace {

// Fills slot k from a file's text, read or not (see ReadMIFile).
int FillFromFile(const std::optional<std::string>& text, bool initialize, int k, std::string* why) {
  MIRecord& slot = Core().MITable(k);
  MIRecord read = slot;
  // The engine starts an INITIALIZE without an INITIAL STATE line from all
  // spins up; the record says the same instead of keeping whatever an earlier
  // occupant of the slot held. An INITIAL STATE line changes it as usual.
  if (initialize)
    read.InitialState = kSpinUp;
  if (!text || !ReadLines(*text, read)) {
    if (text && why != nullptr)
      *why = mi_messages::NumberLibraryMissing();
    slot.Used = kFalse;
    return 1;
  }
  slot = std::move(read);
  return 0;
}

}  // namespace

int ReadMIFile(const std::string& path, int k, std::string* why) {
  return FillFromFile(fs::ReadWholeFile(path, why), IsInitializeFile(path), k, why);
}

int ReadSetMIFile(const std::string& name, int k, std::string* why) {
  return FillFromFile(ReadSetFile(name, fs::Spelling::kAnyCase, why), IsInitializeFile(name), k,
                      why);
}

bool ReadMIText(std::string_view text, int k) {
  MIRecord read = Core().MITable(k);
  if (!ReadLines(text, read))
    return false;
  Core().MITable(k) = std::move(read);
  return true;
}

void ParseCouplingLine(std::string_view line, int k) {
  StoreCouplingLine(line, Core().MITable(k));
}

bool ParseSpinLine(std::string_view line, int k, int q) {
  return StoreSpinLine(line, Core().MITable(k), q);
}

double LeadingValue(std::string_view line) {
  const std::string_view t = TrimBlanks(line);
  std::size_t cut = t.find(';');
  if (cut == std::string_view::npos)
    cut = t.find('(');
  if (cut == std::string_view::npos)
    cut = t.find(' ');
  if (cut == std::string_view::npos)
    cut = t.find('!');
  if (cut == std::string_view::npos)
    return LeadingNumber(t);
  return LeadingNumber(t.substr(0, cut + 1));
}

}  // namespace tarsel
