/*
 * Ties an open index read to the area's number and serial, so that ending it looks the area up
 * afresh and skips EndIndexRead when that table is gone or another has taken its place.
 */
#include "dbf/read_section.h"

#include "dbf/mdx_index.h"
#include "dbf/work_areas.h"

namespace dbf {

ReadSection::~ReadSection() {
    if (m_open) [[maybe_unused]]
        const Status ignored = End();
}

Status ReadSection::Begin(WorkArea& area) {
    if (!area.Index()) return {};
    if (Status st = BeginIndexRead(area); !st.ok()) return st;
    m_area = area.Number();
    m_serial = area.Serial();
    m_open = true;
    return {};
}

Status ReadSection::End() {
    if (!m_open) return {};
    m_open = false;
    WorkArea* area = AreaAt(m_area);
    if (area == nullptr || area->Serial() != m_serial) return {};
    return EndIndexRead(*area);
}

}  // namespace dbf
