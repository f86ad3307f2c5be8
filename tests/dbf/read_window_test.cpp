// Reading ahead during a walk: the bytes are the file's, reads one after the other cost one
// read of the file per window, scattered reads cost what they cost without a window, and the
// end of the file is asked of the file itself.
#include "dbf/read_window.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbf/file_access.h"

namespace {

std::vector<uint8_t> Pattern(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

class ReadWindowTest : public ::testing::Test {
  protected:
    void Open(std::size_t size) {
        bytes = Pattern(size);
        fs.Put("/t.dbf", bytes);
        int error = 0;
        file = fs.OpenShared("/t.dbf", &error);
        ASSERT_NE(file, nullptr);
    }
    // Reads `count` bytes at `offset` through the window and checks them against the file.
    std::size_t Read(uint64_t offset, std::size_t count) {
        std::vector<uint8_t> got(count, 0xEE);
        const dbf::IoResult r = window.ReadAt(*file, offset, got.data(), count);
        EXPECT_EQ(r.error, 0);
        for (std::size_t i = 0; i < r.bytes; ++i) {
            if (got[i] != bytes[offset + i]) {
                ADD_FAILURE() << "byte " << offset + i << " differs";
                break;
            }
        }
        return r.bytes;
    }

    dbf::MemoryFileSystem fs;
    std::unique_ptr<dbf::RandomAccessFile> file;
    std::vector<uint8_t> bytes;
    dbf::ReadWindow window;
};

TEST_F(ReadWindowTest, RecordsOneAfterTheOtherCostOneReadPerWindow) {
    Open(1000 * 200 + 100);
    const uint64_t before = fs.reads;
    for (int n = 0; n < 1000; ++n) EXPECT_EQ(Read(100 + n * 200u, 200), 200u) << n;
    // 200,000 bytes: the first record alone, then about four windows of 64 KB.
    EXPECT_LE(fs.reads - before, 1 + 200000 / dbf::ReadWindow::kSize + 2);
}

TEST_F(ReadWindowTest, ScatteredReadsGoToTheFileAsTheyAre) {
    Open(500000);
    const std::pair<uint64_t, std::size_t> reads[] = {
        {400000, 512}, {1000, 512}, {300000, 512}, {20, 30}, {499990, 10}};
    const uint64_t before = fs.reads;
    for (const auto& [offset, count] : reads) EXPECT_EQ(Read(offset, count), count) << offset;
    EXPECT_EQ(fs.reads - before, std::size(reads));
    // Within the window a read costs nothing, a little beyond it refills it.
    Read(100000, 512);
    Read(100512, 512);  // just after: fills the window
    const uint64_t filled = fs.reads;
    Read(101024, 4000);
    Read(100600, 100);  // back inside the window
    EXPECT_EQ(fs.reads, filled);
    Read(100512 + dbf::ReadWindow::kSize + 100, 512);  // a little beyond: a new window
    EXPECT_EQ(fs.reads, filled + 1);
}

TEST_F(ReadWindowTest, TheEndOfTheFileIsTheFilesToSay) {
    Open(3000);
    Read(0, 1000);
    EXPECT_EQ(Read(1000, 1000), 1000u);  // fills the window with the 2,000 bytes left
    EXPECT_EQ(Read(2500, 1000), 500u);   // fewer bytes only at the end of the file
    EXPECT_EQ(Read(5000, 10), 0u);
    // The file grows, as a shared table may: bytes beyond the window are read afresh.
    const std::vector<uint8_t> more = Pattern(4000);
    fs.AppendTo("/t.dbf", std::vector<uint8_t>(more.begin() + 3000, more.end()));
    bytes = more;
    EXPECT_EQ(Read(2800, 1000), 1000u);
}

TEST_F(ReadWindowTest, AReadLargerThanTheWindowGoesToTheFile) {
    Open(3 * dbf::ReadWindow::kSize);
    Read(0, 10);
    const uint64_t before = fs.reads;
    EXPECT_EQ(Read(10, dbf::ReadWindow::kSize + 1), dbf::ReadWindow::kSize + 1);
    EXPECT_EQ(fs.reads, before + 1);
}

}  // namespace
