// The micro-instruction file: the text form of one MIRecord, written into
// the set directory as MISetDir & Name and read back from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mi_messages.h"
#include "safe_save.h"
#include "tarsel_core.h"

namespace tarsel {

// The file's text for `record` with `qubit_count` qubits, lines ending in
// CR LF. An empty About becomes "(none)" in the record itself; INITIALIZE.MI
// with a random initial state draws a new seed.
std::string MIFileText(MIRecord& record, int qubit_count);

// Writes the file MISetDir & Name(k) for QubitCount qubits, replacing a file
// of that name only once the whole new text is safely on disk (its spelling
// as EntrySpelling gives it). Says why when the file could not be written
// (the old file is then kept). A file of the set that could not be read is
// never written over.
fs::SaveResult SaveMIFile(int k);
// SaveMIFile: 0 when written, 1 when not (`why`, when given, says what
// failed).
[[nodiscard]] int WriteMIFile(int k, std::string* why = nullptr);
// WriteMIFile for every used slot 1 .. MICount whose name ends in "MI" (any
// case); program-call entries and read-only copies are skipped. Returns 0 when
// every file was written, else the number of files that could not be, each
// added to `failed` when it is given.
[[nodiscard]] int WriteAllMIFiles(std::vector<mi_messages::FileProblem>* failed = nullptr);

// Fills slot k from the file at `path` (Used and Name are the caller's).
// The file of INITIALIZE starts the slot from all spins up, which its INITIAL
// STATE line, if any, changes. The lines of the description block (from the
// one after "!ABOUT" up to the END or !END line that closes it) are text,
// whatever keywords they hold. Returns 0 when the file was read, 1 when it
// could not be read whole: missing, a directory, a read that failed, or a
// field line lexnum could not read because the library cannot be bound. The
// slot then keeps its values and is freed (Used false), so that nothing half
// read is shown or written back over the file; `why`, when given, says what
// failed.
int ReadMIFile(const std::string& path, int k, std::string* why = nullptr);
// ReadMIFile for the open set's file `name`, read as every set file is
// (ReadSetFile): a link that leaves the set's folder is not read.
int ReadSetMIFile(const std::string& name, int k, std::string* why = nullptr);
// Fills slot k from the lines of a file's text; false, with the slot as it
// was, when a field line cannot be read.
bool ReadMIText(std::string_view text, int k);

// Stores one coupling line "i,j, Jx,Jy,Jz, ..." into J of slot k as the pair
// (min(i, j), max(i, j)), as the engine reads it. A line whose qubit numbers
// lie outside 1 .. 32, or are equal, is ignored.
void ParseCouplingLine(std::string_view line, int k);
// Stores one field line of twelve values into Field(q, 0..11) of slot k,
// reading it with lexnum's float8_vector_dll; values it does not deliver are
// 0. Ignored when q lies outside 1 .. 32. False, with the field untouched,
// when float8_vector_dll cannot be bound.
bool ParseSpinLine(std::string_view line, int k, int q);
// The number at the start of a value line: the leading number of the trimmed
// line up to and including its first ";", else "(", else blank, else "!".
double LeadingValue(std::string_view line);

}  // namespace tarsel
