/*
 * Parses whole numbers from text and checks them against the record and position ranges.
 */
#include "cli/arguments.h"

#include <exception>

namespace cli {

bool WholeNumber(const std::string& text, int* n) {
    try {
        std::size_t used = 0;
        *n = std::stoi(text, &used);
        // Trailing characters are refused: "12a" uses 2 of 3 characters and gives false, although
        // *n has then become 12.
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

bool RecordNumber(const std::string& text, int* n) {
    return WholeNumber(text, n) && *n >= 1 && *n <= kLargestRecordNumber;
}

bool Position(const std::string& text, int* n) {
    return WholeNumber(text, n) && *n >= 0 && *n <= kLargestRecordNumber;
}

}  // namespace cli
