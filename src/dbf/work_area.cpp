#include "dbf/work_area.h"

#include "dbf/mdx_index.h"
#include "dbf/memo_file.h"
#include "dbf/semaphore_file.h"

namespace dbf {

// Out of line so that MemoFile is complete where the unique_ptr is destroyed.
WorkArea::WorkArea() = default;
WorkArea::~WorkArea() = default;

}  // namespace dbf
