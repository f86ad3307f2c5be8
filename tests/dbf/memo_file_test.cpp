/*
 * Checks how memo texts are read from dBASE III, dBASE IV and FoxPro memo files, through the blob
 * stream calls and through the functions that return a whole memo. A test builds the memo file
 * with MemoWriter, writes a table whose version byte selects the matching layout, and opens it
 * with Use, which opens the memo file too. Reads then go to the selected work area, which has one
 * memo file and one blob at a time. Several tests therefore check that no blob stays open after a
 * read or an error.
 */
#include "dbf/memo_file.h"

#include <gtest/gtest.h>

#include "dbf/memo_commands.h"
#include "dbf/table_file.h"
#include "engine_fixture.h"

namespace {

using korvelgen::MemoLayout;
using korvelgen::MemoWriter;

// Adds table and memo helpers to the engine fixture. PutTable writes just the table, so the memo
// file belonging to it must be put separately, under the same name, before Use.
class MemoFileTest : public EngineTest {
  protected:
    // A table with one memo field whose records point at `blocks`.
    void PutTable(const std::string& path, uint8_t version, const std::vector<int>& blocks) {
        korvelgen::TableSpec spec;
        spec.version = version;
        spec.fields = {{"DIV", 'M', 10, 0}};
        korvelgen::DbfWriter w(spec);
        // A memo field holds its block number as decimal digits. Block 0 stands for a record
        // without a memo and is not written as a number.
        for (int b : blocks) w.AddRecord({b == 0 ? "" : std::to_string(b)});
        fs.Put(path, w.Bytes());
    }

