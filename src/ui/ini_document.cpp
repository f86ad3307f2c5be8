/*
 * Splits INI bytes into lines that keep their exact text and line end, so that joining them gives
 * back the input. Lines carry the index of their section, and key lines also the offset where the
 * value begins; lookups and edits work from these marks instead of parsing again. Values pass
 * through UnquoteIniValue on the way out and QuoteIniValue on the way in. Edits change or insert
 * lines in memory only; Bytes hands over the result.
 */
#include "ui/ini_document.h"

#include <QStringList>

namespace ui {
namespace {

// The value of a hex digit, or -1.
int HexValue(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHexDigit(char16_t c) { return HexValue(c) >= 0; }

// The character of a one-letter escape (\n, \t, ...), or 0 when `c` names none.
char16_t EscapedCharacter(char16_t c) {
    switch (c) {
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        default:
            return 0;
    }
}

// The escape letter for a control character that has one, or 0.
char16_t EscapeLetter(char16_t c) {
    switch (c) {
        case '\a':
            return 'a';
        case '\b':
            return 'b';
        case '\f':
            return 'f';
        case '\n':
            return 'n';
        case '\r':
            return 'r';
        case '\t':
            return 't';
        case '\v':
            return 'v';
        default:
            return 0;
    }
}

// Reads the escape after a backslash at text[i] (i is the letter); returns the index of its
// last character.
qsizetype ReadEscape(const QString& text, qsizetype i, QString& out) {
    // Control letters are tried first, then hex, then octal. The returned index is that of the
    // last character used, because the caller's loop steps past it.
    const char16_t c = text[i].unicode();
    if (const char16_t plain = EscapedCharacter(c)) {
        out += QChar(plain);
        return i;
    }
    if (c == 'x') {
        char16_t code = 0;
        qsizetype j = i + 1;
        // At most four hex digits are taken, enough for one UTF-16 unit: in \x1bz the loop reads 1
        // and b, giving 0x1b, and z stays ordinary text.
        for (; j < text.size() && j <= i + 4 && IsHexDigit(text[j].unicode()); ++j) {
            code = static_cast<char16_t>(code * 16 + HexValue(text[j].unicode()));
        }
        out += QChar(code);
        return j - 1;
    }
    if (c >= '0' && c <= '7') {
        char16_t code = 0;
        qsizetype j = i;
        // Up to three octal digits, the first being text[i] itself: \101 gives 1*64 + 0*8 + 1 =
        // 65, the letter A.
        for (; j < text.size() && j < i + 3 && text[j] >= u'0' && text[j] <= u'7'; ++j) {
            code = static_cast<char16_t>(code * 8 + (text[j].unicode() - '0'));
        }
        out += QChar(code);
        return j - 1;
    }
    out += text[i];  // \\ \" \; \, \= and any other character stand for themselves
    return i;
}

}  // namespace

// Works on the UTF-16 units of the value and converts to UTF-8 at the end. Escapes work with or
// without surrounding quotes, so quotes are added only for characters that would otherwise
// separate, start a comment or be trimmed.
QByteArray QuoteIniValue(const QString& value) {
    QString out;
    bool quote = false;
    // One extra @ marks a literal one: @x is written @@x, and UnquoteIniValue takes one off again.
    if (value.startsWith(QLatin1Char('@'))) out += QLatin1Char('@');
    // After a \x escape a hex digit is escaped too, or it would read as part of the number.
    bool afterHexEscape = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        // U+0001 followed by f becomes \x1\x66; a plain f would give \x1f, which reads back as the
        // single character U+001F. The flag is cleared for each character and set again only by a
        // hex escape, so a run of hex digits after one is escaped to its end.
        const bool hexDigitAfterEscape = afterHexEscape && IsHexDigit(c);
        afterHexEscape = false;
        if (c == '\\' || c == '"') {
            out += QLatin1Char('\\');
            out += QChar(c);
        } else if (const char16_t letter = EscapeLetter(c)) {
            out += QLatin1Char('\\');
            out += QChar(letter);
        } else if (c < 0x20 || c == 0x7F || c == 0xFEFF || hexDigitAfterEscape) {
            // (U+FEFF written as bytes would read back as a byte-order mark and be dropped.)
            out += QStringLiteral("\\x") + QString::number(c, 16);
            afterHexEscape = true;
        } else {
            if (c == ';' || c == ',' || c == '=') quote = true;
            // Only spaces at the ends need quotes, since inner ones survive reading. Tabs never
            // get here: they were already written as \t.
            if (c == ' ' && (i == 0 || i == value.size() - 1)) quote = true;
            out += QChar(c);
        }
    }
    const QByteArray bytes = out.toUtf8();
    return quote ? '"' + bytes + '"' : bytes;
}

// A single pass that builds one list item at a time. Quotes may open and close in the middle of an
// item and only switch the special meaning of ; , and blanks on and off. Empty input gives one
// empty item, hence an empty string.
QString UnquoteIniValue(const QByteArray& raw) {
    const QString text = QString::fromUtf8(raw);
    QStringList items;
    QString item;
    qsizetype kept = 0;  // length of `item` without unquoted trailing spaces
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            // Blanks before an opening quote or inside a quoted part now count as content and
            // escape the trailing trim.
            kept = item.size();
            continue;
        }
        if (c == QLatin1Char('\\')) {
            // A backslash at the very end has nothing to escape and is dropped.
            if (++i >= text.size()) break;
            i = ReadEscape(text, i, item);
            kept = item.size();
            continue;
        }
        if (!inQuotes) {
            if (c == QLatin1Char(';')) break;  // a comment
            if (c == QLatin1Char(',')) {
                item.truncate(kept);
                items.append(item);
                item.clear();
                kept = 0;
                continue;
            }
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
                // The blank is added without moving `kept`, so it survives only if more content
                // follows: for "a b  " `kept` ends at 3 and the truncation leaves "a b".
                if (!item.isEmpty()) item += c;  // leading spaces are dropped, trailing below
                continue;
            }
        }
        item += c;
        kept = item.size();
    }
    item.truncate(kept);
    items.append(item);
    QString value = items.join(QLatin1Char(','));
    // Tested on the joined value, as QuoteIniValue adds the mark once at the very front, not per
    // item.
    if (value.startsWith(QLatin1String("@@"))) value.remove(0, 1);
    return value;
}

