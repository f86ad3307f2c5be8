// GEDCOM lines: UTF-8 values, CONT for line breaks, CONC within the 255-character limit.
#include "export/gedcom_lines.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string Written(int level, const std::string& tag, const std::string& value) {
    std::ostringstream out;
    {
        exporting::GedcomLines lines(out);
        lines.Line(level, tag, value);
        lines.Flush();
    }
    return out.str();
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t Chars(const std::string& utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    return n;
}

TEST(GedcomLines, ValuesAndBreaks) {
    struct Case {
        const char* value;
        const char* written;
    } const cases[] = {
        {"", "1 NOTE\n"},
        {"Jan /Korvel/", "1 NOTE Jan /Korvel/\n"},
        {"Zo\xEB \x86 1970", "1 NOTE Zo\xC3\xAB \xE2\x80\xA0 1970\n"},  // Windows-1252 to UTF-8
        {"a@b", "1 NOTE a@@b\n"},
        {"tab\there", "1 NOTE tab here\n"},
        {"a\rb\r\nc\nd", "1 NOTE a\n2 CONT b\n2 CONT c\n2 CONT d\n"},
        {"a\r\rb", "1 NOTE a\n2 CONT\n2 CONT b\n"},
        {"end\r", "1 NOTE end\n2 CONT\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(1, "NOTE", c.value), c.written) << c.value;
}

TEST(GedcomLines, LongValuesContinueWithinTheLimit) {
    // Words of accented letters (two UTF-8 bytes each) and blanks: splits are counted in
    // characters and never fall next to a blank.
    std::string value;
    while (value.size() < 1200) value += "Zo\xEB\xEB Korvel van der Wijk ";
    value += "eind";
    const std::vector<std::string> lines = Split(Written(2, "NOTE", value));
    ASSERT_GE(lines.size(), 5u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(Chars(lines[i]) + 1, exporting::kGedcomLineLimit) << i;
        const std::string head = i == 0 ? "2 NOTE " : "3 CONC ";
        ASSERT_EQ(lines[i].compare(0, head.size(), head), 0) << lines[i];
        const std::string part = lines[i].substr(head.size());
        ASSERT_FALSE(part.empty());
        EXPECT_NE(part.front(), ' ') << i;
        EXPECT_NE(part.back(), ' ') << i;
        joined += part;
    }
    std::string utf8;
    for (char c : value) {
        if (c == '\xEB') {
            utf8 += "\xC3\xAB";
        } else {
            utf8 += c;
        }
    }
    EXPECT_EQ(joined, utf8);
}

TEST(GedcomLines, RecordsAndPointers) {
    std::ostringstream out;
    exporting::GedcomLines lines(out);
    lines.Record("I12", "INDI");
    lines.Pointer(1, "FAMS", "F3");
    lines.Flush();
    EXPECT_EQ(out.str(), "0 @I12@ INDI\n1 FAMS @F3@\n");
}

TEST(GedcomLines, FailingStreamThrows) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    exporting::GedcomLines lines(out);
    lines.Line(0, "HEAD");
    EXPECT_THROW(lines.Flush(), std::runtime_error);
}

}  // namespace
