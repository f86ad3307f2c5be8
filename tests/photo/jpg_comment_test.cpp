// The JPEG comment reader and writer: the segment walk byte by byte, the file replacement and
// its failures, and Debian's rdjpgcom/djpeg as oracles on real pictures.
#include "photo/format/jpg_comment.h"

#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>

#include <gtest/gtest.h>

#include "photo/format/jpg_segments.h"
#include "photo_fixture.h"

namespace {

using photo::EInOutError;
using photo::TJPGComment;
using namespace phototest;

// A file handle closed at the end of the test.
class Fd {
  public:
    // Takes ownership of the descriptor. The -1 of a failed open may be passed in too, since the
    // destructor closes only values from 0 up.
    explicit Fd(int fd) : m_fd(fd) {}
    // A copy would hold the same number and close it a second time, perhaps after the system has
    // given it to another file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int Get() const { return m_fd; }

  private:
    int m_fd;
};

// Builds one segment: FF, the marker, a two-byte length with the high byte first, then the
// payload. The length counts its own two bytes, so "abc" gives 00 05. The payload may be at most
// 65533 bytes, because the casts would drop the higher bits of a larger length.
std::string Seg(unsigned char marker, const std::string& payload) {
    const std::size_t len = payload.size() + 2;
    return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(len >> 8),
                       static_cast<char>(len & 0xFF)} +
           payload;
}

// A bare marker with no length or payload, so it cannot be built with Seg.
const std::string SOI = "\xFF\xD8";
// The explicit count keeps the closing zero byte, which a plain literal would lose. The payloads
// here and below are only filler for the segment walk and cannot be decoded as pictures.
const std::string APP0 = Seg(0xE0, std::string("JFIF\0", 5));
const std::string DQT = Seg(0xDB, std::string("\x00q", 2));
const std::string SOF = Seg(0xC0, std::string("\x08\x00\x10", 3));
const std::string DHT = Seg(0xC4, std::string("\x00h", 2));
const std::string SOS = Seg(0xDA, "\x01s");
// Picture data holds bytes that look like a comment segment; they are never read as one.
const std::string DATA = std::string("\x12\xFF\x00\xFF\xFE\x00\x04zz\x34\xFF\xD9", 12);
std::string COM(const std::string& text) { return Seg(0xFE, text); }

// One input for both directions: what the reader must return for it, the comment handed to the
// writer, and the complete bytes the writer must produce.
struct WalkCase {
    const char* name;
    std::string input;
    std::string readAs;
    std::string write;
    std::optional<std::string> written;  // nullopt: the write is refused
};

class SegmentWalk : public ::testing::TestWithParam<WalkCase> {};

// The read is checked in each case, also where the write is refused: the reader returns what it
// can from a damaged file, while the writer throws.
TEST_P(SegmentWalk, ReadsAndWritesAsWalked) {
    const WalkCase& c = GetParam();
    EXPECT_EQ(photo::ReadJpgComment(c.input), c.readAs);
    if (c.written) {
        EXPECT_EQ(photo::WriteJpgComment(c.input, c.write), *c.written);
    } else {
        EXPECT_THROW(photo::WriteJpgComment(c.input, c.write), EInOutError);
    }
}

// Inputs shared by several cases. They must stand below their pieces, because variables at this
// level are initialised from top to bottom within a file.
const std::string kPlain = SOI + APP0 + DQT + SOF + DHT + SOS + DATA;
const std::string kTwoComments =
    SOI + APP0 + COM("first") + DQT + COM("second") + SOF + DHT + SOS + DATA;

