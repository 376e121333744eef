#include "step_names.h"

#include "paths.h"
#include "plain_name.h"
#include "text_helpers.h"

namespace tarsel {
namespace {

// The engine's keywords: a line holding one opens a setting, wherever in the
// line it stands. ("@" is tested before all of them.)
constexpr std::string_view kEngineKeywords[] = {"HEISENBERG INTERACTION",
                                                "SPIN :",
                                                "NUMBER OF FIELD STEPS",
                                                "NUMBER OF INTERMEDIATE TIME STEPS",
                                                "TIME STEP",
                                                "CHECK NORM",
                                                "DX VISUALISATION OUTPUT",
                                                "SUB-SYSTEM SIZE",
                                                "SPINS TO BE TRACED OUT",
                                                "START RANFX FROM",
                                                "INITIAL STATE"};

constexpr std::string_view kBreakpointLine = "!BREAKPOINT";

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

// An "@" name up to its first "!" or "#", unless that is its first character.
std::string_view CutAtRemark(std::string_view name) {
  std::size_t cut = std::string_view::npos;
  for (const char mark : {'!', '#'}) {
    const std::size_t at = name.find(mark);
    if (at != std::string_view::npos && at > 0 && at < cut)
      cut = at;
  }
  return name.substr(0, cut);
}

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

LineReading Step(std::string_view name) {
  return {LineReading::Kind::kStep, std::string(name)};
}

NameFault Fault(NameFault::Kind kind, std::string line, LineReader reader, LineReading reading) {
  NameFault fault;
  fault.kind = kind;
  fault.line = std::move(line);
  fault.reader = reader;
  fault.reading = std::move(reading);
  return fault;
}

std::optional<NameFault> Misread(LineReader reader, std::string line, LineReading reading) {
  return Fault(NameFault::Kind::kMisread, std::move(line), reader, std::move(reading));
}

// The "@" line that names `name`.
std::string StepLine(std::string_view name) {
  std::string line(1, '@');
  line.append(name);
  return line;
}

// The window reads a line at every CR and LF; a line holding one is more
// than one line to it.
LineReading WindowReadingOfText(std::string_view line) {
  if (HoldsLineBreak(line))
    return {LineReading::Kind::kLines, {}};
  return WindowReading(line);
}

// Why the line `line`, which must be read as `meant` by the engine and by a
// program window, is not.
std::optional<NameFault> FaultOfLine(const std::string& line, const LineReading& meant) {
  LineReading read = EngineReading(line);
  if (read != meant)
    return Misread(LineReader::kEngine, line, std::move(read));
  read = WindowReadingOfText(line);
  if (read != meant)
    return Misread(LineReader::kWindow, line, std::move(read));
  return std::nullopt;
}

std::optional<NameFault> StepFault(std::string_view name) {
  if (!fs::IsPlainName(name))
    return NameFault{};
  return FaultOfLine(StepLine(name), Step(name));
}

// A program is run by its file name, handed to the engine, and a save writes
// its path into its first line, which every reader must pass over.
std::optional<NameFault> ProgramNameFault(std::string_view path) {
  if (std::optional<NameFault> fault = PathFault(path))
    return fault;
  if (std::optional<NameFault> fault = EngineNameFault(GetFileName(path)))
    return fault;
  return HeaderFault(path);
}

// The lines of `text` as the engine reads them: at each LF, without the CR
// before it.
// `visit` returns false to stop.
template <typename Visit>
void EachEngineLine(std::string_view text, Visit visit) {
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (!visit(++number, line))
      return;
  }
}

// A line the engine passes over is read alike when the window also shows
// nothing of it: no step (a breakpoint is the window's own).
bool ShowsNoStep(const LineReading& shown) {
  return shown.kind == LineReading::Kind::kNothing || shown.kind == LineReading::Kind::kBreakpoint;
}

// How a window shows a stored line that may hold a lone CR, at which it
// starts a new line: as what its one line makes, or as lines, when any part
// of it makes a step.
LineReading ShownOfStoredLine(std::string_view line) {
  if (line.find('\r') == std::string_view::npos)
    return WindowReading(line);
  for (const std::string_view part : Lines(line)) {
    if (!ShowsNoStep(WindowReading(part)))
      return {LineReading::Kind::kLines, {}};
  }
  return {};
}

bool ReadAlike(const LineReading& engine, const LineReading& shown) {
  if (engine.kind == LineReading::Kind::kNothing)
    return ShowsNoStep(shown);
  return engine == shown;
}

}  // namespace