// Any input is accepted: a line that is neither header nor key line is stored unmarked and comes
// back unchanged. A final line end does not produce an extra empty line.
IniDocument::IniDocument(const QByteArray& bytes) {
    int section = -1;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        Line line;
        if (nl < 0) {
            line.text = bytes.mid(pos);
            pos = bytes.size();
        } else {
            line.text = bytes.mid(pos, nl - pos);
            line.end = "\n";
            if (line.text.endsWith('\r')) {
                line.text.chop(1);
                line.end = "\r\n";
            }
            pos = nl + 1;
        }
        QByteArray t = line.text.trimmed();
        // The mark is skipped only in the copy used for recognition, so that a header on the first
        // line is found; `line.text` keeps it and Bytes writes it back.
        if (m_lines.empty() && t.startsWith("\xEF\xBB\xBF")) t = t.mid(3).trimmed();  // a BOM
        if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            // For [Main] the bracket closes at 5, so 4 bytes from offset 1 are the name. Without a
            // closing bracket the length -1 takes the rest of the line. A repeated name gets an
            // entry of its own.
            m_sections.push_back(QString::fromUtf8(t.mid(1, close < 0 ? -1 : close - 1).trimmed()));
            section = static_cast<int>(m_sections.size()) - 1;
            line.isHeader = true;
        } else if (!t.startsWith(';') && !t.startsWith('#')) {
            // Searched in the untrimmed text, because `valueStart` must be an offset into
            // `line.text`. The first = splits the line, so later ones belong to the value.
            const qsizetype eq = line.text.indexOf('=');
            const QByteArray key = eq < 0 ? QByteArray() : line.text.left(eq).trimmed();
            if (!key.isEmpty()) {
                line.isKey = true;
                line.key = QString::fromUtf8(key);
                line.valueStart = static_cast<int>(eq + 1);
            }
        }
        line.section = section;
        m_lines.push_back(std::move(line));
    }
}

