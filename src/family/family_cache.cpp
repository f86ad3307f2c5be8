/*
 * Reads the family through ReadFamily at first need, keeps the finished value for later calls, and
 * counts finished readings so that callers can notice a new one.
 */
#include "family/family_cache.h"

#include "data/family_database.h"

namespace family {

FamilyCache::FamilyCache(data::TDataModule1& dm) : m_dm(dm) {}

FamilyCache::~FamilyCache() = default;

const Family* FamilyCache::Get(const ReadProgress& progress) {
    if (m_family) return m_family.get();
    auto read = std::make_unique<const Family>(ReadFamily(m_dm, progress));
    if (read->stopped) return nullptr;
    ++m_generation;
    if (!m_dm.DBPersoon.Active()) {
        // Owned here so that the returned pointer stays valid until the next unkept reading or
        // Forget.
        m_unkept = std::move(read);
        return m_unkept.get();
    }
    m_family = std::move(read);
    return m_family.get();
}

void FamilyCache::Forget() {
    m_family.reset();
    m_unkept.reset();
}

const std::string& FamilyCache::Directory() const { return m_dm.Directory(); }

}  // namespace family
