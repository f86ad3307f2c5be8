// Reading the whole family from the open table set, one walk over each table.
#pragma once

#include <functional>

#include "family/family.h"

namespace data {
class TDataModule1;
}

namespace family {

// Called with the person and marriage records read so far and their total; returns false to
// stop the reading.
using ReadProgress = std::function<bool(int done, int total)>;

// Reads every table of `dm` in its index order, each inside one read section of its own, and
// links the family (see LinkFamily). The tables are only read; the subject's cursor is not
// touched. A stopped reading returns what was read with `stopped` set. Errors of a mandatory
// column take the engine's course; a damaged extra-facts table gives no facts, as in the viewer.
Family ReadFamily(data::TDataModule1& dm, const ReadProgress& progress = {});

}  // namespace family
