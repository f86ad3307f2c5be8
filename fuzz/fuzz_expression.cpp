// Compiles arbitrary text as a key expression against a small table and evaluates it on a
// record and on the blank record past the end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dbf/engine_error.h"
#include "dbf/file_access.h"
#include "dbf/key_expression.h"
#include "dbf/work_areas.h"
#include "korvelgen/dbf_writer.h"

// Builds the file system and its one-record table on the first call and keeps them for later ones,
// while the engine is started and its areas closed on each call. An input goes through AssignExpr,
// then Evaluate on the opened table and again after SKIP(1), and last through
// NormalizeExpressionText.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static dbf::MemoryFileSystem* fs = [] {
        auto* f = new dbf::MemoryFileSystem;
        dbf::InstallFileSystem(f);
        korvelgen::TableSpec spec;
        spec.version = 0x8B;
        spec.fields = {{"REFNO", 'N', 4, 0}, {"NAAM", 'C', 10, 0}, {"BEDRAG", 'N', 8, 2},
                       {"DATUM", 'D', 8, 0}, {"OK", 'L', 1, 0},    {"DIV", 'M', 10, 0}};
        korvelgen::DbfWriter table(spec);
        korvelgen::MemoWriter memo(korvelgen::MemoLayout::Dbase4);
        // The memo is added before the record, because DIV must hold the block number that Add
        // returns.
        const int block = memo.Add("memo text");
        table.AddRecord({"12", "JANSEN", "-2.5", "20010305", "T", std::to_string(block)});
        f->Put("/f/T.DBF", table.Bytes());
        f->Put("/f/T.DBT", memo.Bytes());
        return f;
    }();
    (void)fs;
    dbf::EngineStartup(dbf::LocaleFromName("C"));
    dbf::SetRaiseOnError(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        dbf::USE("/f/T.DBF ALIAS T");
        auto e = dbf::AssignExpr(text);
        if (e) {
            dbf::ExprValue v;
            // Each evaluation has its own try, so an error on the first still lets the second run.
            try {
                dbf::Evaluate(*e, &v);
            } catch (const dbf::EKalvoError&) {
            }
            dbf::SKIP(1);
            try {
                dbf::Evaluate(*e, &v);
            } catch (const dbf::EKalvoError&) {
            }
        }
        // Reached when AssignExpr gives null too, but not when it throws.
        dbf::NormalizeExpressionText(text);
    } catch (const dbf::EKalvoError&) {
    }
    dbf::CloseAllAreas();
    return 0;
}
