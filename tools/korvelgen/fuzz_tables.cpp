/*
 * Builds a small fixed table and production indexes over it, using arithmetic on the record number
 * instead of random values, so each call gives the same records and keys.
 */
#include "korvelgen/fuzz_tables.h"

#include <string>

#include "korvelgen/mdx_writer.h"

namespace korvelgen {

DbfWriter FuzzIndexTable() {
    TableSpec spec;
    spec.fields = {{"REFNO", 'N', 4, 0}, {"NAAM", 'C', 10, 0}, {"DATUM", 'D', 8, 0}};
    spec.productionIndex = true;
    DbfWriter table(spec);
    for (int i = 0; i < 40; ++i) {
        // 7 and 23 share no factor, so REFNO takes all values 0 to 22 before record 23 starts
        // again at 0.
        table.AddRecord({std::to_string(i * 7 % 23), "N" + std::to_string(i % 9),
                         "200103" + std::to_string(10 + i % 19)},
                        i % 11 == 0);
    }
    return table;
}

std::vector<uint8_t> FuzzIndexSeed(int nodeFill) {
    const DbfWriter table = FuzzIndexTable();
    std::vector<TagSpec> tags = {FieldTag("REFNO", "REFNO"), FieldTag("NAAM", "NAAM"),
                                 FieldTag("DATUM", "DATUM")};
    TagSpec descending = FieldTag("NAAMD", "NAAM");
    descending.descending = true;
    tags.push_back(descending);
    TagSpec unique = FieldTag("UREF", "REFNO");
    unique.unique = true;
    tags.push_back(unique);
    TagSpec high = FieldTag("HOOG", "REFNO");
    high.forCondition = "REFNO>10";
    // Repeats the REFNO formula for the 0-based record, so it must change together with AddRecord
    // above and the condition text: record 1 (7) is left out, record 2 (14) is kept.
    high.forFilter = [](std::size_t i) { return static_cast<int>(i) * 7 % 23 > 10; };
    tags.push_back(high);
    MdxOptions options;
    options.nodeFill = nodeFill;
    return BuildMdx(table, tags, options);
}

}  // namespace korvelgen
