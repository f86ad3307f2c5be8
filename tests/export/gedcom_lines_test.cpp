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
        {"Zo\xC3\xAB \xE2\x80\xA0 1970", "1 NOTE Zo\xC3\xAB \xE2\x80\xA0 1970\n"},
        {"a@b", "1 NOTE a@@b\n"},
        {"@@@", "1 NOTE @@@@@@\n"},
        {"tab\there", "1 NOTE tab\there\n"},  // GEDCOM allows TAB
        // The other control characters GEDCOM forbids: C0, DEL, C1.
        {"a\fb\x01"
         "c\x7F"
         "d\xC2\x85"
         "e\x1B"
         "f",
         "1 NOTE a b c d e f\n"},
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
    while (value.size() < 1200) value += "Zo\xC3\xAB\xC3\xAB Korvel van der Wijk ";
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
    EXPECT_EQ(joined, value);
}

// The room of a "1 NOTE" line is 247 characters: one more continues on a CONC line.
TEST(GedcomLines, AValueThatJustFitsStaysOnOneLine) {
    EXPECT_EQ(Written(1, "NOTE", std::string(247, 'a')), "1 NOTE " + std::string(247, 'a') + "\n");
    EXPECT_EQ(Written(1, "NOTE", std::string(248, 'a')),
              "1 NOTE " + std::string(247, 'a') + "\n2 CONC a\n");
    // Two-byte characters count once.
    std::string accented;
    for (int i = 0; i < 247; ++i) accented += "\xC3\xAB";
    EXPECT_EQ(Split(Written(1, "NOTE", accented)).size(), 1u);
    EXPECT_EQ(Split(Written(1, "NOTE", accented + "\xC3\xAB")).size(), 2u);
}

// A long line after a line break continues beside its CONT line, not below it: CONC under CONT
// is one level too deep for a strict reader.
TEST(GedcomLines, ContinuationOfAContinuedLineIsItsSibling) {
    const std::string value = "kort\r" + std::string(300, 'b') + "\n" + std::string(250, 'c');
    const std::vector<std::string> lines = Split(Written(1, "NOTE", value));
    const std::vector<std::string> heads = {"1 NOTE kort", "2 CONT b", "2 CONC b", "2 CONT c",
                                            "2 CONC c"};
    ASSERT_EQ(lines.size(), heads.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].compare(0, heads[i].size(), heads[i]), 0) << lines[i];
    }
}

// Output that counts the pieces it is given.
class CountingBuffer : public std::stringbuf {
  public:
    int pieces = 0;

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        ++pieces;
        return std::stringbuf::xsputn(s, n);
    }
};

// A memo of megabytes goes out as it is cut (so a signal or a full disk is seen during it), at
// the cost of its length once.
TEST(GedcomLines, AValueOfMegabytesGoesOutAsItIsCut) {
    const std::string value = std::string(4 << 20, 'x') + "eind";
    CountingBuffer buffer;
    std::ostream out(&buffer);
    exporting::GedcomLines lines(out);
    lines.Line(1, "NOTE", value);
    EXPECT_GE(buffer.pieces, 60) << "written only at the value's end";
    lines.Flush();
    const std::vector<std::string> written = Split(buffer.str());
    EXPECT_EQ(written.size(), (value.size() + 246) / 247);
    ASSERT_FALSE(written.empty());
    const std::size_t last = value.size() - 247 * (written.size() - 1);
    EXPECT_EQ(written.back(), "2 CONC " + value.substr(value.size() - last));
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
