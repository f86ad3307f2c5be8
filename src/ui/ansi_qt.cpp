#include "ui/ansi_qt.h"

#include "dbf/ansi_text.h"

namespace ui {

QString FromAnsi(std::string_view ansi) {
    QString out;
    out.resize(static_cast<qsizetype>(ansi.size()));
    QChar* data = out.data();
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        // Every code point of Windows-1252 lies in the basic plane: one QChar per byte.
        data[i] = QChar(static_cast<char16_t>(dbf::CodePoint(static_cast<unsigned char>(ansi[i]))));
    }
    return out;
}

std::string ToAnsi(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) out += dbf::AnsiByte(c.unicode());
    return out;
}

bool FitsAnsi(const QString& text) {
    char byte = 0;
    for (QChar c : text) {
        if (!dbf::AnsiByteOf(c.unicode(), byte)) return false;
    }
    return true;
}

}  // namespace ui
