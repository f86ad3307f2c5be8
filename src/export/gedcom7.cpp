/*
 * Rewrites GEDCOM 5.5.1 text as 7.0 in one pass over its lines. WriteGedcom7Text cuts the text
 * into views and Writer7 walks them: ordinary lines are copied with their '@' signs rewritten,
 * while the header, date phrases and inline pictures are handled apart. Each kept picture is
 * replaced by a pointer and remembered, so that its record can follow at the end, before the
 * trailer. The output collects in one string that goes to the stream in a single write. The source
 * text and the parsed lines must stay alive while the writer runs.
 */
#include "export/gedcom7.h"

#include <cctype>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace exporting {
namespace {

// Views into the 5.5.1 text, or into `Lines::joined` for a value continued on CONC lines.
struct Line {
    int level = 0;
    // xref keeps its '@' signs, as in "@I1@". value is raw: its '@' signs are still doubled and
    // blanks beyond the separating one are kept.
    std::string_view xref, tag, value;
};

struct Lines {
    std::vector<Line> lines;
    // A deque leaves its elements in place when it grows at the end or is moved. In a vector short
    // strings would be relocated and the views into them would dangle.
    std::deque<std::string> joined;  // stable addresses for the views
};

// The lines of a 5.5.1 text, CONC joined to the line it continues.
Lines ParseLines(std::string_view text) {
    Lines parsed;
    std::vector<Line>& lines = parsed.lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        Line l;
        std::size_t i = 0;
        while (i < raw.size() && std::isdigit(static_cast<unsigned char>(raw[i])) != 0) {
            l.level = l.level * 10 + (raw[i] - '0');
            ++i;
        }
        // Lines without a level number and a blank behind it are skipped, empty lines among them.
        if (i == 0 || i >= raw.size() || raw[i] != ' ') continue;
        ++i;
        if (i < raw.size() && raw[i] == '@') {
            const std::size_t close = raw.find("@ ", i + 1);
            if (close == std::string_view::npos) continue;
            // For "0 @I1@ INDI" i is 2 and close is 5, so xref becomes "@I1@" and the tag starts
            // at 7.
            l.xref = raw.substr(i, close + 1 - i);
            i = close + 2;
        }
        const std::size_t blank = raw.find(' ', i);
        l.tag = raw.substr(i, blank == std::string_view::npos ? blank : blank - i);
        if (blank != std::string_view::npos) l.value = raw.substr(blank + 1);
        // Joins to the last kept line without comparing levels, so a CONC after a CONT continues
        // that CONT. With no line before it, a CONC is kept as an ordinary line.
        if (l.tag == "CONC" && !lines.empty()) {
            std::string whole = std::string(lines.back().value) + std::string(l.value);
            parsed.joined.push_back(std::move(whole));
            lines.back().value = parsed.joined.back();
            continue;
        }
        lines.push_back(l);
    }
    return parsed;
}

// An '@' or blank inside fails the test, so an escaped text such as "@@home@" is not taken for a
// pointer like "@I1@".
bool IsPointer(std::string_view v) {
    if (v.size() < 3 || v.front() != '@' || v.back() != '@') return false;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        if (v[i] == '@' || v[i] == ' ') return false;
    }
    return true;
}

// A 5.5.1 text payload ('@' doubled everywhere) as plain text.
std::string Undoubled(std::string_view v) {
    std::string s;
    s.reserve(v.size());
    // Pairs are taken from the left: "a@@b" gives "a@b" and "@@@" gives "@@".
    for (std::size_t i = 0; i < v.size(); ++i) {
        s += v[i];
        if (v[i] == '@' && i + 1 < v.size() && v[i + 1] == '@') ++i;
    }
    return s;
}

class Writer7 {
  public:
    Writer7(std::ostream& out, const Gedcom7MediaLookup& media) : m_out(out), m_media(media) {}

    void Reserve(std::size_t size) { m_text.reserve(size + size / 8); }

