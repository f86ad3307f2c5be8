// The zip writer: CRC-32, safe entry names, and the layout an independent reader expects.
#include "export/zip_writer.h"

#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "zip_reader.h"

namespace {

TEST(Crc32, KnownValues) {
    EXPECT_EQ(exporting::Crc32(""), 0u);
    EXPECT_EQ(exporting::Crc32("a"), 0xE8B7BE43u);
    EXPECT_EQ(exporting::Crc32("123456789"), 0xCBF43926u);
    // The second argument carries a running CRC: the checksum of the first byte, passed in with
    // the second byte, must equal the checksum of both at once. The explicit lengths keep the zero
    // byte, which would otherwise end the literal.
    EXPECT_EQ(exporting::Crc32(std::string("\0\xFF", 2)),
              exporting::Crc32(std::string("\xFF", 1), exporting::Crc32(std::string("\0", 1))));
}

TEST(SafeZipName, RefusesNamesThatLeaveTheFolder) {
    const struct {
        const char* name;
        // The expected result: the name unchanged when it is accepted, an empty string when it is
        // refused.
        const char* safe;
    } cases[] = {
        {"gedcom.ged", "gedcom.ged"},
        {"Fotos/korvel01.jpg", "Fotos/korvel01.jpg"},
        {"Fotos/caf\xC3\xA9 oud.jpg", "Fotos/caf\xC3\xA9 oud.jpg"},
        {"..\\..\\etc\\passwd", ""},
        {"../../etc/passwd", ""},
        {"Fotos/../../x.jpg", ""},
        {"/etc/passwd", ""},
        {"C:/Fotos/a.jpg", ""},
        {"./a.jpg", ""},
        {"a//b.jpg", ""},
        {"Fotos/", ""},
        {"..", ""},
        {"", ""},
        {"a\x01.jpg", ""},
        {"a\x7F.jpg", ""},
        {"caf\xE9.jpg", ""},       // Windows-1252, not UTF-8
        {"caf\xC3.jpg", ""},       // cut sequence
        {"\xC3\xA9", "\xC3\xA9"},  // a two-byte character at the end
        {"\xC3", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(exporting::SafeZipName(c.name), c.safe) << c.name;
}

TEST(ZipWriter, StoredEntriesWithCrcAndUtf8Flag) {
    std::ostringstream out;
    exporting::ZipWriter zip(out, {2027, 1, 2, 11, 30, 44});
    zip.Add("gedcom.ged", "0 HEAD\n0 TRLR\n");
    // The length 5 keeps the bytes after the embedded zero; without it the content would end after
    // two bytes.
    zip.Add("Fotos/caf\xC3\xA9.jpg", std::string("\xFF\xD8\0\xFF\xD9", 5));
    zip.Add("leeg", "");
    zip.Finish();
    const std::string bytes = out.str();
    const std::vector<ZipEntryRead> entries = ReadZip(bytes);
    // Stops the test here on a wrong count, since the code below indexes names and entries by
    // position.
    ASSERT_EQ(entries.size(), 3u);
    const char* names[] = {"gedcom.ged", "Fotos/caf\xC3\xA9.jpg", "leeg"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, names[i]);
        // Bit 11 marks the name as UTF-8; it is expected on plain ASCII names too.
        EXPECT_EQ(entries[i].flags, 0x0800) << names[i];
        EXPECT_EQ(entries[i].method, 0) << names[i];
        EXPECT_EQ(entries[i].crc, exporting::Crc32(entries[i].bytes)) << names[i];
        EXPECT_TRUE(entries[i].localAgrees) << names[i];
    }
    EXPECT_EQ(entries[0].bytes, "0 HEAD\n0 TRLR\n");
    EXPECT_EQ(entries[1].bytes, std::string("\xFF\xD8\0\xFF\xD9", 5));
    // 2 January 2027, 11:30:44 as MS-DOS keeps it, in the first local header.
    EXPECT_EQ(ZipLe(bytes, 10, 2), (11u << 11) | (30u << 5) | 22u);
    // Years count from 1980, so 2027 gives 47, above four bits of month and five of day. The time
    // above holds seconds halved: 44 becomes 22.
    EXPECT_EQ(ZipLe(bytes, 12, 2), (47u << 9) | (1u << 5) | 2u);
    // The end record: 3 entries, the directory's size and start.
    const std::size_t end = bytes.size() - 22;
    EXPECT_EQ(ZipLe(bytes, end + 8, 2), 3u);
    // Start plus size must land exactly on the end record, so nothing lies between the directory
    // and it.
    EXPECT_EQ(ZipLe(bytes, end + 16, 4) + ZipLe(bytes, end + 12, 4), end);
}

TEST(ZipWriter, EmptyArchive) {
    std::ostringstream out;
    exporting::ZipWriter zip(out);
    zip.Finish();
    // The size matters because ReadZip also returns no entries when it finds no end record.
    EXPECT_EQ(out.str().size(), 22u);
    EXPECT_TRUE(ReadZip(out.str()).empty());
}

TEST(ZipWriter, RefusesUnsafeAndRepeatedNames) {
    std::ostringstream out;
    exporting::ZipWriter zip(out);
    zip.Add("a.jpg", "x");
    // The first name repeats the entry already added; the others are unsafe. After each throw the
    // writer must still finish an archive holding just the first entry.
    for (const char* name : {"a.jpg", "../a.jpg", "/a.jpg", "b\\a.jpg", ""}) {
        EXPECT_THROW(zip.Add(name, "y"), std::invalid_argument) << name;
    }
    zip.Finish();
    ASSERT_EQ(ReadZip(out.str()).size(), 1u);
}

TEST(ZipWriter, FailingStreamThrows) {
    std::ostringstream out;
    // The stream fails before the writer exists, yet the exception is expected from Add, not from
    // the constructor.
    out.setstate(std::ios::badbit);
    exporting::ZipWriter zip(out);
    EXPECT_THROW(zip.Add("a.jpg", "x"), std::runtime_error);
}

}  // namespace