LineReading EngineReading(std::string_view line) {
  line = line.substr(0, kEngineLineLimit);
  if (const std::size_t at = line.find('@'); at != std::string_view::npos) {
    const std::string_view name = TrimTrailingBlanks(line.substr(at + 1, kStepNameLimit));
    return Step(TrimTrailingBlanks(CutAtRemark(name)));
  }
  for (const std::string_view keyword : kEngineKeywords) {
    if (line.find(keyword) != std::string_view::npos)
      return {LineReading::Kind::kSetting, std::string(keyword)};
  }
  return {};
}

LineReading WindowReading(std::string_view line) {
  if (line.empty())
    return {};
  if (line[0] == '!') {
    if (UpperCase(line) == kBreakpointLine)
      return {LineReading::Kind::kBreakpoint, {}};
    return {};
  }
  if (line[0] != '@')
    return {};
  return Step(TrimBlanks(CutAtRemark(line.substr(1))));
}

std::optional<std::string> SetLinkReading(std::string_view line) {
  line = FirstLine(line);
  const std::size_t at = line.find('@');
  if (at == std::string_view::npos)
    return std::nullopt;
  return std::string(TrimBlanks(line.substr(at + 1)));
}

std::string EngineProgramName(std::string_view name) {
  name = name.substr(0, kProgramNameLimit);
  name = name.substr(0, name.find('\0'));
  return std::string(TrimTrailingBlanks(name));
}

std::optional<NameFault> EngineNameFault(std::string_view name) {
  const std::string looked_for = EngineProgramName(name);
  if (looked_for == name)
    return std::nullopt;
  return Fault(NameFault::Kind::kEngineName, std::string(name), LineReader::kEngine,
               Step(looked_for));
}

std::optional<NameFault> HeaderFault(std::string_view path) {
  std::string header(kProgramHeaderPrefix);
  header.append(path);
  return FaultOfLine(header, LineReading{});
}

std::optional<NameFault> PathFault(std::string_view path) {
  if (path.find('\\') != std::string_view::npos)
    return NameFault{};
  return std::nullopt;
}

std::optional<NameFault> NameFaultOf(std::string_view name, NameUse use) {
  switch (use) {
    case NameUse::kStep:
      return StepFault(name);
    case NameUse::kProgram:
      return ProgramNameFault(name);
  }
  return NameFault{};
}

std::optional<NameFault> CalledPathFault(std::string_view rel, std::string_view data_root) {
  if (std::optional<NameFault> fault = PathFault(rel))
    return fault;
  const std::string set_line = StepLine(rel);
  const std::optional<std::string> kept = SetLinkReading(set_line);
  if (kept != rel)
    return Misread(LineReader::kSetLink, set_line, Step(kept.value_or(std::string())));
  const std::string called = std::string(data_root) + std::string(rel);
  const std::string run_line = StepLine(called);
  if (LineReading read = EngineReading(run_line); read != Step(called))
    return Misread(LineReader::kEngine, run_line, std::move(read));
  return std::nullopt;
}

bool DataRootMisreadInRunLinks(std::string_view data_root) {
  // The shortest path a program can have after the folder's own.
  const std::string called = std::string(data_root) + "p";
  return EngineReading(StepLine(called)) != Step(called);
}

std::string ProgramFileTextOf(std::string_view header_name, const std::vector<LineReading>& items) {
  constexpr std::string_view kEol = "\r\n";
  std::string text(kProgramHeaderPrefix);
  text.append(header_name).append(kEol);
  for (const LineReading& item : items) {
    if (item.kind == LineReading::Kind::kStep)
      text.append(StepLine(item.text)).append(kEol);
    else if (item.kind == LineReading::Kind::kBreakpoint)
      text.append(kBreakpointLine).append(kEol);
  }
  return text;
}

std::vector<LineReading> WindowItems(std::string_view text) {
  std::vector<LineReading> items;
  for (const std::string_view line : Lines(text)) {
    if (LineReading item = WindowReading(line); item.kind != LineReading::Kind::kNothing)
      items.push_back(std::move(item));
  }
  return items;
}

std::string ResavedText(std::string_view stored, std::string_view header_name) {
  return ProgramFileTextOf(header_name, WindowItems(stored));
}

std::optional<NameFault> FirstMisreadLine(std::string_view text) {
  std::optional<NameFault> fault;
  EachEngineLine(text, [&](int number, std::string_view line) {
    LineReading engine = EngineReading(line);
    LineReading shown = ShownOfStoredLine(line);
    if (ReadAlike(engine, shown))
      return true;
    fault = Misread(LineReader::kEngine, std::string(line), std::move(engine));
    fault->number = number;
    fault->shown = std::move(shown);
    return false;
  });
  return fault;
}

}  // namespace tarsel
