/*
 * Turns single-byte table text into UTF-8 that can stand in a page or in a script string. A byte
 * is first mapped to a code point by dbf::CodePoint, the escapes are chosen on that code point,
 * and dbf::AppendUtf8 writes what needs none. HtmlText and HtmlMemo share AppendHtml; ScriptText
 * has its own escapes, because character references are not decoded inside a script.
 */
#include "export/site_text.h"

#include "dbf/ansi_text.h"

namespace site {

namespace {

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

void AppendHtml(std::string& out, char32_t cp) {
    switch (cp) {
        case '&':
            out += "&amp;";
            return;
        case '<':
            out += "&lt;";
            return;
        case '>':
            out += "&gt;";
            return;
        case '"':
            out += "&quot;";
            return;
        case '\'':
            out += "&#39;";
            return;
        default:
            break;
    }
    dbf::AppendUtf8(out, IsControl(cp) ? char32_t{' '} : cp);
}

}  // namespace

std::string HtmlText(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 8);
    for (const char c : ansi) AppendHtml(out, dbf::CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string HtmlMemo(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 8);
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const char c = ansi[i];
        if (c == '\r' || c == '\n') {
            // Steps over the LF of a CR LF pair, so the pair gives one line break instead of two.
            if (c == '\r' && i + 1 < ansi.size() && ansi[i + 1] == '\n') ++i;
            out += "<br>";
            continue;
        }
        AppendHtml(out, dbf::CodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string ScriptText(std::string_view ansi) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(ansi.size() + 8);
    for (const char c : ansi) {
        const char32_t cp = dbf::CodePoint(static_cast<unsigned char>(c));
        if (cp == '"' || cp == '\\') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (IsControl(cp) || cp == '<' || cp == '>' || cp == '&' || cp == 0x2028 ||
                   cp == 0x2029) {
            out += "\\u00";
            out += kHex[(cp >> 4) & 0xF];
            out += kHex[cp & 0xF];
        } else {
            dbf::AppendUtf8(out, cp);
        }
    }
    return out;
}

}  // namespace site