bool IniDocument::SectionIs(int index, const QString& name) const {
    // Index -1 matches no name, not even an empty one, so keys above the first header cannot be
    // reached. Sections repeated under one name all match.
    return index >= 0 &&
           m_sections[static_cast<std::size_t>(index)].compare(name, Qt::CaseInsensitive) == 0;
}

QByteArray IniDocument::LineEnd() const {
    // The first line end found sets the style for added lines, so a file with \r\n keeps it.
    for (const Line& line : m_lines) {
        if (!line.end.isEmpty()) return line.end;
    }
    return "\n";
}

std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const {
    std::optional<QString> value;
    for (const Line& line : m_lines) {
        if (line.isKey && SectionIs(line.section, section) &&
            line.key.compare(key, Qt::CaseInsensitive) == 0) {
            // No early exit: a later line overrides an earlier one, also across repeated sections.
            value = UnquoteIniValue(line.text.mid(line.valueStart));
        }
    }
    return value;
}

// One pass rewrites existing lines and also finds the place for a new one, which is used only if
// no line had the key.
void IniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
    const QByteArray quoted = QuoteIniValue(value);
    bool found = false;
    int target = -1;           // the first section of that name: new keys go there
    std::size_t insertAt = 0;  // after its header or its last key line
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        Line& line = m_lines[i];
        if (!SectionIs(line.section, section)) continue;
        if (target < 0) target = line.section;
        // Zero means no place yet, as a real one is at least 1. For the lines [A], x=1, blank, [B]
        // the header gives 1 and the key gives 2, so a new key lands above the blank line.
        if (line.isHeader && line.section == target && insertAt == 0) insertAt = i + 1;
        if (!line.isKey) continue;
        if (line.section == target) insertAt = i + 1;
        if (line.key.compare(key, Qt::CaseInsensitive) == 0) {
            // The part up to and including = stays, so `valueStart` remains correct for later
            // calls.
            line.text = line.text.left(line.valueStart) + quoted;
            found = true;
        }
    }
    if (found) return;

    const QByteArray eol = LineEnd();
    Line added;
    added.end = eol;
    added.isKey = true;
    added.key = key;
    added.text = key.toUtf8() + '=';
    added.valueStart = static_cast<int>(added.text.size());
    added.text += quoted;
    if (target >= 0) {
        // A section begins with its header line, so `insertAt` is at least 1 here. Without this
        // line end, a key added after a final "x=1" would run on as "x=1y=2".
        if (m_lines[insertAt - 1].end.isEmpty()) m_lines[insertAt - 1].end = eol;
        added.section = target;
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(added));
        return;
    }
    if (!m_lines.empty()) {
        // The last line must be closed before anything follows. The blank separator is left out in
        // an empty document, which then starts with the header.
        if (m_lines.back().end.isEmpty()) m_lines.back().end = eol;
        Line blank;
        blank.end = eol;
        blank.section = m_lines.back().section;
        m_lines.push_back(blank);
    }
    m_sections.push_back(section);
    Line header;
    header.text = '[' + section.toUtf8() + ']';
    header.end = eol;
    header.isHeader = true;
    // The name was pushed just before, so the last index is the new section; header and key must
    // both carry it for later lookups to find them.
    header.section = static_cast<int>(m_sections.size()) - 1;
    m_lines.push_back(std::move(header));
    added.section = static_cast<int>(m_sections.size()) - 1;
    m_lines.push_back(std::move(added));
}

QByteArray IniDocument::Bytes() const {
    QByteArray out;
    for (const Line& line : m_lines) out += line.text + line.end;
    return out;
}

}  // namespace ui
