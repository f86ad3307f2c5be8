// Tables with production indexes for the index tests, written by korvelgen into memory.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "korvelgen/dbf_writer.h"
#include "korvelgen/mdx_writer.h"

// Makes the test records and turns them into a table and a list of tag descriptions, so that a
// test can compare what the engine returns with the plain records. One vector goes through both
// IndexedTable and IndexedTags, and its order gives the record numbers: element 0 becomes record
// 1. The vector must outlive the tag list, because the HOOG filter reads it through a reference.
struct IndexedRecord {
    int refno;
    std::string naam;   // 10 characters, blank padded
    double bedrag;      // two decimals
    std::string datum;  // YYYYMMDD
    bool deleted;
};

inline std::vector<korvelgen::FieldSpec> IndexedFields() {
    return {
        {"REFNO", 'N', 4, 0}, {"NAAM", 'C', 10, 0}, {"BEDRAG", 'N', 8, 2}, {"DATUM", 'D', 8, 0}};
}

// `count` records with many equal keys, a few deleted ones, from a fixed seed.
inline std::vector<IndexedRecord> MakeIndexedRecords(int count, unsigned seed) {
    std::mt19937 gen(seed);
    const char* const names[] = {"Bakker", "de Vries", "Dekker",  "Smit",   "Smits",   "Smith",
                                 "Visser", "Zoet",     "Aalders", "Jansen", "Janssen", "Mulder"};
    std::vector<IndexedRecord> out;
    for (int i = 0; i < count; ++i) {
        IndexedRecord r;
        // There are count / 2 + 1 possible numbers: 400 records share 1 to 201, so equal keys are
        // certain.
        r.refno = static_cast<int>(gen() % static_cast<unsigned>(count / 2 + 1)) + 1;
        r.naam = names[gen() % 12];
        // Padding to the field width makes "Smit" ten characters, as in the table, so plain string
        // comparison in the tests works on the full field.
        r.naam.resize(10, ' ');
        // Whole cents from -10000 to 10000, so amounts run from -100.00 to 100.00 and negative
        // keys can occur.
        r.bedrag = (static_cast<int>(gen() % 20001) - 10000) / 100.0;
        char d[16];
        // Days stop at 28, so every month gives a valid date.
        std::snprintf(d, sizeof d, "%04u%02u%02u", static_cast<unsigned>(1900 + gen() % 120),
                      static_cast<unsigned>(1 + gen() % 12), static_cast<unsigned>(1 + gen() % 28));
        r.datum = d;
        r.deleted = gen() % 17 == 0;
        out.push_back(r);
    }
    return out;
}

inline korvelgen::DbfWriter IndexedTable(const std::vector<IndexedRecord>& records) {
    korvelgen::TableSpec spec;
    spec.fields = IndexedFields();
    spec.productionIndex = true;
    korvelgen::DbfWriter w(spec);
    for (const IndexedRecord& r : records) {
        char bedrag[32];
        std::snprintf(bedrag, sizeof bedrag, "%.2f", r.bedrag);
        w.AddRecord({std::to_string(r.refno), r.naam, bedrag, r.datum}, r.deleted);
    }
    return w;
}

// Tags: 1 REFNO, 2 NAAM, 3 BEDRAG, 4 DATUM, 5 NAAMD (descending), 6 UREF (unique REFNO),
// 7 HOOG (REFNO with the FOR condition REFNO > 100).
inline std::vector<korvelgen::TagSpec> IndexedTags(const std::vector<IndexedRecord>& records) {
    using korvelgen::FieldTag;
    std::vector<korvelgen::TagSpec> tags = {FieldTag("REFNO", "REFNO"), FieldTag("NAAM", "NAAM"),
                                            FieldTag("BEDRAG", "BEDRAG"),
                                            FieldTag("DATUM", "DATUM")};
    korvelgen::TagSpec naamd = FieldTag("NAAMD", "NAAM");
    naamd.descending = true;
    tags.push_back(naamd);
    korvelgen::TagSpec uref = FieldTag("UREF", "REFNO");
    uref.unique = true;
    tags.push_back(uref);
    korvelgen::TagSpec hoog = FieldTag("HOOG", "REFNO");
    hoog.forCondition = "REFNO>100";
    // The index counts from 0, one below the record number.
    hoog.forFilter = [&records](std::size_t i) { return records[i].refno > 100; };
    tags.push_back(hoog);
    return tags;
}