    void Write(const std::vector<Line>& lines) {
        // Collected before anything is written, because the header that declares the tags comes
        // first. The set drops duplicates and sorts them.
        std::set<std::string> extensions;
        for (const Line& l : lines) {
            if (!l.tag.empty() && l.tag[0] == '_') extensions.emplace(l.tag);
        }
        Header(extensions);
        std::size_t i = 0;
        // The 5.5.1 header is replaced whole.
        if (i < lines.size() && lines[i].level == 0 && lines[i].tag == "HEAD") {
            for (++i; i < lines.size() && lines[i].level > 0; ++i) {
            }
        }
        for (; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (l.level == 0 && l.tag == "TRLR") break;
            if (l.tag == "OBJE" && l.value.empty() && l.level > 0) {
                // Picture returns the index after the picture's lines; the minus one makes up for
                // the loop's own ++i.
                i = Picture(lines, i) - 1;
            } else if (l.tag == "DATE" && l.value.size() >= 2 && l.value.front() == '(' &&
                       l.value.back() == ')') {
                // "2 DATE (onbekend)" becomes "2 DATE" followed by "3 PHRASE onbekend".
                Put(l.level, "", "DATE", "");
                PutText(l.level + 1, "PHRASE", Undoubled(l.value.substr(1, l.value.size() - 2)));
            } else if (IsPointer(l.value)) {
                // Written as it stands: Payload would double the first '@' and turn the pointer
                // into text.
                Put(l.level, l.xref, l.tag, l.value);
            } else {
                Put(l.level, l.xref, l.tag, "");
                if (!l.value.empty()) {
                    m_text.pop_back();  // the line feed: the payload follows
                    m_text += ' ';
                    m_text += Payload(Undoubled(l.value));
                    m_text += '\n';
                }
            }
        }
        // Has to wait until the loop has met every picture, and must come before TRLR, which ends
        // the data.
        MediaRecords();
        Put(0, "", "TRLR", "");
        m_out.write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
        if (!m_out) throw std::runtime_error("Kan het GEDCOM-bestand niet schrijven");
    }

  private:
    struct MediaRecord {
        std::string id, file, title, caption;
    };

    static std::string Payload(const std::string& text) {
        return !text.empty() && text[0] == '@' ? "@" + text : text;
    }

    void Put(int level, std::string_view xref, std::string_view tag, std::string_view value) {
        m_text += std::to_string(level);
        m_text += ' ';
        if (!xref.empty()) {
            m_text += xref;
            m_text += ' ';
        }
        m_text += tag;
        if (!value.empty()) {
            m_text += ' ';
            m_text += value;
        }
        m_text += '\n';
    }

    // A text that may hold line feeds (a caption): CONT lines one level deeper.
    void PutText(int level, std::string_view tag, const std::string& text) {
        std::size_t start = 0;
        std::string_view tagNow = tag;
        int levelNow = level;
        // "a\r\nb" as a NOTE at level 1 gives "1 NOTE a" and "2 CONT b". An empty text still
        // writes its tag once, and a break at the end gives an empty CONT.
        while (true) {
            std::size_t end = text.find_first_of("\r\n", start);
            std::string part = text.substr(start, end == std::string::npos ? end : end - start);
            Put(levelNow, "", tagNow, Payload(part));
            if (end == std::string::npos) break;
            // CR LF counts as one break; otherwise an empty CONT line would come between.
            if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
            start = end + 1;
            tagNow = "CONT";
            levelNow = level + 1;
        }
    }

    void Header(const std::set<std::string>& extensions) {
        Put(0, "", "HEAD", "");
        Put(1, "", "GEDC", "");
        Put(2, "", "VERS", "7.0");
        if (!extensions.empty()) {
            Put(1, "", "SCHMA", "");
            for (const std::string& tag : extensions) {
                Put(2, "", "TAG", tag + " " + ExtensionTagUri(tag));
            }
        }
        Put(1, "", "SOUR", "STAMKIJKER");
        Put(2, "", "NAME", "Stamkijker");
        // No U1 record is written here: the main loop copies it from the 5.5.1 text, which must
        // therefore contain it.
        Put(1, "", "SUBM", "@U1@");
        Put(1, "", "LANG", "nl");
    }