// The new comment goes before the first SOF or DHT, and all the old ones are left out. The writer
// refuses input that does not start with FF D8 or ends before a scan header, while a cut-off scan
// header is enough and is copied as it is. The reader lets the last comment win even when that one
// is damaged: a length of 1, or a file ending inside the length, gives an empty comment instead of
// the earlier "old" or "x". A length of 00 10 promises 14 payload bytes; with only two there, "ab"
// is returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentWalk,
    ::testing::Values(
        WalkCase{"NoComment", kPlain, "", "abc",
                 SOI + APP0 + DQT +
                     std::string("\xFF\xFE\x00\x05"
                                 "abc",
                                 7) +
                     SOF + DHT + SOS + DATA},
        WalkCase{"LastCommentWinsAndOneIsWritten", kTwoComments, "second", "N",
                 SOI + APP0 + DQT + COM("N") + SOF + DHT + SOS + DATA},
        WalkCase{"EmptyCommentRemovesAll", kTwoComments, "second", "",
                 SOI + APP0 + DQT + SOF + DHT + SOS + DATA},
        WalkCase{"InsertedBeforeHuffmanTableWhenItComesFirst",
                 SOI + COM("c") + DHT + SOF + SOS + DATA, "c", "x",
                 SOI + COM("x") + DHT + SOF + SOS + DATA},
        WalkCase{"CommentInPictureDataIsData", SOI + SOF + SOS + DATA, "", "",
                 SOI + SOF + SOS + DATA},
        WalkCase{"BytesBetweenSegmentsSkipped",
                 SOI + std::string("\x00\x11", 2) + APP0 + "\x22" + SOF + SOS + DATA, "", "",
                 SOI + APP0 + SOF + SOS + DATA},
        WalkCase{"LengthBelowTwoHasNoPayload",
                 SOI + COM("old") + std::string("\xFF\xFE\x00\x01", 4) + SOF + SOS + DATA, "", "k",
                 SOI + COM("k") + SOF + SOS + DATA},
        WalkCase{"EndsInsideCommentPayload",
                 SOI + APP0 +
                     std::string("\xFF\xFE\x00\x10"
                                 "ab",
                                 6),
                 "ab", "x", std::nullopt},
        WalkCase{"EndsInsideLength", SOI + COM("x") + std::string("\xFF\xFE\x00", 3), "", "",
                 std::nullopt},
        WalkCase{"EndsAfterFF", SOI + COM("y") + "\xFF", "y", "", std::nullopt},
        WalkCase{"Empty", "", "", "", std::nullopt},
        WalkCase{"NotStartingWithFFD8", "BM" + COM("hi") + SOF + SOS + DATA, "hi", "x",
                 std::nullopt},
        WalkCase{"NeverReachesScan", SOI + APP0 + COM("z") + SOF, "z", "", std::nullopt},
        // FF fill bytes may stand before any marker; the copy leaves them out.
        WalkCase{
            "FillBytesBeforeMarkers",
            SOI + "\xFF" + APP0 + "\xFF\xFF" + COM("c") + DQT + "\xFF" + SOF + "\xFF" + SOS + DATA,
            "c", "x", SOI + APP0 + DQT + COM("x") + SOF + SOS + DATA},
        WalkCase{"OnlyFillBytesAtTheEnd", SOI + COM("d") + "\xFF\xFF\xFF", "d", "", std::nullopt},
        WalkCase{"ScanHeaderCutOff", SOI + SOF + std::string("\xFF\xDA\x00\x08\x01", 5), "", "c",
                 SOI + COM("c") + SOF + std::string("\xFF\xDA\x00\x08\x01", 5)}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// The length field holds at most 65535 and counts itself, which leaves 65533 bytes for the text.
TEST(SegmentWalk, CommentLengthLimit) {
    const std::string longest(65533, 'a');
    const std::string out = photo::WriteJpgComment(kPlain, longest);
    EXPECT_EQ(photo::ReadJpgComment(out), longest);
    // The comment follows SOI (2 bytes), APP0 (9) and DQT (6), so its marker is at offset 17. The
    // length bytes FF FF are 65533 + 2.
    EXPECT_EQ(out.substr(APP0.size() + DQT.size() + 2, 4), "\xFF\xFE\xFF\xFF");
    // One byte more would need the length 65536, which does not fit in two bytes; the writer must
    // throw and not store a wrapped length.
    EXPECT_THROW(photo::WriteJpgComment(kPlain, longest + "a"), EInOutError);
}

// The text is treated as raw bytes: a byte that is not valid UTF-8, a CR LF and a zero byte in the
// middle all have to survive the round trip.
TEST(SegmentWalk, CommentBytesAreKeptAsTheyAre) {
    const std::string text("caf\xE9\r\n\x86\x00z", 9);
    EXPECT_EQ(photo::ReadJpgComment(photo::WriteJpgComment(kPlain, text)), text);
}

// --- files ---

class JpgCommentFile : public ::testing::Test {
  protected:
    // Puts any bytes under the given name, so damaged pictures and files that are no picture at
    // all go through here too.
    std::filesystem::path Picture(const std::string& name, const std::string& bytes) {
        const auto path = dir / name;
        Spit(path, bytes);
        return path;
    }
    // Each test gets its own folder, since the fixture is constructed anew for it. Tests compare
    // the complete list of names in it, so a helper file placed here would make them fail.
    TempDir dir;
};

TEST_F(JpgCommentFile, RealPictureAgreesWithRdjpgcomAndDecodesTheSame) {
    const auto path = Picture("a.jpg", EncodeJpeg(64, 48, {"eerste", "tweede"}));
    const std::string pixelsBefore = Shell("djpeg -pnm " + Quote(path));
    // Three bytes for each of the 64 x 48 pixels make 9216, and the PNM header comes on top.
    // Without this check, a djpeg that failed twice would give two equal empty outputs and the
    // comparison below would pass.
    ASSERT_GT(pixelsBefore.size(), 64u * 48u * 3u);

    TJPGComment jpg;
    jpg.SetFileName(path.string());
    jpg.ReadComment();
    EXPECT_EQ(jpg.Comment(), "tweede");

    jpg.SetComment("Jan Korvel en Geertruida van Wijk");
    jpg.WriteComment();
    // Two comments went in and a single line comes out, so both old ones were replaced. The line
    // end is added by rdjpgcom.
    EXPECT_EQ(Shell("rdjpgcom -raw " + Quote(path)), "Jan Korvel en Geertruida van Wijk\n");
    EXPECT_EQ(Shell("djpeg -pnm " + Quote(path)), pixelsBefore);
    // The temporary file used for the replacement must be gone as well.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.jpg"});

    // A comment written by Debian's wrjpgcom reads back the same.
    int status = 0;
    Shell("wrjpgcom -replace -comment 'uit wrjpgcom' " + Quote(path) + " > " + Quote(dir / "b.jpg"),
          &status);
    // The shell creates b.jpg even when wrjpgcom cannot run, so the status has to be checked
    // before the file is read.
    ASSERT_EQ(status, 0);
    jpg.SetFileName((dir / "b.jpg").string());
    jpg.ReadComment();
    EXPECT_EQ(jpg.Comment(), "uit wrjpgcom");
}

TEST_F(JpgCommentFile, LargeRemainderIsCopiedUnchangedInPieces) {
    const std::string original = EncodeJpeg(1200, 900, {"x"}, true, 100);
    // More than two pieces makes the copy take several rounds, with a last one that is not full.
    ASSERT_GT(original.size(), 2 * photo::kCopyPiece + 1000) << "the fixture must be large";
    const auto path = Picture("big.jpg", original);

    TJPGComment jpg;
    jpg.SetFileName(path.string());
    jpg.SetComment("groot");
    jpg.WriteComment();
    const std::string after = Slurp(path);
    // COM("x") takes 5 bytes and COM("groot") 9, so the file must grow by exactly 4.
    EXPECT_EQ(after.size(), original.size() - COM("x").size() + COM("groot").size());
    // Everything from the frame header on is the source picture's, byte for byte.
    const std::size_t sof = original.find("\xFF\xC0");
    const std::size_t sofAfter = after.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // Compares from each file's own frame header to its end, since the longer comment has shifted
    // the offsets. EXPECT_TRUE keeps a mismatch from printing the whole picture.
    EXPECT_TRUE(after.compare(sofAfter, std::string::npos, original, sof) == 0);
    EXPECT_EQ(Shell("rdjpgcom -raw " + Quote(path)), "groot\n");
}

TEST_F(JpgCommentFile, WriteCommentToLeavesTheSource) {
    const std::string original = EncodeJpeg(16, 16, {"bron"});
    const auto path = Picture("a.jpg", original);
    TJPGComment jpg;
    jpg.SetFileName(path.string());
    jpg.SetComment("kopie");
    jpg.WriteCommentTo((dir / "b.jpg").string());
    EXPECT_EQ(Slurp(path), original);
    // Writing to another file does not make that file the current one.
    EXPECT_EQ(jpg.FileName(), path.string());
    // The route through files must give the same bytes as the function that works in memory.
    EXPECT_EQ(Slurp(dir / "b.jpg"), photo::WriteJpgComment(original, "kopie"));
    // Over itself it would destroy its own source.
    EXPECT_THROW(jpg.WriteCommentTo(path.string()), EInOutError);
    EXPECT_EQ(Slurp(path), original);
}

TEST_F(JpgCommentFile, RefusedFilesStayAsTheyWere) {
    // Behind the wrong first two bytes stand a readable comment and a scan header, so only the
    // check on the start can refuse this file.
    const std::string bmp = "BM" + std::string(60, '\x01') + COM("a") + SOF + SOS + DATA;
    // The first 100 bytes end before the scan header, as the expected message confirms.
    const std::string truncated = EncodeJpeg(16, 16).substr(0, 100);
    const std::string readOnly = EncodeJpeg(16, 16, {"ro"});
    const auto bmpPath = Picture("a.bmp", bmp);
    const auto cutPath = Picture("cut.jpg", truncated);
    // Renaming over a file needs write permission on the folder, not on the file. The mode alone
    // would therefore not stop the replacement; the writer has to check it.
    const auto roPath = Picture("ro.jpg", readOnly);
    ::chmod(roPath.c_str(), 0444);
    // The user reads why, in Dutch.
    const std::tuple<std::filesystem::path, std::string, std::string> refused[] = {
        {bmpPath, bmp, "geen JPEG-bestand (het begint niet met FF D8)"},
        {cutPath, truncated, "geen JPEG-bestand (geen begin van de beelddata gevonden)"},
        {roPath, readOnly, "het bestand is alleen-lezen"}};
    for (const auto& [path, bytes, why] : refused) {
        SCOPED_TRACE(path.string());
        TJPGComment jpg;
        jpg.SetFileName(path.string());
        jpg.SetComment("nieuw");
        try {
            jpg.WriteComment();
            ADD_FAILURE() << "not refused";
        } catch (const EInOutError& e) {
            // The message must name the file as well as the reason.
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
        EXPECT_EQ(Slurp(path), bytes);
    }
    // A refusal must not leave a temporary file behind either.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.bmp", "cut.jpg", "ro.jpg"}));
}

TEST_F(JpgCommentFile, FailureAtAnyStepLeavesThePictureAndNoTemporaryFile) {
    using Step = TJPGComment::ReplaceStep;
    const std::string original = EncodeJpeg(32, 32, {"origineel"});
    // The steps in the order of a replacement. All of them come before the rename, so the old
    // picture must still be whole after a failure at any one.
    for (Step failing : {Step::TempCreated, Step::Written, Step::Synced, Step::BeforeRename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        const auto path = Picture("a.jpg", original);
        TJPGComment jpg;
        jpg.SetFileName(path.string());
        jpg.SetComment("nieuw");
        // The hook is called at each step inside WriteComment; throwing from it stands in for a
        // real failure at that point.
        jpg.SetStepHookForTests([failing](Step s) {
            if (s == failing) throw EInOutError("disk full");
        });
        EXPECT_THROW(jpg.WriteComment(), EInOutError);
        EXPECT_EQ(Slurp(path), original);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.jpg"});
    }
}

TEST_F(JpgCommentFile, KeepsPermissionsAndSymbolicLinks) {
    const auto path = Picture("a.jpg", EncodeJpeg(16, 16));
    ::chmod(path.c_str(), 0640);
    // The target is relative and is resolved from the link's own folder.
    std::filesystem::create_symlink("a.jpg", dir / "link.jpg");
    TJPGComment jpg;
    jpg.SetFileName((dir / "link.jpg").string());
    jpg.SetComment("via link");
    jpg.WriteComment();
    // The writer must follow the link and replace its target. A rename onto the link's own name
    // would turn the link into a regular file and leave a.jpg without the comment.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.jpg"));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The replacement is a new file with a mode of its own, so 0640 has to be carried over. The
    // mask removes the file type bits from st_mode.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    jpg.SetFileName(path.string());
    jpg.ReadComment();
    EXPECT_EQ(jpg.Comment(), "via link");
}

TEST_F(JpgCommentFile, RealPictureWithAFillByteReadsAndWrites) {
    // libjpeg decodes a picture with a fill byte before its frame header; so must the comments.
    std::string original = EncodeJpeg(16, 16, {"gevuld"});
    // Turns the frame header's FF C0 into FF FF C0, with one fill byte before the marker.
    original.insert(original.find("\xFF\xC0"), "\xFF");
    const auto path = Picture("a.jpg", original);
    const std::string pixels = Shell("djpeg -pnm " + Quote(path));
    TJPGComment jpg;
    jpg.SetFileName(path.string());
    jpg.ReadComment();
    EXPECT_EQ(jpg.Comment(), "gevuld");
    jpg.SetComment("nieuw");
    jpg.WriteComment();
    EXPECT_EQ(Shell("rdjpgcom -raw " + Quote(path)), "nieuw\n");
    EXPECT_EQ(Shell("djpeg -pnm " + Quote(path)), pixels);
}

// A temporary of a writer that was killed stays unlocked; a running writer's is locked.
TEST_F(JpgCommentFile, LeftoverTemporariesAreRemovedButNotARunningWritersOne) {
    using Step = TJPGComment::ReplaceStep;
    const std::string picture = EncodeJpeg(16, 16);
    const auto path = Picture("a.jpg", picture);
    Picture("b.jpg", picture);
    Picture(".~tmppig-Ab12Cd", "half a picture");
    Picture(".~tmppig-Zz99Yy", "another");
    // Names that only look alike are not this program's temporaries.
    Picture("~tmppig.jpg", "kept");
    // The temporaries that are removed have exactly six characters after the prefix; this name has
    // more.
    Picture(".~tmppig-long-name", "kept");
    const auto running = Picture(".~tmppig-Run000", "a running writer's");
    // A flock belongs to the open file description, so this separate open conflicts with the
    // writer's own attempt even within one process. The lock is held until the end of the test.
    Fd runningLock(::open(running.c_str(), O_RDONLY));
    ASSERT_EQ(::flock(runningLock.Get(), LOCK_EX | LOCK_NB), 0);

    TJPGComment jpg;
    jpg.SetFileName(path.string());
    jpg.SetComment("eerste");
    // While this write runs, a second writer in the folder must leave its temporary alone.
    std::vector<std::string> seenDuringWrite;
    // At Synced the first writer's temporary exists and is not yet renamed. The second writer then
    // runs from start to end inside the hook; it has no hook itself, so nothing recurses.
    jpg.SetStepHookForTests([&](Step s) {
        if (s != Step::Synced) return;
        TJPGComment other;
        other.SetFileName((dir / "b.jpg").string());
        other.SetComment("tweede");
        other.WriteComment();
        seenDuringWrite = dir.Names();
    });
    jpg.WriteComment();

    // Both unlocked leftovers are gone, and the locked one and the two lookalikes remain. The
    // order is by byte value: the dot first, capitals before small letters, the tilde last.
    const std::vector<std::string> expected = {".~tmppig-Run000", ".~tmppig-long-name", "a.jpg",
                                               "b.jpg", "~tmppig.jpg"};
    EXPECT_EQ(dir.Names(), expected);
    // Five names plus the first writer's temporary make six. With five, the second writer would
    // have removed a file still in use.
    EXPECT_EQ(seenDuringWrite.size(), expected.size() + 1) << "the first write's temporary";
    jpg.ReadComment();
    EXPECT_EQ(jpg.Comment(), "eerste");
    EXPECT_EQ(Shell("rdjpgcom -raw " + Quote(dir / "b.jpg")), "tweede\n");
}

TEST_F(JpgCommentFile, KeepsOwnerGroupAndExtendedAttributes) {
    const auto path = Picture("a.jpg", EncodeJpeg(16, 16));
    const char value[] = "Korvel";
    // The length leaves out the closing zero, so 6 bytes are stored.
    if (::setxattr(path.c_str(), "user.stamkijker.test", value, sizeof value - 1, 0) != 0) {
        GTEST_SKIP() << "this file system keeps no user attributes";
    }
    // Only root may give a file to another user. For others the comparison below still runs, but
    // with the ids the file was created with.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    }
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    TJPGComment jpg;
    jpg.SetFileName(path.string());
    jpg.SetComment("met attributen");
    jpg.WriteComment();

    // getxattr adds no closing zero; the zeroed buffer supplies the one EXPECT_STREQ needs.
    char read[32] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.stamkijker.test", read, sizeof read),
              static_cast<ssize_t>(sizeof value - 1));
    EXPECT_STREQ(read, value);
    struct stat after;
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

// A rename puts a new file under one name only, so the other hard link would keep the old contents
// and the two would silently part. The writer refuses instead.
TEST_F(JpgCommentFile, APictureWithHardLinksIsRefusedAndLeftAsItWas) {
    const std::string original = EncodeJpeg(16, 16, {"oud"});
    const auto path = Picture("a.jpg", original);
    ASSERT_EQ(::link(path.c_str(), (dir / "ook.jpg").c_str()), 0);
    TJPGComment jpg;
    jpg.SetFileName(path.string());
    jpg.SetComment("nieuw");
    try {
        jpg.WriteComment();
        ADD_FAILURE() << "not refused";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("harde koppeling"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Slurp(path), original);
    EXPECT_EQ(Slurp(dir / "ook.jpg"), original);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Still two links, so both names share one file as before.
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.jpg", "ook.jpg"}));
}

TEST_F(JpgCommentFile, MissingFileAndFolderAreErrorsNamingTheFile) {
    TJPGComment jpg;
    jpg.SetFileName((dir / "geen.jpg").string());
    try {
        jpg.ReadComment();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("geen.jpg"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("kan niet openen: bestand of map bestaat niet"),
                  std::string::npos)
            << e.what();
    }
    // A folder does exist, so it gets past the check for a missing file, and both reading and
    // writing must still fail with the same exception type.
    jpg.SetFileName(dir.Path().string());
    EXPECT_THROW(jpg.ReadComment(), EInOutError);
    EXPECT_THROW(jpg.WriteComment(), EInOutError);
}

// Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
// here. A reader that waited would show up as a test that never ends, not as a failed check.
TEST_F(JpgCommentFile, FifoDoesNotHang) {
    const auto fifo = dir / "pijp.jpg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    TJPGComment jpg;
    jpg.SetFileName(fifo.string());
    EXPECT_THROW(jpg.ReadComment(), EInOutError);
}

}  // namespace
