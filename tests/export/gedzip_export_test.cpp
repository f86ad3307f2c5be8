// The GEDZIP of a family's tables: the pictures the tables name, at safe paths inside the zip,
// with their captions and titles; pictures that cannot travel left out with a note; the living
// as chosen.
#include "export/gedzip_export.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "export/zip_writer.h"
#include "family_fixture.h"
#include "zip_reader.h"

namespace {

// Reads in binary mode, because the result is compared byte for byte with a zip entry. A file that
// cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A JPEG head with the comment `comment` (Windows-1252) and no picture data to speak of.
std::string JpegWithComment(const std::string& comment) {
    std::string j = "\xFF\xD8";
    if (!comment.empty()) {
        // The length of a JPEG segment counts its own two bytes and is stored high byte first. For
        // "buiten 1", 8 bytes, it is 10, written as 00 0A. Without a comment the segment is
        // skipped altogether.
        const std::size_t length = comment.size() + 2;
        j += "\xFF\xFE";
        j += static_cast<char>(length >> 8);
        j += static_cast<char>(length & 0xFF);
        j += comment;
    }
    // The size is given because the literal holds a zero byte; without it the string would end
    // after FF DA.
    j += std::string("\xFF\xDA\x00\x02\xFF\xD9", 6);
    return j;
}

// Adds pictures on disk and a zip read back to the family fixture. Export leaves its results in
// ged and counts for the tests to look at.
class GedzipExportTest : public FamilyTest {
  protected:
    // The small family whose page names pictures inside the family folder, one missing, two
    // outside it with the same name, and files that are no pictures, one far outside.
    korvelgen::Family PictureFamily() {
        // The two folders outside the family folder carry the test's name, so tests do not share
        // them.
        const std::string base = ::testing::TempDir() + "/" + TestName();
        outside1 = base + "_buiten/buiten.jpg";
        outside2 = base + "_ander/buiten.jpg";
        std::filesystem::create_directories(base + "_buiten");
        std::filesystem::create_directories(base + "_ander");
        // Only the first outside picture has a comment, so the two files of the same name also
        // differ in their bytes, and a mix-up between them shows.
        std::ofstream(outside1, std::ios::binary) << JpegWithComment("buiten 1");
        std::ofstream(outside2, std::ios::binary) << JpegWithComment("");
        korvelgen::Family f = SmallFamily();
        // Files and texts are two lists split on line breaks and matched by position: a.jpg goes
        // with Jan and b.jpg, which is never written, with Maria. The third path climbs out of the
        // family folder, the fourth is absolute, and the last two name a file that is no picture,
        // once in full and once by climbing.
        f.photos = {{1, 1, "Album Jan",
                     "Fotos\\a.jpg\r\nFotos\\b.jpg\r\n..\\" + TestName() +
                         "_buiten\\buiten.jpg\r\n" + outside2 +
                         "\r\n/etc/passwd\r\n..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd",
                     "Jan\r\nMaria\r\nBuiten\r\nAnder\r\nGeheim\r\nOok geheim", false}};
        return f;
    }

    // Opens the family, puts two pictures in its folder, exports to memory and reads the zip back.
    // The tests get the entries in the order they have in the zip.
    std::vector<ZipEntryRead> Export(const korvelgen::Family& family,
                                     family::LivingChoice living = family::LivingChoice::kFull) {
        EXPECT_TRUE(Open({}, family));
        // The literal is split after \x01 because D and e are hex digits too, and the escape would
        // otherwise swallow them.
        std::ofstream(dir + "/Fotos/jan.jpg", std::ios::binary) << JpegWithComment(
            "Jan op de boerderij, caf\xE9 \x01"
            "De Zwaan");
        std::ofstream(dir + "/Fotos/a.jpg", std::ios::binary) << JpegWithComment("");
        exporting::Gedcom7Options options;
        options.living = living;
        options.today = {2027, 1, 2};
        std::ostringstream out;
        counts = exporting::ExportGedzip(*dm, out, options);
        std::vector<ZipEntryRead> entries = ReadZip(out.str());
        for (const ZipEntryRead& e : entries) {
            // ged is set only when the entry is found and otherwise keeps its former text.
            if (e.name == "gedcom.ged") ged = e.bytes;
        }
        return entries;
    }

