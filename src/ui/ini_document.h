// IniDocument: the text of an INI settings file, kept line by line and byte for byte, so that a
// program can change its own keys and leave everything else as it stood: comments, blank
// lines, lines that are not keys, other sections and other keys, line ends.
//
//   [Section]          a section header; sections and keys are found without regard to case
//   ; text, # text     comment lines
//   Key=value          a key line; spaces around the key are not part of it
//
// Values use the quoting of Qt's INI files, so files written by QSettings read the same:
// "quoted text" keeps ; , = and surrounding spaces; backslash escapes (\\ \" \n \t \xhhhh ...);
// outside quotes a ';' starts a comment, spaces around the value are dropped, and commas
// separate list items, which read back joined by ','; a leading "@@" stands for "@".
#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

namespace ui {

class IniDocument {
  public:
    // `bytes`: the file's contents (UTF-8); empty for a new file.
    explicit IniDocument(const QByteArray& bytes = {});

    // The value of `key` in `section`; when several lines hold it, the last one counts.
    std::optional<QString> Value(const QString& section, const QString& key) const;

    // Gives `key` in `section` the value: every line of the key in the section is rewritten
    // under the key's name as it stands there. A key not yet there is added after the section's
    // last key line, a section not yet there at the end of the text.
    void SetValue(const QString& section, const QString& key, const QString& value);

    // The whole text with the changes.
    QByteArray Bytes() const;

  private:
    struct Line {
        QByteArray text;   // without its line end
        QByteArray end;    // "\n", "\r\n" or empty (the last line of a file without one)
        int section = -1;  // index into m_sections; -1 before the first section header
        bool isHeader = false;
        bool isKey = false;  // a key line; `key` and `valueStart` are set
        QString key;
        int valueStart = 0;  // offset of the value in `text`, after '='
    };
    bool SectionIs(int index, const QString& name) const;
    QByteArray LineEnd() const;

    std::vector<Line> m_lines;
    std::vector<QString> m_sections;  // names as written, in order
};

// A value in the file's quoting, and back; UnquoteIniValue(QuoteIniValue(v)) == v.
QByteArray QuoteIniValue(const QString& value);
QString UnquoteIniValue(const QByteArray& raw);

}  // namespace ui
