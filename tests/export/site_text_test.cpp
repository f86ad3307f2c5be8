// Every table text reaches the site's pages and search index escaped and in UTF-8.
#include "export/site_text.h"

#include <gtest/gtest.h>

namespace {

// One table text in Windows-1252 with what it must become in a page and in the script. name
// becomes part of the test's name, so it may hold only letters, digits and underscores and must
// differ per case.
struct EscapeCase {
    const char* name;
    std::string ansi;
    std::string html;
    std::string script;
};

class HostileText : public testing::TestWithParam<EscapeCase> {};

// The same bytes go through both functions because the rules differ: a backslash stays as it is in
// HTML but is doubled in script, and a single quote is the other way round, &#39; in HTML and
// plain in script. The ControlBytes case gives its length, 6, to keep the zero byte in the text.
TEST_P(HostileText, IsEscapedForPagesAndScript) {
    EXPECT_EQ(site::HtmlText(GetParam().ansi), GetParam().html);
    EXPECT_EQ(site::ScriptText(GetParam().ansi), GetParam().script);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostileText,
    testing::Values(
        EscapeCase{"ScriptTag", "<script>alert(1)</script>",
                   "&lt;script&gt;alert(1)&lt;/script&gt;",
                   "\\u003cscript\\u003ealert(1)\\u003c/script\\u003e"},
        EscapeCase{"Ampersand", "Jan & Piet", "Jan &amp; Piet", "Jan \\u0026 Piet"},
        EscapeCase{"Quotes", "O'Neil \"Jr\"", "O&#39;Neil &quot;Jr&quot;", "O'Neil \\\"Jr\\\""},
        EscapeCase{"Backslash", "a\\b", "a\\b", "a\\\\b"},
        EscapeCase{"ControlBytes", std::string("a\0b\x01\x1f\x7f", 6) + "c", "a b   c",
                   "a\\u0000b\\u0001\\u001f\\u007fc"},
        // 0x81 is undefined in Windows-1252 and maps to the C1 control U+0081.
        EscapeCase{"UndefinedByte", "x\x81y", "x y", "x\\u0081y"},
        EscapeCase{"Windows1252", "No\xEBlle \x96 \x80", "No\xC3\xABlle \xE2\x80\x93 \xE2\x82\xAC",
                   "No\xC3\xABlle \xE2\x80\x93 \xE2\x82\xAC"},
        EscapeCase{"AttributeBreak", "\" onmouseover=\"x", "&quot; onmouseover=&quot;x",
                   "\\\" onmouseover=\\\"x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HtmlMemo, LineBreaksBecomeBreaksAndTheRestIsEscaped) {
    // CR LF counts as one break, a lone CR or LF as one each, so the three line ends give three
    // <br> and no empty line.
    EXPECT_EQ(site::HtmlMemo("een\r\ntwee\rdrie\nvier <b>"),
              "een<br>twee<br>drie<br>vier &lt;b&gt;");
    EXPECT_EQ(site::HtmlMemo(""), "");
}

}  // namespace
