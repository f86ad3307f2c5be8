// Opens arbitrary bytes as the production index of a small table: tag list, every tag as the
// order, finds, and walks both ways.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dbf/engine_error.h"
#include "dbf/file_access.h"
#include "dbf/mdx_index.h"
#include "dbf/work_areas.h"
#include "korvelgen/fuzz_tables.h"

// Keeps one in-memory table across calls and swaps only the index beside it. An input is first
// read as a bare tag list, then opened with the table and tried under order numbers 1 to 6, with
// finds and two capped walks for each. Errors are caught at each stage, so one bad tag does not
// end the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static dbf::MemoryFileSystem* fs = [] {
        auto* f = new dbf::MemoryFileSystem;
        dbf::InstallFileSystem(f);
        f->Put("/f/T.DBF", korvelgen::FuzzIndexTable().Bytes());
        return f;
    }();
    dbf::EngineStartup(dbf::LocaleFromName("C"));
    dbf::SetRaiseOnError(true);
    // Has to precede USE and replaces the index of the previous input.
    fs->Put("/f/T.MDX", std::vector<uint8_t>(data, data + size));
    std::vector<std::string> tags;
    try {
        dbf::ReadTagList(tags, "/f/T.MDX");
    } catch (const dbf::EKalvoError&) {
    }
    try {
        dbf::USE("/f/T.DBF");
        if (dbf::SetIndexTo("")) {
            // The input's length picks the setting: 10 bytes pass true, 11 pass false.
            dbf::SetIgnoreDel(size % 2 == 0);
            for (int order = 1; order <= 6; ++order) {
                try {
                    dbf::Set_Order_To(order);
                    for (const char* key : {"7", "N3", "0", "zz", "03/15/2001"}) {
                        dbf::Find(key);
                        dbf::FindExact(key);
                    }
                    int steps = 0;
                    // The cap of 200 ends the walk even if a damaged index never reaches the end.
                    for (dbf::GoTop(); !dbf::dEOF() && steps < 200; dbf::SKIP(1)) ++steps;
                    steps = 0;
                    for (dbf::GoBottom(); !dbf::dBOF() && steps < 200; dbf::SKIP(-1)) ++steps;
                    dbf::GO(5);
                } catch (const dbf::EKalvoError&) {
                }
            }
        }
    } catch (const dbf::EKalvoError&) {
    }
    dbf::CloseAllAreas();
    return 0;
}
