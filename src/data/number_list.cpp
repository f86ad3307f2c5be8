/*
 * Keeps record numbers as text with a current position and converts them when they are asked for.
 * The moves change Positie and leave it to Bijwerken to pull it back into the list and to refresh
 * Nr, NrTekst and Aantal. Text is not checked when added, so a bad element throws from ListNumber
 * at the first move or Huidig that lands on it.
 */
#include "data/number_list.h"

#include <stdexcept>

namespace data {

bool IsGeheelGetal(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

int16_t ListNumber(const std::string& text) {
    if (!IsGeheelGetal(text))
        throw std::invalid_argument("'" + text + "' is geen geldig geheel getal");
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        v = v * 10 + (c - '0');
        // One above the 32-bit maximum is let through here because the sign is applied later:
        // "-2147483648" is valid, while "2147483648" is refused below.
        if (v > 2147483648LL)
            throw std::invalid_argument("'" + text + "' is geen geldig geheel getal");
    }
    if (text[0] == '-') v = -v;
    if (v > 2147483647LL) throw std::invalid_argument("'" + text + "' is geen geldig geheel getal");
    // A 32-bit number kept in a 16-bit member, as the tables' record numbers are held in memory.
    return static_cast<int16_t>(static_cast<int32_t>(v));
}

void TPLyst::Add(const std::string& text) {
    m_elements.push_back(text);
    Aantal = Count();
}

void TPLyst::Clear() {
    m_elements.clear();
    Positie = 0;
    Aantal = 0;
    Nr = 0;
    NrTekst = "0";
}

void TPLyst::First() {
    Positie = 0;
    Bijwerken();
}

void TPLyst::Last() {
    Positie = Count() - 1;
    Bijwerken();
}

void TPLyst::Next() {
    ++Positie;
    Bijwerken();
}

void TPLyst::Prior() {
    --Positie;
    Bijwerken();
}

void TPLyst::GaNaar(int p) {
    if (p >= 0 && p < Count()) Positie = p;
    Bijwerken();
}

// Unlike GaNaar this takes a negative p, which Bijwerken turns into 0; p past the end keeps the
// position.
int16_t TPLyst::Getnr(int p) {
    if (p < Count()) Positie = p;
    Bijwerken();
    return Nr;
}

int16_t TPLyst::Huidig() {
    const std::string& text = m_elements.at(static_cast<std::size_t>(Positie));
    Nr = ListNumber(text);
    // An element "+12" stays "+12" here, while Bijwerken writes "12".
    NrTekst = text.substr(0, 5);
    return Nr;
}

void TPLyst::Bijwerken() {
    if (!m_elements.empty()) {
        if (Positie < 0) Positie = 0;
        if (Positie >= Count()) Positie = Count() - 1;
        Nr = ListNumber(m_elements[static_cast<std::size_t>(Positie)]);
        NrTekst = std::to_string(Nr).substr(0, 5);
    } else {
        Positie = 0;
        Nr = 0;
        NrTekst = "0";
    }
    Aantal = Count();
}

int TPLyst::IndexOf(const std::string& text) const {
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i] == text) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace data
