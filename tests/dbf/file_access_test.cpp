#include "dbf/file_access.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dbf/engine_error.h"
#include "dbf/mdx_index.h"
#include "dbf/platform_locale.h"
#include "dbf/work_areas.h"
#include "korvelgen/dbf_writer.h"
#include "korvelgen/mdx_writer.h"

namespace {

namespace fs = std::filesystem;

std::string FreshDir(const std::string& name) {
    // TempDir may itself end in a slash; normalizing removes the double one, which would otherwise
    // show up in the paths compared below.
    const std::string dir = fs::path(::testing::TempDir() + "/" + name).lexically_normal();
    // Leftovers of an earlier run would make mkfifo fail, as it refuses an existing name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Only engine errors are caught, and they are thrown only once SetRaiseOnError(true) is in force;
// any other exception passes through and fails the test.
std::string ErrorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const dbf::EKalvoError& e) {
        return e.what();
    }
    return "";
}

// A named pipe in place of a table, memo, index or semaphore file is refused with the open
// error at once; opening it would wait for a writer that never comes.
TEST(PosixFiles, NamedPipesAreRefusedWithoutWaiting) {
    const std::string dir = FreshDir("named_pipes");
    korvelgen::TableSpec memoSpec;
    memoSpec.version = 0x8B;
    memoSpec.fields = {{"DIV", 'M', 10, 0}};
    korvelgen::DbfWriter memoTable(memoSpec);
    memoTable.AddRecord({""});
    korvelgen::WriteFile(dir + "/M.DBF", memoTable.Bytes());
    korvelgen::TableSpec indexedSpec;
    indexedSpec.fields = {{"REFNO", 'N', 4, 0}};
    indexedSpec.productionIndex = true;
    korvelgen::DbfWriter indexed(indexedSpec);
    indexed.AddRecord({"1"});
    korvelgen::WriteFile(dir + "/I.DBF", indexed.Bytes());
    korvelgen::WriteFile(dir + "/S.DBF", indexed.Bytes());
    korvelgen::WriteFile(dir + "/S.MDX",
                         korvelgen::BuildMdx(indexed, {korvelgen::FieldTag("REFNO", "REFNO")}));
    for (const char* pipe : {"P.DBF", "M.DBT", "I.MDX", "S.@S@"}) {
        ASSERT_EQ(::mkfifo((dir + "/" + pipe).c_str(), 0666), 0) << pipe;
    }

    dbf::EngineStartup(dbf::LocaleFromName("C"));
    dbf::SetRaiseOnError(true);
    const std::string denied = "Error # 5 (File access denied)\r\n";
    EXPECT_EQ(ErrorOf([&] { dbf::USE(dir + "/P.DBF"); }),
              denied + "Failure to open " + dir + "/P.DBF [USE/OpenDbf]");
    EXPECT_EQ(ErrorOf([&] { dbf::USE(dir + "/M.DBF"); }),
              denied + "Memo file not found: " + dir + "/M.DBT [USE]");
    for (const char* table : {"I", "S"}) {
        ASSERT_EQ(ErrorOf([&] { dbf::USE(dir + "/" + table + ".DBF"); }), "");
        const std::string error = ErrorOf([] { dbf::SetIndexTo(""); });
        if (std::string(table) == "I") {
            EXPECT_EQ(error,
                      denied + "Unable to open index: " + dir + "/I.MDX [OpenIndex/Set_Index_To]");
        } else {
            // A semaphore file that is no regular file is one that cannot be written.
            EXPECT_EQ(error, "");
            EXPECT_TRUE(dbf::SelectedArea()->IndexUnguarded());
        }
    }
    dbf::CloseAllAreas();
}

// Names written where letter case does not matter find their file folder by folder.
TEST(PosixFiles, PathsIgnoringCase) {
    const std::string dir = FreshDir("paths_ignoring_case");
    fs::create_directories(dir + "/Fotos/Oud");
    korvelgen::WriteFile(dir + "/Fotos/Oud/Korvel01.JPG", {0xFF, 0xD8});
    const std::string real = dir + "/Fotos/Oud/Korvel01.JPG";
    EXPECT_EQ(dbf::FindPathIgnoringCase(real), real);
    EXPECT_EQ(dbf::FindPathIgnoringCase(dir + "/fotos/OUD/korvel01.jpg"), real);
    // A miss at any level fails the lookup: korvel02.jpg is absent from the last folder, and foto
    // is absent halfway although the rest of that path exists.
    EXPECT_EQ(dbf::FindPathIgnoringCase(dir + "/fotos/oud/korvel02.jpg"), "");
    EXPECT_EQ(dbf::FindPathIgnoringCase(dir + "/foto/oud/korvel01.jpg"), "");
}

// A semaphore file that another program truncates reads short; nothing brings the program down.
TEST(PosixLockableFile, SurvivesTruncationByAnotherProgram) {
    const std::string path = ::testing::TempDir() + "/lockable_truncated.@S@";
    std::filesystem::remove(path);
    dbf::PosixFileSystem fs;
    int err = 0;
    // The file was just removed, so this open has to create it; the second open below passes false
    // and relies on its being there.
    auto file = fs.OpenReadWrite(path, true, &err);
    ASSERT_TRUE(file);
    const uint8_t record[4] = {1, 0, 7, 0};
    ASSERT_EQ(file->WriteAt(0, record, 4).bytes, 4u);  // from now on through the mapping
    uint8_t back[4] = {};
    ASSERT_EQ(file->ReadAt(0, back, 4).bytes, 4u);
    EXPECT_EQ(back[2], 7);
    // Touching a mapped page beyond the end of its file raises SIGBUS on POSIX systems. The read
    // after this must therefore notice the new size and return zero bytes without an error.
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    const dbf::IoResult r = file->ReadAt(0, back, 4);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.bytes, 0u);
    // Writing after the truncation makes the file grow again, from 0 to 4 bytes.
    EXPECT_EQ(file->WriteAt(0, record, 4).bytes, 4u);
    EXPECT_EQ(std::filesystem::file_size(path), 4u);
    EXPECT_EQ(file->TryLockRange(1, 4), 0);
    // Another description of the same file cannot take the range meanwhile.
    auto other = fs.OpenReadWrite(path, false, &err);
    ASSERT_TRUE(other);
    // Traditional POSIX record locks belong to the process and would let this second handle in.
    // The refusal shows that the lock belongs to one open of the file.
    EXPECT_EQ(other->TryLockRange(1, 4), 33);
    EXPECT_EQ(file->UnlockRange(1, 4), 0);
    EXPECT_EQ(other->TryLockRange(1, 4), 0);
    std::filesystem::remove(path);
}

}  // namespace
