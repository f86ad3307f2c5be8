#include "data/move_memo.h"

#include "data/family_database.h"
#include "data/gezin.h"
#include "data/persoon.h"

namespace data {

MoveMemo::MoveMemo(TDataModule1& dm) : m_dm(dm), m_active(dm.Memo() == nullptr) {
    if (m_active) m_dm.SetMemo(this);
}

MoveMemo::~MoveMemo() {
    if (m_active) m_dm.SetMemo(nullptr);
}

const TPersoon* MoveMemo::Person(int16_t refno) const {
    for (const auto& p : m_persons) {
        if (p->Refno == refno) return p.get();
    }
    return nullptr;
}

const TGezin* MoveMemo::Marriage(int16_t refno) const {
    for (const auto& g : m_marriages) {
        if (g->Refno == refno) return g.get();
    }
    return nullptr;
}

void MoveMemo::Remember(const TPersoon& person) {
    if (person.Refno == 0 || Person(person.Refno) != nullptr) return;
    auto copy = std::make_unique<TPersoon>(m_dm, 0);
    copy->CopyFrom(person);
    m_persons.push_back(std::move(copy));
}

void MoveMemo::Remember(const TGezin& marriage) {
    if (marriage.Refno == 0 || Marriage(marriage.Refno) != nullptr) return;
    auto copy = std::make_unique<TGezin>(m_dm, 0);
    copy->CopyFrom(marriage);
    m_marriages.push_back(std::move(copy));
}

}  // namespace data
