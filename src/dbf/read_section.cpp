#include "dbf/read_section.h"

#include "dbf/mdx_index.h"
#include "dbf/work_areas.h"

namespace dbf {

ReadSection::~ReadSection() {
    if (m_open) [[maybe_unused]] const Status ignored = End();
}

Status ReadSection::Begin(WorkArea& area) {
    if (!area.index) return {};
    if (Status st = BeginIndexRead(area); !st.ok()) return st;
    m_area = area.number;
    m_serial = area.serial;
    m_open = true;
    return {};
}

Status ReadSection::End() {
    if (!m_open) return {};
    m_open = false;
    WorkArea* area = AreaAt(m_area);
    if (area == nullptr || area->serial != m_serial) return {};
    return EndIndexRead(*area);
}

}  // namespace dbf
