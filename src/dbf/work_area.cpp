/*
 * Keeps the position, the owned parts and the record count of an open table. The count is measured
 * lazily: MarkRecordCountRefresh usually just marks it stale, and the two query methods ask for
 * the file size when the answer depends on it.
 */
#include "dbf/work_area.h"

#include "dbf/bytes.h"
#include "dbf/mdx_index.h"
#include "dbf/memo_file.h"
#include "dbf/read_window.h"
#include "dbf/semaphore_file.h"
#include "dbf/table_file.h"

namespace dbf {

WorkArea::WorkArea(int number, uint64_t serial, bool oem, bool exclusive)
    : m_number(number), m_serial(serial), m_oem(oem), m_exclusive(exclusive) {}

// Out of line so that the parts are complete where their unique_ptrs are destroyed.
WorkArea::~WorkArea() = default;

int32_t WorkArea::HeaderRecordCount() const {
    // Both counts are little-endian: bytes 05 01 give 261.
    if (Version() == kVersionDbase2) return Le16(m_prolog.data() + 1);
    return static_cast<int32_t>(Le32(m_prolog.data() + 4));
}

void WorkArea::GoPastEnd(int32_t n) {
    m_currentRecord = n;
    m_atEnd = true;
    ClearRecord(*this);
}

void WorkArea::SetMemo(std::unique_ptr<MemoFile> memo) { m_memo = std::move(memo); }

void WorkArea::SetIndex(std::unique_ptr<MdxIndex> index) { m_index = std::move(index); }

void WorkArea::SetReadAhead(bool on) {
    // Turning it on again starts with new, empty windows. A memo file attached later gets none
    // from this call.
    m_recordWindow = on ? std::make_unique<ReadWindow>() : nullptr;
    if (m_memo) m_memo->window = on ? std::make_unique<ReadWindow>() : nullptr;
}

void WorkArea::SetSemaphore(std::unique_ptr<SemaphoreState> semaphore) {
    m_semaphore = std::move(semaphore);
}

std::unique_ptr<SemaphoreState> WorkArea::TakeSemaphore() { return std::move(m_semaphore); }

void WorkArea::SampleRecordCount() {
    m_recordCount = CountRecordsFromFileSize(*this);
    m_countSampled = true;
    m_countStale = false;
}

void WorkArea::MarkRecordCountRefresh() {
    // While the table is open exclusively, no other user can add records.
    if (m_exclusive) return;
    if (m_countSampled) {
        m_countStale = true;
    } else {
        // The header's count is no lower bound of the file's: take the first one for real.
        SampleRecordCount();
    }
}

int32_t WorkArea::RefreshedRecordCount() {
    if (m_countStale) SampleRecordCount();
    return m_recordCount;
}

bool WorkArea::RecordCountAtLeast(int32_t n) {
    // With 500 records known, asking for 400 needs no file access, while 501 samples a stale count
    // first.
    if (m_recordCount >= n) return true;
    if (m_countStale) SampleRecordCount();
    return m_recordCount >= n;
}

}  // namespace dbf
