// A look at a shared library's file before the loader maps it.
//
// The loader maps each loadable segment of the file as its program headers
// describe it, without comparing them with the file's size. A library cut
// short (a partial copy, a disk that filled during an update) therefore
// loads, and the first touch of a page past the end of the file kills the
// process with SIGBUS, taking every unsaved program with it.
#pragma once

#include <string>

namespace tarsel {

// Why the 64-bit ELF file at `path` must not be loaded: it is shorter than
// its ELF header, its program or section header table, or one of its
// loadable segments says. "" when nothing of that kind stands against it,
// also when the file cannot be opened or is no 64-bit little-endian ELF file
// at all: the loader refuses those itself, with its own reasons.
std::string IncompleteLibraryReason(const std::string& path);

}  // namespace tarsel