    // Reads by block number and not through a field, so a test can ask for blocks that no record
    // refers to.
    std::string Memo(int64_t block, bool convert) {
        std::string text;
        dbf::ReadMemoText(block, convert, &text);
        return text;
    }
};

TEST_F(MemoFileTest, DbaseFourBlockWithHeader) {
    MemoWriter memo(MemoLayout::Dbase4, 512);
    const int block = memo.AddRaw("twenty-one characters");  // 21 bytes, length field 29 = 0x1D
    std::vector<uint8_t> bytes = memo.Bytes();
    // The length field stands 4 bytes into the block and counts the 8 bytes of the block's header
    // as well as the text.
    EXPECT_EQ(bytes[static_cast<std::size_t>(block) * 512 + 4], 0x1D);
    fs.Put("/t/M.DBT", bytes);
    PutTable("/t/M.DBF", 0x8B, {block, 0});
    ASSERT_EQ(Use("/t/M.DBF"), "");
    EXPECT_EQ(Memo(block, false), "twenty-one characters");
    EXPECT_EQ(Memo(0, false), "");
}

TEST_F(MemoFileTest, DbaseThreeBlockEndsAtTheTerminator) {
    MemoWriter memo(MemoLayout::Dbase3);
    const int abc = memo.AddRaw("ABC");
    const int oem = memo.AddRaw("No\x89l");
    fs.Put("/t/M.DBT", memo.Bytes());
    PutTable("/t/M.DBF", 0x83, {abc});
    ASSERT_EQ(Use("/t/M.DBF"), "");
    EXPECT_EQ(dbf::CreateBlobDescriptor(false, abc), -abc);
    // This layout stores no length, so seeking to the end has to find the terminator; 3 shows that
    // it is not counted. The seek back to 0 is needed before reading, or nothing would be left to
    // read.
    EXPECT_EQ(dbf::SeekBlobStream(0, 2), 3);
    EXPECT_EQ(dbf::SeekBlobStream(0, 0), 0);
    char buf[16];
    // The buffer is larger than the memo, so the read must stop at the terminator and return 3,
    // not 16.
    EXPECT_EQ(dbf::ReadBlobStream(buf, sizeof buf), 3);
    EXPECT_EQ(std::string(buf, 3), "ABC");
    dbf::DestroyBlobDescriptor();

    // Read the dataset's way (size first): the text test sees no terminator and converts.
    EXPECT_EQ(Memo(oem, true), "No\xEBl");
    // Read directly: the first piece holds 0x1A, fails the text test, stays unconverted.
    dbf::CreateBlobDescriptor(true, oem);
    EXPECT_EQ(dbf::ReadBlobStream(buf, sizeof buf), 4);
    EXPECT_EQ(std::string(buf, 4), "No\x89l");
    dbf::DestroyBlobDescriptor();
}

TEST_F(MemoFileTest, ConversionIsDecidedPerMemo) {
    MemoWriter memo(MemoLayout::Dbase4, 64);
    const int text = memo.AddRaw("Zo\x89 en Chlo\x89");
    // The control byte 0x01 makes this memo fail the text test, so its 0x89 stays as it is even
    // when conversion is asked for. In the memo before it, the same byte becomes 0xEB.
    const int binary = memo.AddRaw(std::string("\x01\x89", 2));
    fs.Put("/t/M.DBT", memo.Bytes());
    PutTable("/t/M.DBF", 0x8B, {text});
    ASSERT_EQ(Use("/t/M.DBF"), "");
    EXPECT_EQ(Memo(text, true), "Zo\xEB en Chlo\xEB");
    EXPECT_EQ(Memo(text, false), "Zo\x89 en Chlo\x89");
    EXPECT_EQ(Memo(binary, true), std::string("\x01\x89", 2));
}

TEST_F(MemoFileTest, FoxProMemo) {
    for (uint32_t blockSize : {64u, 0u}) {
        // For the 0 case the file is laid out in blocks of 512 and the size in its header is then
        // cleared. A reader that took the 0 literally would look for the memo at the start of the
        // file.
        MemoWriter memo(MemoLayout::FoxPro, blockSize == 0 ? 512 : blockSize);
        const int block = memo.AddRaw("FoxPro text");
        std::vector<uint8_t> bytes = memo.Bytes();
        if (blockSize == 0) bytes[6] = bytes[7] = 0;  // 0 means 512
        fs.Put("/t/F.FPT", bytes);
        PutTable("/t/F.DBF", 0xF5, {block});
        ASSERT_EQ(Use("/t/F.DBF"), "");
        EXPECT_EQ(dbf::SelectedArea()->Memo()->blockSize, blockSize == 0 ? 512u : blockSize);
        EXPECT_EQ(Memo(block, false), "FoxPro text");
    }
}

TEST_F(MemoFileTest, DamagedMemosNeverReadOutsideTheFile) {
    MemoWriter memo(MemoLayout::Dbase4, 512);
    const int block = memo.AddRaw(std::string(100, 'x'));
    std::vector<uint8_t> bytes = memo.Bytes();
    // Changes the second byte of the length: 100 characters plus 8 give 0x006C, which becomes
    // 0x7F6C, or 32620, in a file that ends with this block.
    bytes[static_cast<std::size_t>(block) * 512 + 5] = 0x7F;  // length far past the end
    fs.Put("/t/M.DBT", bytes);
    PutTable("/t/M.DBF", 0x8B, {block});
    ASSERT_EQ(Use("/t/M.DBF"), "");
    EXPECT_EQ(Memo(block, false).size(), 512u - 8u);  // cut at the end of the file
    // Block 9 lies past the end of the file, so this is an error and not a shortened text. No blob
    // may be left open by the failed call.
    EXPECT_EQ(ErrorOf([] { dbf::CreateBlobDescriptor(false, 9); }),
              "Error # 1003 (Invalid memo address)\r\n9 /t/M.DBT Record # 1 "
              "[CreateBlobDescriptor]");
    EXPECT_FALSE(dbf::SelectedArea()->Memo()->blob.open);
}

// No memo costs more than the cap: a longer one is cut there and marked, whether its length
// is stored or it runs to its terminator or to the end of the file.
TEST_F(MemoFileTest, LongMemosAreCutAtTheCapAndMarked) {
    const std::size_t cap = dbf::kMemoReadCap;
    // The mark comes on top of the cap, so a cut memo is longer than the cap by the length of the
    // mark.
    const std::string cut = std::string(cap, 'x') + " [...memo ingekort]";
    struct Case {
        MemoLayout layout;
        uint8_t version;
        std::size_t length;
        bool terminated;
        std::string expected;
    } cases[] = {
        {MemoLayout::Dbase4, 0x8B, cap, true, std::string(cap, 'x')},
        {MemoLayout::Dbase4, 0x8B, cap + 1, true, cut},
        {MemoLayout::Dbase4, 0x8B, 4 * cap, true, cut},
        {MemoLayout::FoxPro, 0xF5, cap + 1, true, cut},
        {MemoLayout::Dbase3, 0x83, cap, true, std::string(cap, 'x')},
        {MemoLayout::Dbase3, 0x83, cap + 1, true, cut},
        {MemoLayout::Dbase3, 0x83, cap - 1, false, std::string(cap - 1, 'x')},
        {MemoLayout::Dbase3, 0x83, 4 * cap, false, cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.version) << " " << c.length);
        MemoWriter memo(c.layout);
        std::vector<uint8_t> bytes = memo.Bytes();
        int block = 1;
        if (c.terminated) {
            block = memo.AddRaw(std::string(c.length, 'x'));
            bytes = memo.Bytes();
        } else {
            // Without a terminator the text is appended straight after the header. This relies on
            // an empty dBASE III memo file being exactly one block long, so that the text begins
            // at block 1.
            bytes.insert(bytes.end(), c.length, 'x');
        }
        fs.Put(c.version == 0xF5 ? "/t/L.FPT" : "/t/L.DBT", bytes);
        PutTable("/t/L.DBF", c.version, {block});
        ASSERT_EQ(Use("/t/L.DBF"), "");
        EXPECT_EQ(Memo(block, false), c.expected);
        EXPECT_FALSE(dbf::SelectedArea()->Memo()->blob.open);
    }
}

