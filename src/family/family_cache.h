// The one family read of an opening of the tables: read at its first use, kept until the
// tables are opened again. The viewer's and the CLI's finders, exports and kinship use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "family/family.h"
#include "family/read_family.h"

namespace data {
class TDataModule1;
}

namespace family {

class FamilyCache {
  public:
    // `dm` must outlive the cache.
    explicit FamilyCache(data::TDataModule1& dm);
    ~FamilyCache();
    FamilyCache(const FamilyCache&) = delete;
    FamilyCache& operator=(const FamilyCache&) = delete;

    // The family, read now unless it was read since the last Forget. Null when `progress` stopped
    // the reading (nothing is kept then). A family read while the persons table is closed is
    // empty and not kept. Engine errors take the engine's course.
    const Family* Get(const ReadProgress& progress = {});
    // Whether a family is kept (Get reads nothing).
    bool Kept() const { return m_family != nullptr; }
    // The tables were opened again: the next Get reads them.
    void Forget();
    // Changes whenever Get reads a family, so that what was built from one can tell.
    uint64_t Generation() const { return m_generation; }
    // The folder of the family's tables (the pictures' files are relative to it).
    const std::string& Directory() const;

  private:
    data::TDataModule1& m_dm;
    std::unique_ptr<const Family> m_family;
    std::unique_ptr<const Family> m_unkept;  // the last family that was not kept
    uint64_t m_generation = 0;
};

}  // namespace family
