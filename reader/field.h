// SPDX-License-Identifier: MIT
// Reading a number from a text field of the browser page, to the same
// float as the Linux console reads it.
#ifndef FEUMAT_FIELD_H
#define FEUMAT_FIELD_H

#include <cstddef>

// One number read from the start of `text` as the console's `std::cin >>`
// into a float reads it with libstdc++ in the classic locale:
//   - leading blanks (space, \t, \n, \v, \f, \r) are skipped;
//   - the number is an optional sign, digits with at most one point, and,
//     after at least one digit, an exponent: `e` or `E`, an optional sign
//     and digits; it ends at the first character that cannot continue it;
//   - those characters are converted by strtof. If it cannot take all of
//     them ("", "+", ".", "1e"), the read fails with 0; if the value
//     overflows, it fails with +-FLT_MAX; an underflow gives the subnormal
//     or 0 and does not fail.
// So "nan", "inf" and "0x10" read nothing, or only the "0", as on the console.
struct Scanned {
    float value;      // the number, 0 or +-FLT_MAX when the read failed
    bool ok;          // false where the console's stream would set failbit
    std::size_t end;  // characters taken, blanks included
};
Scanned scanNumber(const char* text);

// A field of the page: blanks around one number, and a decimal comma read
// as a point ("18,5" is 18.5), since a German keyboard offers a comma.
enum class Field {
    ok = 0,
    empty = 1,     // nothing but blanks
    invalid = 2,   // no number, or characters left after it ("1.013,25", "12abc")
    overflow = 3,  // beyond the largest float ("1e400")
};
Field readField(const char* text, float& value);

#endif