// The table's dump reads a memo whole, however large, in pieces of a bounded size; the OEM
// conversion is decided once for the whole memo, as for a memo read at once.
TEST_F(MemoFileTest, DumpReadsLongMemosWholeInPieces) {
    const std::size_t piece = dbf::kMemoPiece;
    // Three full pieces and 5 bytes, so the reader must deliver four pieces.
    std::string text(3 * piece + 5, 'x');
    text[piece + 1] = '\x94';  // OEM 850 for o-umlaut, far past the first piece
    struct Case {
        MemoLayout layout;
        uint8_t version;
        bool terminated;
    } cases[] = {{MemoLayout::Dbase4, 0x8B, true},
                 {MemoLayout::Dbase3, 0x83, true},
                 {MemoLayout::Dbase3, 0x83, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.version) << " " << c.terminated);
        MemoWriter memo(c.layout);
        std::vector<uint8_t> bytes = memo.Bytes();
        int block = 1;
        if (c.terminated) {
            block = memo.AddRaw(text);
            bytes = memo.Bytes();
        } else {
            bytes.insert(bytes.end(), text.begin(), text.end());
        }
        fs.Put("/t/L.DBT", bytes);
        korvelgen::TableSpec spec;
        spec.version = c.version;
        spec.fields = {{"DIV", 'M', 10, 0}, {"NAAM", 'C', 4, 0}};
        korvelgen::DbfWriter w(spec);
        w.AddRecord({std::to_string(block), "A"});
        w.AddRecord({"99999", "B"});
        fs.Put("/t/L.DBF", w.Bytes());
        // The switch counts at the moment the table is opened. It is turned off again right after
        // Use, yet the reads below still convert.
        dbf::SetOemSwitch(true);
        ASSERT_EQ(Use("/t/L.DBF"), "");
        dbf::SetOemSwitch(false);
        std::string whole;
        std::size_t pieces = 0;
        const auto take = [&](std::string_view p) {
            EXPECT_LE(p.size(), piece);
            whole += p;
            ++pieces;
        };
        EXPECT_TRUE(dbf::ReadMemoFieldInPieces(1, take));
        EXPECT_EQ(pieces, 4u);
        std::string expected = text;
        // The converted byte lies in the second piece. It comes out right only if the decision for
        // the whole memo reaches the later pieces too.
        expected[piece + 1] = '\xF6';
        EXPECT_EQ(whole, expected);
        EXPECT_FALSE(dbf::SelectedArea()->Memo()->blob.open);
        std::string cut;
        ASSERT_TRUE(dbf::ReadMemoField(1, &cut));
        // The same memo read at once is cut at the cap. Only x is expected before the mark, so the
        // cap must not reach beyond the converted character at piece + 1.
        EXPECT_EQ(cut, std::string(dbf::kMemoReadCap, 'x') + " [...memo ingekort]");

        // Field 2 exists but is a character field, so its number is refused.
        EXPECT_EQ(ErrorOf([&] { dbf::ReadMemoFieldInPieces(2, take); }),
                  "Error # 220 (Invalid parameter)\r\nInvalid field number. [ReadMemoField(2)]");
        dbf::SKIP(1);
        // Emptied so that the check after the error shows that no piece was handed over before the
        // bad address was noticed.
        whole.clear();
        EXPECT_EQ(ErrorOf([&] { dbf::ReadMemoFieldInPieces(1, take); }),
                  "Error # 1003 (Invalid memo address)\r\n99999 /t/L.DBT Record # 2 "
                  "[CreateBlobDescriptor]");
        EXPECT_EQ(whole, "");
    }
}

