#include "data/move_memo.h"

#include "data/family_database.h"

namespace data {

MoveMemo::MoveMemo(TDataModule1& dm) : m_dm(dm), m_active(dm.Memo() == nullptr) {
    if (m_active) m_dm.SetMemo(this);
}

MoveMemo::~MoveMemo() {
    if (m_active) m_dm.SetMemo(nullptr);
}

}  // namespace data