    // An inline picture at lines[at]; returns the index after its lines.
    std::size_t Picture(const std::vector<Line>& lines, std::size_t at) {
        const int level = lines[at].level;
        std::string file, title;
        std::size_t i = at + 1;
        for (; i < lines.size() && lines[i].level > level; ++i) {
            // The first FILE and the first TITL count. The picture's FORM is not read, since
            // MediaRecords derives it from the file name.
            if (lines[i].tag == "FILE" && file.empty()) file = Undoubled(lines[i].value);
            if (lines[i].tag == "TITL" && title.empty()) title = Undoubled(lines[i].value);
        }
        Gedcom7Media media;
        if (m_media) {
            media = m_media(file);
        } else {
            // `keep` is true by default, so without a lookup no picture is left out.
            media.file = Gedcom7FileReference(file);
        }
        if (!media.keep) {
            // The note takes the level of the OBJE it replaces and so hangs under the same parent.
            if (!media.leftOutNote.empty()) PutText(level, "NOTE", media.leftOutNote);
            return i;
        }
        const std::string key = media.file + '\n' + title + '\n' + media.caption;
        // Pictures that agree in file, title and caption share one record. The new entry already
        // counts in the map's size, so the ids run from "@O1@" upward.
        auto [it, added] = m_mediaIds.try_emplace(key);
        if (added) {
            it->second = "@O" + std::to_string(m_mediaIds.size()) + "@";
            m_records.push_back({it->second, media.file, title, media.caption});
        }
        Put(level, "", "OBJE", it->second);
        return i;
    }

    void MediaRecords() {
        // Follows the order of first mention, which the map, sorted by key, does not keep.
        for (const MediaRecord& m : m_records) {
            Put(0, m.id, "OBJE", "");
            Put(1, "", "FILE", Payload(m.file));
            Put(2, "", "FORM", MediaType(m.file));
            Put(3, "", "MEDI", "PHOTO");
            if (!m.title.empty()) PutText(2, "TITL", m.title);
            if (!m.caption.empty()) PutText(1, "NOTE", m.caption);
        }
    }

    std::ostream& m_out;
    // A reference: the lookup must outlive the writer.
    const Gedcom7MediaLookup& m_media;
    std::string m_text;
    std::map<std::string, std::string> m_mediaIds;
    std::vector<MediaRecord> m_records;
};

}  // namespace

std::string Gedcom7FileReference(std::string_view path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out = !path.empty() && path[0] == '/' ? "file://" : "";
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) != 0 && b < 0x80) {
            out += c;
        } else if (c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

std::string MediaType(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    // A slash after the last dot means that the dot belongs to a folder, as in "v1.0/scan", and
    // the name has no extension.
    if (dot == std::string_view::npos || fileName.find('/', dot) != std::string_view::npos) {
        return "application/octet-stream";
    }
    std::string ext(fileName.substr(dot + 1));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, std::string, std::less<>> kTypes = {
        {"bmp", "image/bmp"},  {"emf", "image/emf"},
        {"gif", "image/gif"},  {"ico", "image/vnd.microsoft.icon"},
        {"jpe", "image/jpeg"}, {"jpeg", "image/jpeg"},
        {"jpg", "image/jpeg"}, {"png", "image/png"},
        {"tif", "image/tiff"}, {"tiff", "image/tiff"},
        {"wmf", "image/wmf"},
    };
    const auto it = kTypes.find(ext);
    return it == kTypes.end() ? "application/octet-stream" : it->second;
}

std::string ExtensionTagUri(std::string_view tag) {
    return "https://korvel.nl/stamkijker/gedcom/" + std::string(tag);
}

void WriteGedcom7Text(std::string_view gedcom551, std::ostream& out,
                      const Gedcom7MediaLookup& media) {
    // Must live until Write returns, as the lines are views into gedcom551 and into the strings
    // that `parsed` owns.
    const Lines parsed = ParseLines(gedcom551);
    Writer7 writer(out, media);
    writer.Reserve(gedcom551.size());
    writer.Write(parsed.lines);
}

}  // namespace exporting
