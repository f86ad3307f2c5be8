// TPLyst: a small ordered list of record numbers written as text, with a current position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data {

// True for an optional single '+' or '-' followed by one or more digits, and nothing else.
bool IsGeheelGetal(const std::string& text);

class TPLyst {
  public:
    void Add(const std::string& text);
    void Clear();
    void First();
    void Last();
    void Next();
    void Prior();
    void GaNaar(int p);
    int16_t Getnr(int p);
    // The element at the current position as a number; NrTekst keeps it as written. The
    // position must be valid (std::out_of_range otherwise); a non-numeric element throws
    // std::invalid_argument.
    int16_t Huidig();
    void Bijwerken();

    // Position of the element written exactly as `text`, or -1.
    int IndexOf(const std::string& text) const;
    const std::vector<std::string>& Elements() const { return m_elements; }
    int Count() const { return static_cast<int>(m_elements.size()); }

    bool operator==(const TPLyst&) const = default;

    int Positie = 0;
    int Aantal = 0;
    int16_t Nr = 0;
    std::string NrTekst = "0";

  private:
    std::vector<std::string> m_elements;
};

// The element text read as a decimal number with an optional sign (16-bit); throws
// std::invalid_argument when it is not one.
int16_t ListNumber(const std::string& text);

}  // namespace data