    std::string outside1, outside2, ged;
    exporting::Gedcom7Counts counts;
};

TEST_F(GedzipExportTest, PicturesAtSafePathsWithTheirBytes) {
    const std::vector<ZipEntryRead> entries = Export(PictureFamily());
    const struct {
        const char* name;
        std::string source;
    } expected[] = {
        {"Fotos/jan.jpg", dir + "/Fotos/jan.jpg"},
        {"Fotos/a.jpg", dir + "/Fotos/a.jpg"},
        {"extern/buiten.jpg", outside1},
        {"extern/buiten-2.jpg", outside2},
    };
    // Four pictures and the GEDCOM; the missing b.jpg and the two paths to passwd have no entry.
    // It is an ASSERT because the lines below index up to entries[4].
    ASSERT_EQ(entries.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Pictures from outside go under extern by file name alone. The second buiten.jpg would
        // clash with the first and becomes buiten-2.jpg.
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].bytes, Slurp(expected[i].source)) << expected[i].name;
    }
    EXPECT_EQ(entries[4].name, "gedcom.ged");
    for (const ZipEntryRead& e : entries) {
        EXPECT_EQ(e.crc, exporting::Crc32(e.bytes)) << e.name;
        // In a ZIP header bit 11 marks names as UTF-8. The equality also demands that no other
        // flag is set, such as bit 3 for sizes that follow the data.
        EXPECT_EQ(e.flags, 0x0800) << e.name;
        EXPECT_TRUE(e.localAgrees) << e.name;
        // A name that already fits the rules must come back unchanged, so this proves each entry
        // name keeps to them.
        EXPECT_EQ(exporting::SafeZipName(e.name), e.name);
        EXPECT_EQ(e.bytes.find("root:"), std::string::npos) << e.name;  // no /etc/passwd
    }
    EXPECT_EQ(counts.pictures, 4);
    EXPECT_EQ(counts.persons, 13);
    EXPECT_EQ(counts.families, 4);
}

TEST_F(GedzipExportTest, FileLinesCaptionsTitlesAndNotes) {
    Export(PictureFamily());
    // The 27 characters are the whole text compared: 7 for HEAD, 7 for GEDC, 11 for VERS and 2 for
    // the start of the next line. Starting at 0 also rules out a byte order mark.
    EXPECT_EQ(ged.compare(0, 27, "0 HEAD\n1 GEDC\n2 VERS 7.0\n1 "), 0) << ged;
    // Each FILE line names its entry; the JPEG comment is the caption, the page text the title.
    for (const char* record :
         {"1 FILE Fotos/jan.jpg\n2 FORM image/jpeg\n3 MEDI PHOTO\n"
          "1 NOTE Jan op de boerderij, caf\xC3\xA9  De Zwaan\n",
          "1 FILE Fotos/a.jpg\n2 FORM image/jpeg\n3 MEDI PHOTO\n2 TITL Jan\n0 ",
          "1 FILE extern/buiten.jpg\n2 FORM image/jpeg\n3 MEDI PHOTO\n2 TITL Buiten\n"
          "1 NOTE buiten 1\n",
          "1 FILE extern/buiten-2.jpg\n2 FORM image/jpeg\n3 MEDI PHOTO\n2 TITL Ander\n0 "}) {
        // Texts that end in a line break and "0 " demand that the record stops there, so a JPEG
        // without a comment gets no NOTE. In the caption of jan.jpg the byte E9 becomes C3 A9 and
        // the control byte 01 a space, which explains the two spaces before De Zwaan.
        EXPECT_NE(ged.find(record), std::string::npos) << record << "---\n" << ged;
    }
    EXPECT_NE(ged.find("1 NOTE Foto niet meegenomen: /etc/passwd (geen afbeelding)\n"),
              std::string::npos);
    EXPECT_NE(ged.find("1 NOTE Foto niet meegenomen: ../../"), std::string::npos);
    // Holds only the two files refused as no picture; the missing b.jpg is told in another way,
    // below.
    ASSERT_EQ(counts.leftOut.size(), 2u);
    EXPECT_EQ(counts.leftOut[0], "Foto niet meegenomen: /etc/passwd (geen afbeelding)");
    // The missing picture keeps the note the tables' readers give it.
    EXPECT_NE(ged.find("Foto niet gevonden: Fotos\\b.jpg (Maria)"), std::string::npos);
    // GEDCOM 7 has no CONC, so long texts must stay on one line.
    EXPECT_EQ(ged.find("CONC"), std::string::npos);
    // The note's fixed text is 29 characters long, so the first ".." in the whole file is the one
    // inside that note. A FILE line with a climbing path before it would be found first.
    EXPECT_EQ(ged.find(".."), ged.find("1 NOTE Foto niet meegenomen: ../../") + 29);
}

