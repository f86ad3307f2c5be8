#include "dbf/file_access.h"

#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A semaphore file read through its mapping that another program truncates must read short,
// not bring the program down.
TEST(PosixLockableFile, SurvivesTruncationByAnotherProgram) {
    const std::string path = ::testing::TempDir() + "/lockable_truncated.@S@";
    std::filesystem::remove(path);
    dbf::PosixFileSystem fs;
    int err = 0;
    auto file = fs.OpenReadWrite(path, true, &err);
    ASSERT_TRUE(file);
    const uint8_t record[4] = {1, 0, 7, 0};
    ASSERT_EQ(file->WriteAt(0, record, 4).bytes, 4u);  // from now on through the mapping
    uint8_t back[4] = {};
    ASSERT_EQ(file->ReadAt(0, back, 4).bytes, 4u);
    EXPECT_EQ(back[2], 7);
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    const dbf::IoResult r = file->ReadAt(0, back, 4);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.bytes, 0u);
    EXPECT_EQ(file->WriteAt(0, record, 4).bytes, 4u);
    EXPECT_EQ(std::filesystem::file_size(path), 4u);
    EXPECT_EQ(file->TryLockRange(1, 4), 0);
    // Another description of the same file cannot take the range meanwhile.
    auto other = fs.OpenReadWrite(path, false, &err);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->TryLockRange(1, 4), 33);
    EXPECT_EQ(file->UnlockRange(1, 4), 0);
    EXPECT_EQ(other->TryLockRange(1, 4), 0);
    std::filesystem::remove(path);
}

}  // namespace
