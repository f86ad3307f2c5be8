// The persons table of a Korvel family table set (with its memo file), generated from a seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvelgen/dbf_writer.h"
#include "korvelgen/mdx_writer.h"

namespace korvelgen {

// The persons table's columns in file order.
std::vector<FieldSpec> PersonsFields();

struct PersonsTable {
    std::vector<uint8_t> table;  // KORVELP.dbf
    std::vector<uint8_t> memo;   // KORVELP.dbt
    std::vector<uint8_t> index;  // KORVELP.mdx: tags REFNO, VOORNAAM, NAAM, G_DATUM
};

// The persons table's production index tags (plus `extra` more on further columns).
std::vector<TagSpec> PersonsTags(int extra = 0);

// `count` persons numbered 1..count with Dutch names (accents stored in code page 850),
// free-text dates and places, personal memos of several lines on about a third of them.
// The same seed gives the same bytes.
PersonsTable MakePersonsTable(int count, uint32_t seed, int memoBytes = 0, int extraTags = 0);

// Writes KORVELP.dbf, KORVELP.dbt and KORVELP.mdx into `dir`.
void WritePersonsTable(const std::string& dir, const PersonsTable& persons);

}  // namespace korvelgen
