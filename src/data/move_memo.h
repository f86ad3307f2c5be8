// The persons and marriages read during one move of the subject. A move reads the subject, its
// spouse and the shared marriage several times over (as the person, as husband or wife of the
// marriage, as partner); within the move a second read copies the first instead of searching
// the tables again. Nothing is kept between moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "data/gezin.h"
#include "data/persoon.h"

namespace data {

class TDataModule1;

class MoveMemo {
  public:
    // Makes this memo the data module's for its lifetime, unless a move is already under way
    // (then the outer move's memo serves).
    explicit MoveMemo(TDataModule1& dm);
    ~MoveMemo();
    MoveMemo(const MoveMemo&) = delete;
    MoveMemo& operator=(const MoveMemo&) = delete;

    // The record numbered `refno` this move has read (a TPersoon::Waarden or TGezin::Waarden),
    // or null. Valid until the next Remember.
    template <typename Waarden>
    const Waarden* Gezien(int16_t refno) const {
        for (const Waarden& w : std::get<std::vector<Waarden>>(m_seen)) {
            if (w.Velden.Refno == refno) return &w;
        }
        return nullptr;
    }

    // Keeps `w` for the rest of the move; an empty record or one already kept is not kept.
    template <typename Waarden>
    void Remember(Waarden w) {
        if (w.Velden.Refno == 0 || Gezien<Waarden>(w.Velden.Refno) != nullptr) return;
        std::get<std::vector<Waarden>>(m_seen).push_back(std::move(w));
    }

  private:
    static constexpr std::size_t kUsualRecordsPerMove = 16;

    TDataModule1& m_dm;
    bool m_active;
    std::tuple<std::vector<TPersoon::Waarden>, std::vector<TGezin::Waarden>> m_seen;
};

// Reads record n into `reader` (a TPersoon or TGezin) through `memo`, the memo of the move under
// way or null: a record the move has already read is copied, any other is read from the tables
// and kept when the read gave it whole.
template <typename Reader>
void LeesViaMemo(MoveMemo* memo, Reader& reader, int16_t n) {
    using Waarden = typename Reader::Waarden;
    if (memo != nullptr && n != 0) {
        if (const Waarden* seen = memo->template Gezien<Waarden>(n)) {
            reader.Neem(*seen);
            return;
        }
    }
    reader.LeesUitTabellen(n);
    if (memo != nullptr && reader.Bewaarbaar(n)) memo->Remember(reader.Kopie());
}

}  // namespace data
