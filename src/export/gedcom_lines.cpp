#include "export/gedcom_lines.h"

#include <stdexcept>

#include "export/gedcom_text.h"

namespace exporting {
namespace {

constexpr std::size_t kPiece = 1 << 16;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The byte offset after `chars` characters of `utf8` (or its size).
std::size_t OffsetOfChar(std::string_view utf8, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < utf8.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(utf8[i]))) {
            if (seen == chars) return i;
            ++seen;
        }
    }
    return i;
}

// The first CR or LF from `start`, or npos.
std::size_t LineBreakAt(std::string_view value, std::size_t start) {
    for (std::size_t i = start; i < value.size(); ++i) {
        if (value[i] == '\r' || value[i] == '\n') return i;
    }
    return std::string_view::npos;
}

// The value's text for one line: '@' doubled, forbidden control characters as blanks.
std::string Clean(std::string_view utf8) {
    std::string out(utf8);
    BlankForbiddenControls(out, false);
    for (std::size_t at = out.find('@'); at != std::string::npos; at = out.find('@', at + 2)) {
        out.insert(at, 1, '@');
    }
    return out;
}

}  // namespace

GedcomLines::~GedcomLines() {
    try {
        Flush();
    } catch (const std::exception&) {
        // The owner flushes first to hear of a failure; a destructor cannot report it.
    }
}

void GedcomLines::Line(int level, std::string_view tag, std::string_view value) {
    std::string_view tagNow = tag;
    int levelNow = level;
    std::size_t start = 0;
    while (true) {
        std::size_t end = LineBreakAt(value, start);
        const std::string_view part = value.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.find('@') == std::string_view::npos && !MayHoldForbiddenControls(part)) {
            Physical(levelNow, tagNow, part, level + 1);
        } else {
            Physical(levelNow, tagNow, Clean(part), level + 1);
        }
        if (end == std::string_view::npos) break;
        if (value[end] == '\r' && end + 1 < value.size() && value[end + 1] == '\n') ++end;
        start = end + 1;
        tagNow = "CONT";
        levelNow = level + 1;
        // A break at the very end: an empty CONT line keeps it.
    }
}

void GedcomLines::Record(std::string_view xref, std::string_view tag) {
    m_pending += "0 @";
    m_pending += xref;
    m_pending += "@ ";
    m_pending += tag;
    m_pending += '\n';
    if (m_pending.size() >= kPiece) Flush();
}

void GedcomLines::Pointer(int level, std::string_view tag, std::string_view xref) {
    m_pending += std::to_string(level);
    m_pending += ' ';
    m_pending += tag;
    m_pending += " @";
    m_pending += xref;
    m_pending += "@\n";
    if (m_pending.size() >= kPiece) Flush();
}

void GedcomLines::Physical(int level, std::string_view tag, std::string_view utf8,
                           int continuationLevel) {
    std::string_view tagNow = tag;
    int levelNow = level;
    std::string_view rest = utf8;
    while (true) {
        const std::size_t headStart = m_pending.size();
        if (levelNow >= 0 && levelNow < 10) {
            m_pending += static_cast<char>('0' + levelNow);
        } else {
            m_pending += std::to_string(levelNow);
        }
        m_pending += ' ';
        m_pending += tagNow;
        // Room for the value: the head, one blank and the line feed count too.
        const std::size_t room = kGedcomLineLimit - (m_pending.size() - headStart) - 2;
        if (rest.empty()) {
            m_pending += '\n';
            break;
        }
        m_pending += ' ';
        // Counting only as far as the room: a long value costs its length once, not per line.
        if (rest.size() <= room || OffsetOfChar(rest, room) == rest.size()) {
            m_pending += rest;
            m_pending += '\n';
            break;
        }
        // Split where neither side has a blank (readers may drop blanks at a line's end or
        // start) and not inside a doubled '@'.
        std::size_t cut = OffsetOfChar(rest, room);
        auto badCut = [&](std::size_t c) {
            return rest[c - 1] == ' ' || rest[c] == ' ' || (rest[c - 1] == '@' && rest[c] == '@');
        };
        std::size_t tried = cut;
        while (tried > 1 && badCut(tried)) {
            do {
                --tried;
            } while (tried > 1 && IsContinuation(static_cast<unsigned char>(rest[tried])));
        }
        if (tried > 1 && !badCut(tried)) cut = tried;
        m_pending.append(rest.substr(0, cut));
        m_pending += '\n';
        rest = rest.substr(cut);
        // A CONT line's continuation is its sibling, not its child.
        tagNow = "CONC";
        levelNow = continuationLevel;
        // A long value goes out as it is cut, so its output never waits for its end.
        if (m_pending.size() >= kPiece) Flush();
    }
    if (m_pending.size() >= kPiece) Flush();
}

void GedcomLines::Flush() {
    m_out.write(m_pending.data(), static_cast<std::streamsize>(m_pending.size()));
    m_pending.clear();
    if (!m_out) throw std::runtime_error("Kan het GEDCOM-bestand niet schrijven");
}

}  // namespace exporting
