// Path functions: take file paths apart and store program paths relative to
// DataRoot. They work on the text alone and never touch the file system.
//
// The separator between directory levels is PathSep ("/" here, where the
// system's files were first written with "\"); every function also takes the
// separator explicitly, so names of either kind can be taken apart.
#pragma once

#include <string>
#include <string_view>

namespace tarsel {

inline constexpr char PathSep = '/';

// Path up to and including its last separator; "" when it holds none.
std::string DirectoryOf(std::string_view path, char sep = PathSep);
// The part of Path after its last separator; all of it when it holds none.
std::string GetFileName(std::string_view path, char sep = PathSep);
// Name before its last "." (also when that "." stands in a directory part).
std::string StripExtension(std::string_view name);
// Path relative to the directory Base (which ends in a separator), in lower
// case, with ".." and a separator per level up; the whole lower-cased Path
// when the two share not even their first level.
std::string RelativePath(std::string_view path, std::string_view base, char sep = PathSep);
// RelativePath with the levels compared exactly and the part taken from
// `path` in its own letter case: the name of a file the user chose, which
// must keep its spelling where files differing only in case (A.tsp, a.tsp)
// share a folder, and which lies in a folder of `base` only when it lies
// there, not in a folder whose name differs only in letter case.
std::string RelativePathAsSpelled(std::string_view path, std::string_view base, char sep = PathSep);

// ASCII lower and upper case, as the front-end compares names.
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

}  // namespace tarsel