// A block size of FF FF and a reference far past the end: the address error, nothing read
// outside the file.
TEST_F(MemoFileTest, LargestBlockSizeAndReference) {
    MemoWriter memo(MemoLayout::Dbase4, 0xFFFF);
    const int block = memo.AddRaw("in het laatste blok");
    std::vector<uint8_t> bytes = memo.Bytes();
    // Makes sure that the builder really wrote FF FF as the block size; otherwise the test would
    // pass without trying the largest one.
    ASSERT_EQ(bytes[20], 0xFF);
    ASSERT_EQ(bytes[21], 0xFF);
    fs.Put("/t/M.DBT", bytes);
    PutTable("/t/M.DBF", 0x8B, {block, 2147483647});
    ASSERT_EQ(Use("/t/M.DBF"), "");
    EXPECT_EQ(dbf::SelectedArea()->Memo()->blockSize, 0xFFFFu);
    EXPECT_EQ(Memo(block, false), "in het laatste blok");
    // Block 2147483647 times 65535 is about 1.4 * 10^14, so the offset does not fit in 32 bits.
    // For a negative reference the error text gives the number without its sign.
    for (int64_t reference : {int64_t{2147483647}, int64_t{-2147483647}, int64_t{9999999999}}) {
        EXPECT_EQ(ErrorOf([&] { Memo(reference, false); }),
                  "Error # 1003 (Invalid memo address)\r\n" +
                      std::to_string(reference < 0 ? -reference : reference) +
                      " /t/M.DBT Record # 1 [CreateBlobDescriptor]");
    }
    // The second record holds the same far reference in its field, so the error must now name
    // record 2, and the caller's text must stay empty.
    dbf::SKIP(1);
    std::string text;
    EXPECT_EQ(ErrorOf([&] { dbf::ReadMemoField(1, &text); }),
              "Error # 1003 (Invalid memo address)\r\n2147483647 /t/M.DBT Record # 2 "
              "[CreateBlobDescriptor]");
    EXPECT_EQ(text, "");
}

TEST_F(MemoFileTest, DbaseThreeMemoWithoutTerminatorEndsAtTheEndOfTheFile) {
    MemoWriter memo(MemoLayout::Dbase3);
    std::vector<uint8_t> bytes = memo.Bytes();
    const std::string text = "no terminator";
    bytes.insert(bytes.end(), text.begin(), text.end());
    fs.Put("/t/M.DBT", bytes);
    PutTable("/t/M.DBF", 0x83, {1});
    ASSERT_EQ(Use("/t/M.DBF"), "");
    EXPECT_EQ(Memo(1, false), text);
}

