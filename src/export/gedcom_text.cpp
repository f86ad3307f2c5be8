#include "export/gedcom_text.h"

namespace exporting {

int BlankForbiddenControls(std::string& utf8, bool keepLineBreaks) {
    int replaced = 0;
    std::string out;
    bool changed = false;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const bool c1 = b == 0xC2 && i + 1 < utf8.size() &&
                        static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
        const bool lineBreak = b == '\r' || b == '\n';
        const bool forbidden =
            c1 || b == 0x7F || (b < 0x20 && b != '\t' && !(lineBreak && keepLineBreaks));
        if (!forbidden) {
            if (changed) out += utf8[i];
            continue;
        }
        if (!changed) {
            out.assign(utf8, 0, i);
            changed = true;
        }
        out += ' ';
        ++replaced;
        if (c1) ++i;
    }
    if (changed) utf8 = std::move(out);
    return replaced;
}

}  // namespace exporting
