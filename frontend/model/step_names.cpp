#include "step_names.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "paths.h"
#include "plain_name.h"

namespace tarsel {
namespace {

constexpr std::string_view kCutCharacters = "!#";

// What the engine looks for in every line it reads, the first one too: a
// step, or one of its settings.
constexpr std::string_view kEngineMarkers[] = {"@",
                                               "HEISENBERG INTERACTION",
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

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool HoldsCut(std::string_view text) {
  return fs::HasControlCharacter(text) || text.find_first_of(kCutCharacters) != std::string::npos;
}

// A folder or the file of `path`, at either separator, begins or ends with a
// blank.
bool AnyPartWithBlankAtEnd(std::string_view path) {
  for (;;) {
    const std::size_t separator = path.find_first_of("/\\");
    const std::string_view part = path.substr(0, separator);
    if (!part.empty() && (IsBlank(part.front()) || IsBlank(part.back())))
      return true;
    if (separator == std::string_view::npos)
      return false;
    path.remove_prefix(separator + 1);
  }
}

bool ReadAsStep(std::string_view header_name) {
  return LineReadAsProgram(std::string(kProgramHeaderPrefix) + std::string(header_name));
}

// What a line gives back whole: a name, or a path whose every part is
// taken as it stands.
std::optional<NameFault> LineFault(std::string_view text) {
  if (HoldsCut(text))
    return NameFault::kCut;
  if (AnyPartWithBlankAtEnd(text))
    return NameFault::kBlankAtEnd;
  if (text.size() > kStepNameLimit)
    return NameFault::kTooLong;
  return std::nullopt;
}

std::optional<NameFault> FileNameFault(std::string_view name) {
  if (!fs::IsPlainName(name))
    return NameFault::kNotPlain;
  return LineFault(name);
}

std::optional<NameFault> ProgramFault(std::string_view path) {
  if (const std::optional<NameFault> fault = FileNameFault(GetFileName(path)))
    return fault;
  if (ReadAsStep(path))
    return NameFault::kReadAsStep;
  return std::nullopt;
}

}  // namespace

bool LineReadAsProgram(std::string_view line) {
  return std::any_of(
      std::begin(kEngineMarkers), std::end(kEngineMarkers),
      [&](std::string_view marker) { return line.find(marker) != std::string_view::npos; });
}

std::optional<NameFault> NameFaultOf(std::string_view name, NameUse use) {
  switch (use) {
    case NameUse::kStep:
      return FileNameFault(name);
    case NameUse::kProgram:
      return ProgramFault(name);
    case NameUse::kLinkTarget:
      return LineFault(name);
  }
  return NameFault::kNotPlain;
}

}  // namespace tarsel
