#pragma once
// Numbers as the BASIC console writes and reads them: the door count, door
// numbers and typed numbers are single-precision values.

#include <cstddef>
#include <string>
#include <string_view>

// " 5", "-3", " 2.5", " .5", " 1E+10": a sign position, at most 7 significant digits.
std::string numberText(float value);

// The leading number of a text (blanks inside skipped, &H and &O forms); 0 when none.
double textValue(std::string_view text);

// Where the scan of a number stopped and what it held; shared by textValue
// and the line input's number answers.
struct NumberScan {
    double value = 0;
    std::size_t end = 0;  // index of the first byte that is not part of the number
    bool found = false;   // whether a number was read (NumberReader::found)
};
NumberScan scanNumber(std::string_view text);

// The whole number nearest to the value, a half going to the even neighbour
// (as the floating-point unit rounds by default); infinities and NaN as they are.
double nearestWhole(double value);

// A double as the single-precision number it rounds to, as the floating-point
// unit rounds it: beyond the largest single, an infinity of the value's sign.
float toSingle(double value);
