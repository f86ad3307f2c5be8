// JSON strings of the engine's Windows-1252 text, byte by byte.
#include "cli/json_writer.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonWriter, EveryByteBecomesUtf8OrItsEscape) {
    struct Case {
        std::string ansi;
        std::string json;
    } cases[] = {
        {"", "\"\""},
        {"Smit  ", "\"Smit  \""},
        {"\"\\/", "\"\\\"\\\\/\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::string("\0\x01\x1F", 3), "\"\\u0000\\u0001\\u001f\""},
        {"\x7F", "\"\x7F\""},
        {"Dani\xEBl \x80\x9F\xFF", "\"Daniël €Ÿÿ\""},
        {"\x81\x8D", "\"\xC2\x81\xC2\x8D\""},  // bytes of no character keep their code point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cli::JsonString(c.ansi), c.json) << testing::PrintToString(c.ansi);
        std::string appended = "x";
        cli::AppendJsonString(appended, c.ansi);
        EXPECT_EQ(appended, "x" + c.json);
    }
    // All 256 bytes in one text: as many characters out as bytes in, escapes aside.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string json = cli::JsonString(all);
    EXPECT_EQ(json.substr(0, 7), "\"\\u0000");
    EXPECT_EQ(json.substr(json.size() - 3), "ÿ\"");
}

}  // namespace