TEST_F(GedzipExportTest, TheLivingAsChosen) {
    korvelgen::Family f = SmallFamily();
    // Chloë, born 2001, no death and no tombstone: possibly living; a child of marriage 1.
    for (korvelgen::PersonRecord& p : f.persons) {
        // Gives the person a birth date, a picture and a memo, one of each kind of detail the
        // cases look for.
        if (p.refno == 12) {
            p.gDatum = "05-05-2001";
            p.foto = "Fotos\\a.jpg";
            p.div = "Studeert in Delft.";
        }
    }
    // The child is entered in KINDEREN here and in the relation below, so that both tables agree
    // and FAMC and CHIL follow from either.
    f.marriages[0].kinderen = "3,,4,5,12";
    for (korvelgen::RelationRecord& r : f.relations) {
        if (r.refno == 12) r.ouders = 1;
    }
    // record tells whether person 12 has a record at all, details whether birth, memo and picture
    // are in it.
    const struct {
        family::LivingChoice choice;
        bool record, details;
    } cases[] = {
        {family::LivingChoice::kFull, true, true},
        {family::LivingChoice::kNameOnly, true, false},
        {family::LivingChoice::kLeaveOut, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(family::LivingChoiceWord(c.choice)));
        const std::vector<ZipEntryRead> entries = Export(f, c.choice);
        const std::size_t at = ged.find("0 @I12@ INDI\n");
        // Cuts from the record's first line up to and including the line break before the next
        // line of level 0. Without a record the text stays empty, and the searches for details
        // below then find nothing, as they should.
        const std::string record =
            at == std::string::npos ? "" : ged.substr(at, ged.find("\n0 ", at) + 1 - at);
        EXPECT_EQ(!record.empty(), c.record);
        // Searches the whole file and not just the record, so a CHIL that still points at someone
        // left out is caught too.
        EXPECT_EQ(ged.find("@I12@") != std::string::npos, c.record);
        if (c.record) {
            EXPECT_NE(record.find("1 NAME Chlo\xC3\xAB /Alleen/\n"), std::string::npos) << record;
            EXPECT_NE(record.find("1 FAMC @F1@\n"), std::string::npos) << record;
            EXPECT_NE(ged.find("1 CHIL @I12@\n"), std::string::npos);
        }
        EXPECT_EQ(record.find("2001") != std::string::npos, c.details) << record;
        EXPECT_EQ(record.find("Delft") != std::string::npos, c.details) << record;
        EXPECT_EQ(record.find("1 OBJE") != std::string::npos, c.details) << record;
        // The others keep everything.
        EXPECT_NE(ged.find("1 NAME Jan /Korvel/\n"), std::string::npos);
        EXPECT_NE(ged.find("2 DATE 3 APR 1970\n"), std::string::npos);
        // Leaving out takes away this one person and nobody else: 13 becomes 12.
        EXPECT_EQ(counts.persons, c.record ? 13 : 12);
        EXPECT_FALSE(entries.empty());
    }
}

}  // namespace
