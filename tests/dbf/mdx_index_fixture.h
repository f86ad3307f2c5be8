// The index tests' fixture: a table with a production index of small nodes, opened in memory.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dbf/bytes.h"
#include "dbf/mdx_index.h"
#include "dbf/work_areas.h"
#include "engine_fixture.h"
#include "mdx_fixture.h"

inline uint32_t U32(const std::vector<uint8_t>& b, std::size_t at) {
    return dbf::Le32(b.data() + at);
}

class MdxIndexTest : public EngineTest {
  protected:
    // The records as a table with its index of small nodes (three entries each), so a few
    // hundred keys make trees of several levels.
    void Put(const std::vector<IndexedRecord>& records, int nodeFill = 3) {
        m_records = records;
        korvelgen::DbfWriter table = IndexedTable(m_records);
        fs.Put("/t/T.DBF", table.Bytes());
        korvelgen::MdxOptions options;
        options.nodeFill = nodeFill;
        m_index = korvelgen::BuildMdx(table, IndexedTags(m_records), options);
        fs.Put("/t/T.MDX", m_index);
    }

    std::string Open(const std::string& tag) {
        std::string error = Use("/t/T.DBF");
        if (!error.empty()) return error;
        error = ErrorOf([] { dbf::SetIndexTo(""); });
        if (!error.empty()) return error;
        return ErrorOf([&] { dbf::SetOrderToTag(tag); });
    }

    dbf::WorkArea& Area() { return *dbf::SelectedArea(); }
    int Recno() { return Area().CurrentRecord(); }

    // Records in the tag's order as the writer must have stored them: by key, ties by number.
    std::vector<int> Expected(
        const std::function<bool(const IndexedRecord&, const IndexedRecord&)>& less,
        bool (*keep)(const IndexedRecord&) = nullptr) {
        std::vector<int> order;
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            if (keep == nullptr || keep(m_records[i])) order.push_back(static_cast<int>(i + 1));
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return less(m_records[static_cast<std::size_t>(a - 1)],
                        m_records[static_cast<std::size_t>(b - 1)]);
        });
        return order;
    }

    std::vector<int> WalkForward() {
        std::vector<int> seen;
        for (dbf::GoTop(); !dbf::dEOF(); dbf::SKIP(1)) seen.push_back(Recno());
        return seen;
    }

    std::vector<int> WalkBackward() {
        std::vector<int> seen;
        dbf::GoBottom();
        while (!dbf::dEOF()) {
            seen.push_back(Recno());
            dbf::SKIP(-1);
            if (dbf::dBOF()) break;
        }
        return seen;
    }

    std::vector<IndexedRecord> m_records;
    std::vector<uint8_t> m_index;
};
