/*
 * Joins a form's paragraphs and its index into plain text, and estimates how many printed pages
 * such a text fills.
 */
#include "family/forms/form_text.h"

namespace family::forms {

std::string Paragraph::Text() const {
    std::string text;
    for (const Run& run : runs) text += run.text;
    return text;
}

std::string FormText(const Form& form) {
    std::string text;
    for (const Paragraph& p : form.paragraphs) {
        text += p.Text();
        text += '\n';
    }
    if (!form.index.empty()) {
        // The index heading appears only when there are entries; each is a line such as "Wijk,
        // Cornelia van: 5, 11".
        text += "Index van namen\n";
        for (const IndexEntry& e : form.index) {
            text += e.name + ":";
            for (std::size_t i = 0; i < e.numbers.size(); ++i) {
                text += (i == 0 ? " " : ", ") + e.numbers[i];
            }
            text += '\n';
        }
    }
    return text;
}

int TextPages(const std::string& text) {
    constexpr std::size_t kWidth = 90, kLinesPerPage = 60;
    std::size_t lines = 0, column = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++lines;
            // Counting before comparing lets exactly 90 characters fit on a line; the 91st opens a
            // new line and is its first column.
            column = 0;
        } else if (++column > kWidth) {
            ++lines;
            column = 1;
        }
    }
    // A last line without a newline still takes up a line. The division then rounds up: 60 lines
    // give 1 page, 61 give 2.
    if (column > 0) ++lines;
    return static_cast<int>(lines == 0 ? 1 : (lines + kLinesPerPage - 1) / kLinesPerPage);
}

}  // namespace family::forms
