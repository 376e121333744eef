// Every number text of the front-end: what it writes into its text files,
// what the editor shows (and reads back through lexnum), and the reading of
// file values. All of them are the same in every locale: "." is the decimal
// point even where the user's desktop writes a comma.
#pragma once

#include <string>
#include <string_view>

namespace tarsel {

// The number text of x: "." as decimal point, at most 15 significant digits,
// no digit before the point below 1 (".5", "-.25"), no point for whole numbers,
// and the form "1E-05" / "2.5E+20" when the decimal exponent is below -4 or
// above 14. Infinities and not-a-number are written "INF", "-INF" and "NAN",
// which the number readers understand. The digits are rounded to nearest,
// except for the few doubles nearest the largest one, which are rounded
// toward zero so that the text names a double.
std::string NumberText(double x);
// The same text with a blank in front of a non-negative number (the place
// where the sign would stand).
std::string SignedNumberText(double x);

// The editor's value format "0.##########e+0": one digit before the point, up
// to ten after it without trailing zeros (the point stays), "e", the
// exponent's sign and its digits (1.5 -> "1.5e+0", 1 -> "1.e+0",
// -0.00025 -> "-2.5e-4", 0 -> "0.e+0").
std::string ValueText(double x);

// The leading number of a text: blanks (and tabs and line feeds) are skipped
// wherever they stand, an optional sign, digits with at most one ".", an
// optional exponent (E or D, optional sign, digits); the first character that
// cannot continue the number ends it. No number gives 0; a magnitude beyond
// the range of a double gives an infinity of its sign. "INF" and "NAN" (any
// case, after the optional sign, not followed by a letter or digit) give an
// infinity of that sign and not-a-number, as NumberText writes them.
double LeadingNumber(std::string_view text);

}  // namespace tarsel
