// Opens arbitrary bytes as a table (and the same bytes as its memo file), walks it both ways,
// decodes every record and reads every memo.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dbf/engine_error.h"
#include "dbf/file_access.h"
#include "dbf/memo_file.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static dbf::MemoryFileSystem* fs = [] {
        auto* f = new dbf::MemoryFileSystem;
        dbf::InstallFileSystem(f);
        return f;
    }();
    dbf::EngineStartup(dbf::LocaleFromName("C"));
    dbf::SetRaiseOnError(true);
    std::vector<uint8_t> bytes(data, data + size);
    fs->Put("/f/T.DBF", bytes);
    fs->Put("/f/T.DBT", bytes);
    fs->Put("/f/T.FPT", bytes);
    try {
        dbf::SetOemSwitch(size > 0 && (data[size - 1] & 1));
        dbf::USE("/f/T.DBF");
        dbf::WorkArea* a = dbf::SelectedArea();
        std::string memo;
        int steps = 0;
        for (dbf::GoTop(); !dbf::dEOF() && steps < 2000; dbf::SKIP(1), ++steps) {
            for (int i = 1; i <= a->FieldCount(); ++i) {
                if (a->Fields()[i - 1].type == 'M') {
                    dbf::ReadMemoText(dbf::FieldValueInteger(*a, i), a->IsOem(), &memo);
                }
            }
        }
        dbf::SetIgnoreDel(true);
        steps = 0;
        for (dbf::GoBottom(); !dbf::dBOF() && !dbf::dEOF() && steps < 2000; ++steps) {
            dbf::SKIP(-1);
        }
        dbf::SafeGo(2);
        dbf::Locate("A", "x");
    } catch (const dbf::EKalvoError&) {
    } catch (const dbf::EInOutError&) {
        // A memo file shorter than its header: the platform's error, as designed.
    }
    dbf::CloseAllAreas();
    return 0;
}