// A memo file shorter than the header bytes the reader takes is the platform's input-output
// error, raised whatever the engine's error mode; the table is closed again.
TEST_F(MemoFileTest, MemoFileShorterThanItsHeader) {
    for (uint8_t version : {0x8B, 0xF5}) {
        SCOPED_TRACE(version);
        PutTable("/t/S.DBF", version, {1});
        fs.Put(version == 0xF5 ? "/t/S.FPT" : "/t/S.DBT", std::vector<uint8_t>(7, 0));
        // Raising is switched off and halts are counted to show that this exception takes neither
        // route of the engine's own error handling: no halt, and no error code recorded.
        dbf::SetRaiseOnError(false);
        int halts = 0;
        dbf::SetHaltHandler([&](int, const std::string&) { ++halts; });
        dbf::Select(1);
        try {
            dbf::USE("/t/S.DBF");
            ADD_FAILURE() << "no input-output error";
        } catch (const dbf::EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), 100);
            EXPECT_STREQ(e.what(), "Read beyond end of file");
        }
        EXPECT_EQ(halts, 0);
        EXPECT_EQ(dbf::LastErrorCode(), 0);
        EXPECT_EQ(dbf::SelectedArea(), nullptr);
        // The handler captures the local counter by reference and the error mode outlasts the
        // test, so both are put back before the next round.
        dbf::SetHaltHandler(nullptr);
        dbf::SetRaiseOnError(true);
    }
}

TEST_F(MemoFileTest, OpenErrors) {
    PutTable("/t/N.DBF", 0x8B, {1});
    EXPECT_EQ(Use("/t/N.DBF"), "Error # 2 (File not found)\r\nMemo file not found: /t/N.DBT [USE]");
    EXPECT_EQ(dbf::SelectedArea(), nullptr);

    // In handler mode USE adds its own report after the memo reader's.
    std::vector<std::string> texts;
    // The handler is called once per report: first for the missing file, then for USE itself. The
    // second report adds a text but leaves the error code at 2.
    dbf::SetErrorHandler([&] { texts.push_back(dbf::LastErrorText()); });
    dbf::USE("/t/N.DBF");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Problem opening memo file [USE(/t/N.DBF,<@Buffer>,5)]");
    EXPECT_EQ(dbf::LastErrorCode(), 2);
    EXPECT_EQ(dbf::SelectedArea(), nullptr);
    dbf::SetErrorHandler(nullptr);

    // A work area holds one memo file.
    MemoWriter memo(MemoLayout::Dbase4);
    fs.Put("/t/M.DBT", memo.Bytes());
    PutTable("/t/M.DBF", 0x8B, {0});
    ASSERT_EQ(Use("/t/M.DBF"), "");
    // Use has already opened the memo file, so a direct second opening in the same area must be
    // refused. Report turns the returned result into the engine's error.
    EXPECT_EQ(ErrorOf([] { dbf::Report(dbf::OpenMemoFile(*dbf::SelectedArea(), "/t/M")); }),
              "Error # 1007 (Memo file is already open)\r\n/t/M.DBT [USE]");

    PutNames("/t/P.DBF", {"A"});
    ASSERT_EQ(Use("/t/P.DBF"), "");
    // An open table without a memo field gives 1019, while area 7, where no table is open, gives
    // 215. The two causes must stay distinguishable.
    EXPECT_EQ(ErrorOf([] { dbf::CreateBlobDescriptor(false, 1); }),
              "Error # 1019 (Invalid memo operation: database not open or no memo field in "
              "database)\r\n/t/P.DBF No Memo Field [CreateBlobDescriptor]");
    dbf::Select(7);
    EXPECT_EQ(ErrorOf([] { dbf::CreateBlobDescriptor(false, 1); }),
              "Error # 215 (No database in use)\r\n [CreateBlobDescriptor]");
}

}  // namespace
