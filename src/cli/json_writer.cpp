/*
 * Builds JSON text from Windows-1252 input with a table that holds the finished output of each
 * byte. Keys, text values and separate strings all get their escapes from AppendJsonCharacters. A
 * JsonObject grows one string, to which Str adds the closing brace in a copy, so the object itself
 * stays open for more members.
 */
#include "cli/json_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "dbf/ansi_text.h"

namespace cli {

namespace {

// What each Windows-1252 byte becomes inside a JSON string: its UTF-8 bytes, or its escape.
struct ByteTable {
    std::array<std::array<char, 6>, 256> text{};
    std::array<uint8_t, 256> length{};
    // Written as it is: printable ASCII but the quote and the backslash.
    std::array<bool, 256> plain{};

    ByteTable() {
        for (int b = 0; b < 256; ++b) {
            std::string out;
            switch (b) {
                case '"':
                    out = "\\\"";
                    break;
                case '\\':
                    out = "\\\\";
                    break;
                case '\b':
                    out = "\\b";
                    break;
                case '\f':
                    out = "\\f";
                    break;
                case '\n':
                    out = "\\n";
                    break;
                case '\r':
                    out = "\\r";
                    break;
                case '\t':
                    out = "\\t";
                    break;
                default:
                    if (b < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", b);
                        out = buf;
                    } else {
                        out = dbf::AnsiToUtf8(std::string(1, static_cast<char>(b)));
                    }
            }
            std::copy(out.begin(), out.end(), text[b].begin());
            length[b] = static_cast<uint8_t>(out.size());
            // Bytes from 0x80 up are not plain, because their UTF-8 form takes more than one byte.
            plain[b] = b >= 0x20 && b < 0x80 && b != '"' && b != '\\';
        }
    }
};

const ByteTable& Bytes() {
    // Built on the first call and shared from then on; the language makes this initialisation
    // happen once even with several threads.
    static const ByteTable table;
    return table;
}

}  // namespace

void AppendJsonCharacters(std::string& out, std::string_view ansi) {
    const ByteTable& table = Bytes();
    const char* p = ansi.data();
    const char* const end = p + ansi.size();
    while (p < end) {
        // A stretch of plain bytes is copied in one append, and only the byte that ends it goes
        // through the table: a"b is written as a, then \", then b.
        const char* run = p;
        while (p < end && table.plain[static_cast<uint8_t>(*p)]) ++p;
        out.append(run, static_cast<std::size_t>(p - run));
        if (p == end) break;
        // The cast keeps the index in 0 to 255; where char is signed, a byte such as 0xE9 would be
        // negative.
        const auto b = static_cast<uint8_t>(*p++);
        out.append(table.text[b].data(), table.length[b]);
    }
}

void AppendJsonString(std::string& out, std::string_view ansi) {
    out += '"';
    AppendJsonCharacters(out, ansi);
    out += '"';
}

std::string JsonString(std::string_view ansi) {
    std::string out;
    // Room for the quotes and one byte per character; escapes and accented letters can make it
    // grow.
    out.reserve(ansi.size() + 2);
    AppendJsonString(out, ansi);
    return out;
}

void JsonObject::Key(std::string_view key) {
    // The text starts as a lone brace, so a size above 1 means a member is already there and a
    // comma must come first.
    if (m_text.size() > 1) m_text += ',';
    AppendJsonString(m_text, key);
    m_text += ':';
}

JsonObject& JsonObject::Text(std::string_view key, std::string_view ansiValue) {
    Key(key);
    AppendJsonString(m_text, ansiValue);
    return *this;
}

JsonObject& JsonObject::Number(std::string_view key, int64_t value) {
    Key(key);
    m_text += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::Bool(std::string_view key, bool value) {
    Key(key);
    m_text += value ? "true" : "false";
    return *this;
}

// The value is copied without escaping, so the caller must pass one complete JSON value.
JsonObject& JsonObject::Raw(std::string_view key, std::string_view json) {
    Key(key);
    m_text += json;
    return *this;
}

}  // namespace cli
