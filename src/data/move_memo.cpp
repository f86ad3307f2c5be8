#include "data/move_memo.h"

#include "data/family_database.h"

namespace data {

MoveMemo::MoveMemo(TDataModule1& dm) : m_dm(dm), m_active(dm.Memo() == nullptr) {
    if (m_active) m_dm.SetMemo(this);
    // A move reads a handful of persons and marriages: room for them at once, so the kept
    // records are not moved again while the lists grow.
    std::get<std::vector<TPersoon::Waarden>>(m_seen).reserve(kUsualRecordsPerMove);
    std::get<std::vector<TGezin::Waarden>>(m_seen).reserve(kUsualRecordsPerMove);
}

MoveMemo::~MoveMemo() {
    if (m_active) m_dm.SetMemo(nullptr);
}

}  // namespace data
