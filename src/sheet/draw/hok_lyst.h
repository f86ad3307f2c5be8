// THokLyst: the hit boxes of the last sheet build, in registration order, and their hint texts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sheet/draw/sheet_rect.h"

namespace data {
class TDataModule1;
class TSubject;
}  // namespace data

namespace sheet {

// Kinds of hit boxes; the numbers are what an entry stores.
enum HokKind : int {
    hkSubject = 0,
    hkPerson = 1,
    hkSpouse = 2,
    hkParents = 3,
    hkChild = 4,
    hkMarriage = 5,
    hkChildSpouse = 6,
    hkPersonDetails = 7,
    hkTombstone = 8,
    hkMarriageDetails = 9,
    hkSibling = 10,
    hkMarriageCount = 11,
};

class THokLyst {
  public:
    // `dm` serves the private subject that reads the records for hint texts; it never moves the
    // sheet's subject.
    explicit THokLyst(data::TDataModule1& dm);
    ~THokLyst();
    THokLyst(const THokLyst&) = delete;
    THokLyst& operator=(const THokLyst&) = delete;

    // Appends an entry. The number is kept as a signed 16-bit number and the kind as a byte,
    // so larger values wrap as they would in the stored entry.
    void Add(const TRect& rect, int kind, int number);
    // Empties the list, and with it every hint text read for its entries.
    void Clear() { m_entries.clear(); }
    int Count() const { return static_cast<int>(m_entries.size()); }

    // The first entry in registration order whose rectangle holds (x, y); -1 when none does.
    int MuisOpVeld(int x, int y) const;
    bool IsMuisOpVeld(int x, int y) const { return MuisOpVeld(x, y) >= 0; }
    // Kind of entry i, -1 out of range.
    int VeldInfo(int i) const;
    // Number of entry i, 0 out of range.
    int16_t VeldRefno(int i) const;
    // Rectangle of entry i; `rect` is left untouched out of range.
    void VeldRec(int i, TRect& rect) const;
    // The hint text of entry i (Windows-1252, CR between lines); "??" out of range or for a
    // kind without text. The first call for an entry reads the tables through the private
    // subject; later calls give that text again until Clear (the next build), so hovering
    // over a box again reads nothing and a build never shows a text of an earlier one.
    std::string GetInfo(int i);

  private:
    struct Entry {
        TRect rect;
        int16_t number;
        uint8_t kind;
        std::optional<std::string> info;  // the hint text, once read
    };
    bool InRange(int i) const { return i >= 0 && i < Count(); }
    std::string ReadInfo(const Entry& e);

    std::vector<Entry> m_entries;
    std::unique_ptr<data::TSubject> m_subject;
};

}  // namespace sheet
