// Text quoted into a message from a file or the file system, bounded.
//
// A message box lays its whole text out before it shows: a line of several
// megabytes (a damaged link file, a path read from a program) would keep it
// busy for minutes. Quoted texts are cut in the middle, where a path holds
// the least telling part, so that its root and its file name stay readable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarsel {

// The most characters a quoted text keeps, ellipsis included: the longest
// path the system the stored files come from allows (260 characters), so
// every path a set or program could name there is quoted whole.
inline constexpr std::size_t kQuoteLimit = 260;

// `text` when it holds at most kQuoteLimit characters; otherwise its
// beginning and its end with an ellipsis ("…") between them, kQuoteLimit
// characters in all. Characters are UTF-8 sequences: a cut never falls
// inside one, so a valid text stays valid.
std::string QuotedText(std::string_view text);

}  // namespace tarsel
