// Numbers in the commands' arguments.
#pragma once

#include <string>

namespace cli {

// Person, marriage and album numbers are 16-bit record numbers: 1 to 32767. Positions in a
// pop-up list count from 0.
constexpr int kLargestRecordNumber = 32767;

// Whether `text` is a whole decimal number that fits an int; it is stored in `*n`.
bool WholeNumber(const std::string& text, int* n);

// A whole number from 1 to kLargestRecordNumber.
bool RecordNumber(const std::string& text, int* n);

// A whole number from 0 to kLargestRecordNumber.
bool Position(const std::string& text, int* n);

}  // namespace cli
