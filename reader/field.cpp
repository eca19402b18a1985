// SPDX-License-Identifier: MIT
#include "field.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <string>

namespace {

// Turns a text field into a float and a verdict. scanNumber collects the characters that can form
// a number and has strtof convert them; readField first turns commas into points, then judges what
// was left over. The caller's value is written only on ok.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

Scanned scanNumber(const char* text)
{
    const char* p = text;
    while (isBlank(*p)) {
        ++p;
    }
    std::string number;
    if (*p == '+' || *p == '-') {
        number += *p++;
    }
    bool digits = false;
    bool point = false;
    for (;; ++p) {
        if (isDigit(*p)) {
            digits = true;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += *p;
    }
    if (digits && (*p == 'e' || *p == 'E')) {
        number += *p++;
        if (*p == '+' || *p == '-') {
            number += *p++;
        }
        while (isDigit(*p)) {
            number += *p++;
        }
    }
    const auto end = static_cast<std::size_t>(p - text);
    char* rest = nullptr;
    const float value = std::strtof(number.c_str(), &rest);
    // For an empty string rest already points at the terminator, so emptiness needs its own test.
    if (number.empty() || *rest != '\0') {
        return {0.0f, false, end};
    }
    if (value > FLT_MAX || value < -FLT_MAX) {
        return {value > 0 ? FLT_MAX : -FLT_MAX, false, end};
    }
    return {value, true, end};
}

Field readField(const char* text, float& value)
{
    std::string field(text);
    // "1.013,25" becomes "1.013.25": the scan stops at the second point with end 5 of 8, which
    // makes the field invalid.
    std::replace(field.begin(), field.end(), ',', '.');
    std::size_t first = 0;
    while (first < field.size() && isBlank(field[first])) {
        ++first;
    }
    if (first == field.size()) {
        return Field::empty;
    }
    const Scanned scanned = scanNumber(field.c_str());
    std::size_t rest = scanned.end;
    while (rest < field.size() && isBlank(field[rest])) {
        ++rest;
    }
    // Tested before scanned.ok, so "1e400x" is invalid, not overflow.
    if (rest != field.size()) {
        return Field::invalid;
    }
    if (!scanned.ok) {
        // A failed scan carries 0 or +-FLT_MAX, so nonzero means overflow.
        return scanned.value != 0.0f ? Field::overflow : Field::invalid;
    }
    value = scanned.value;
    return Field::ok;
}
