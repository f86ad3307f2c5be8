// Reads every memo of a memo file made of arbitrary bytes. The first byte picks the variant
// (dBASE III, dBASE IV, level-7 or FoxPro); the rest is the memo file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dbf/engine_error.h"
#include "dbf/file_access.h"
#include "dbf/memo_file.h"
#include "dbf/work_areas.h"
#include "korvelgen/dbf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static dbf::MemoryFileSystem* fs = [] {
        auto* f = new dbf::MemoryFileSystem;
        dbf::InstallFileSystem(f);
        return f;
    }();
    if (size < 1) return 0;
    static const uint8_t kVersions[] = {0x83, 0x8B, 0x8C, 0xF5};
    const uint8_t version = kVersions[data[0] & 3];
    dbf::EngineStartup(dbf::LocaleFromName("C"));
    dbf::SetRaiseOnError(true);

    korvelgen::TableSpec spec;
    spec.version = version;
    spec.fields = {{"DIV", 'M', 10, 0}};
    korvelgen::DbfWriter table(spec);
    for (int block = 0; block < 24; ++block) table.AddRecord({std::to_string(block)});
    table.AddRecord({"-3"});
    table.AddRecord({"2147483647"});
    fs->Put("/f/M.DBF", table.Bytes(false));
    std::vector<uint8_t> memo(data + 1, data + size);
    fs->Put(version == 0xF5 ? "/f/M.FPT" : "/f/M.DBT", memo);

    std::string text;
    char buf[700];
    try {
        dbf::USE("/f/M.DBF");
        for (int64_t block : {0, 1, 2, 3, 5, 8, 13, 21, -3, 2147483647}) {
            for (bool convert : {false, true}) {
                try {
                    dbf::ReadMemoText(block, convert, &text);
                    dbf::CreateBlobDescriptor(convert, block);
                    dbf::ReadBlobStream(buf, sizeof buf);
                    dbf::SeekBlobStream(-5, 2);
                    dbf::ReadBlobStream(buf, 3);
                    dbf::SeekBlobStream(7, 1);
                    dbf::ReadBlobStream(buf, sizeof buf);
                    dbf::DestroyBlobDescriptor();
                } catch (const dbf::EKalvoError&) {
                }
            }
        }
    } catch (const dbf::EKalvoError&) {
    } catch (const dbf::EInOutError&) {
        // A memo file shorter than its header: the platform's error, as designed.
    }
    dbf::CloseAllAreas();
    return 0;
}
