// The 7.0 file from the 5.5.1 writer's lines: header, CONC, '@', date phrases, multimedia
// records, extension tags; the URI references and MIME types of pictures.
#include "export/gedcom7.h"

#include <sstream>

#include <gtest/gtest.h>

namespace {

// Shared start of each 5.5.1 input. It holds lines that 7.0 writes otherwise or not at all: the
// old version, FORM, CHAR and a language given by name. It stops after the SUBM record because To7
// adds the trailer.
const char* const kHead551 =
    "0 HEAD\n1 SOUR STAMKIJKER\n2 NAME Stamkijker\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
    "1 CHAR UTF-8\n1 LANG Dutch\n1 SUBM @U1@\n0 @U1@ SUBM\n1 NAME Stamkijker\n";

// Wraps a test's records in the shared head and a trailer and returns the whole 7.0 text. The body
// has to be complete lines, each with its newline, or the trailer would run into the last one.
// With no lookup given, pictures keep the path and title of their own lines.
std::string To7(const std::string& body, const exporting::Gedcom7MediaLookup& media = {}) {
    std::ostringstream out;
    exporting::WriteGedcom7Text(kHead551 + body + "0 TRLR\n", out, media);
    return out.str();
}

TEST(Gedcom7, Header) {
    const std::string ged = To7("0 @I1@ INDI\n1 NAME Jan /Korvel/\n");
    // Compares the whole file, so order counts too: GEDC moves ahead of SOUR, LANG comes after
    // SUBM and turns from Dutch into nl, and FORM and CHAR are gone.
    EXPECT_EQ(ged,
              "0 HEAD\n1 GEDC\n2 VERS 7.0\n1 SOUR STAMKIJKER\n2 NAME Stamkijker\n"
              "1 SUBM @U1@\n1 LANG nl\n0 @U1@ SUBM\n1 NAME Stamkijker\n"
              "0 @I1@ INDI\n1 NAME Jan /Korvel/\n0 TRLR\n");
}

TEST(Gedcom7, LinesOf551Rewritten) {
    const struct {
        const char* body551;
        // Sought anywhere in the output, so a piece needs enough neighbouring lines to pin its
        // place. One that ends in 0 TRLR also proves that nothing was added after it: ABT 1850
        // gets no PHRASE. In the '@' cases, @@I2@@ stands for the text @I2@ and becomes @@I2@,
        // where the doubled start still keeps it from reading as a pointer.
        const char* expected7;  // a piece of the 7.0 file
    } cases[] = {
        // A date GEDCOM cannot read: an empty DATE with the text as its phrase.
        {"0 @I1@ INDI\n1 BIRT\n2 DATE (omstreeks de oorlog)\n2 PLAC Zalk\n",
         "1 BIRT\n2 DATE\n3 PHRASE omstreeks de oorlog\n2 PLAC Zalk\n"},
        {"0 @I1@ INDI\n1 BIRT\n2 DATE (@@ 1850)\n", "2 DATE\n3 PHRASE @@ 1850\n"},
        {"0 @I1@ INDI\n1 BIRT\n2 DATE ABT 1850\n", "1 BIRT\n2 DATE ABT 1850\n0 TRLR"},
        {"0 @I1@ INDI\n1 DEAT\n2 DATE BET 1 JAN 1900 AND 1901\n",
         "2 DATE BET 1 JAN 1900 AND 1901\n"},
        // CONC joined into the line it continues, also one level too deep after a CONT.
        {"0 @I1@ INDI\n1 NOTE abc\n2 CONC def\n2 CONT ghi\n2 CONC jkl\n",
         "1 NOTE abcdef\n2 CONT ghijkl\n0 TRLR"},
        {"0 @I1@ INDI\n1 NOTE a\n2 CONT b\n3 CONC c\n", "1 NOTE a\n2 CONT bc\n0 TRLR"},
        {"0 @I1@ INDI\n1 NOTE x\n2 CONT\n2 CONT y\n", "1 NOTE x\n2 CONT\n2 CONT y\n"},
        // '@' doubled only at a payload's start; pointers stay pointers.
        {"0 @I1@ INDI\n1 NOTE mail@@korvel.nl\n", "1 NOTE mail@korvel.nl\n"},
        {"0 @I1@ INDI\n1 NOTE @@thuis\n", "1 NOTE @@thuis\n"},
        {"0 @I1@ INDI\n1 NOTE @@I2@@\n", "1 NOTE @@I2@\n"},
        {"0 @I1@ INDI\n1 FAMC @F2@\n1 FAMS @F3@\n", "1 FAMC @F2@\n1 FAMS @F3@\n"},
        // A payload that begins with a blank keeps it.
        {"0 @I1@ INDI\n1 NOTE  ingesprongen\n", "1 NOTE  ingesprongen\n"},
        // Names, sexes and events as they are.
        {"0 @I1@ INDI\n1 NAME Zo\xC3\xAB /van den Berghe Visser/\n2 GIVN Zo\xC3\xAB\n1 SEX U\n",
         "1 NAME Zo\xC3\xAB /van den Berghe Visser/\n2 GIVN Zo\xC3\xAB\n1 SEX U\n"},
        {"0 @F1@ FAM\n1 HUSB @I1@\n1 MARR Y\n", "0 @F1@ FAM\n1 HUSB @I1@\n1 MARR Y\n"},
        // An extension tag is documented in the header.
        {"0 @I1@ INDI\n1 _FOTOALBUM blz 3\n",
         "1 SCHMA\n2 TAG _FOTOALBUM https://korvel.nl/stamkijker/gedcom/_FOTOALBUM\n"},
    };
    for (const auto& c : cases) {
        const std::string ged = To7(c.body551);
        EXPECT_NE(ged.find(c.expected7), std::string::npos) << c.body551 << "---\n" << ged;
        // These four words are sought in the whole file, header included, so no case may carry one
        // of them in text that is meant to survive.
        EXPECT_EQ(ged.find("CONC"), std::string::npos) << c.body551;
        EXPECT_EQ(ged.find("CHAR"), std::string::npos) << c.body551;
        EXPECT_EQ(ged.find("LINEAGE-LINKED"), std::string::npos) << c.body551;
        EXPECT_EQ(ged.find("Dutch"), std::string::npos) << c.body551;
    }
    // The schema block appears only when an extension tag is used; a plain record must not bring
    // it in.
    EXPECT_EQ(To7("0 @I1@ INDI\n").find("SCHMA"), std::string::npos);
}

TEST(Gedcom7, PicturesBecomeMultimediaRecords) {
    const std::string ged =
        To7("0 @I1@ INDI\n1 OBJE\n2 FILE Fotos/oud huis.JPG\n3 FORM jpg\n2 TITL Jan\n"
            "1 OBJE\n2 FILE Fotos/b.bmp\n3 FORM bmp\n1 FAMC @F1@\n"
            "0 @I2@ INDI\n1 OBJE\n2 FILE Fotos/oud huis.JPG\n3 FORM jpg\n2 TITL Jan\n");
    // The pointers stand where the OBJE structures stood, ahead of FAMC, and are numbered in order
    // of first appearance.
    EXPECT_NE(ged.find("0 @I1@ INDI\n1 OBJE @O1@\n1 OBJE @O2@\n1 FAMC @F1@\n"), std::string::npos)
        << ged;
    EXPECT_NE(ged.find("0 @I2@ INDI\n1 OBJE @O1@\n"), std::string::npos) << ged;
    // The records follow the last person, just before the trailer. The blank in the path becomes
    // %20, and b.bmp, which had no title, gets no TITL.
    EXPECT_NE(ged.find("0 @O1@ OBJE\n1 FILE Fotos/oud%20huis.JPG\n2 FORM image/jpeg\n"
                       "3 MEDI PHOTO\n2 TITL Jan\n0 @O2@ OBJE\n1 FILE Fotos/b.bmp\n"
                       "2 FORM image/bmp\n3 MEDI PHOTO\n0 TRLR\n"),
              std::string::npos)
        << ged;
    // Three OBJE structures name two different pictures; the second person's repeat shares @O1@
    // instead of making a third record.
    EXPECT_EQ(ged.find("@O3@"), std::string::npos);
}

TEST(Gedcom7, MediaLookupGivesCaptionOrLeavesOut) {
    const std::string ged =
        To7("0 @I1@ INDI\n1 OBJE\n2 FILE a.jpg\n2 TITL Blz 1\n1 OBJE\n2 FILE weg.jpg\n",
            [](const std::string& file) {
                // The lookup receives the path as the FILE line has it. The second branch leaves
                // keep alone, so a picture is kept by default.
                exporting::Gedcom7Media m;
                if (file == "weg.jpg") {
                    m.keep = false;
                    m.leftOutNote = "Foto niet meegenomen: weg.jpg (onleesbaar)";
                } else {
                    m.file = "Fotos/" + file;
                    m.caption = "Oma\r\n@thuis";
                }
                return m;
            });
    // The note takes the place of the pointer to the picture left out, which gets no record.
    EXPECT_NE(ged.find("1 OBJE @O1@\n1 NOTE Foto niet meegenomen: weg.jpg (onleesbaar)\n"),
              std::string::npos)
        << ged;
    // The returned path replaces the old one, and the caption becomes a NOTE beside the existing
    // title. Its CR LF starts a CONT line, whose leading '@' is doubled like that of any other
    // payload.
    EXPECT_NE(ged.find("0 @O1@ OBJE\n1 FILE Fotos/a.jpg\n2 FORM image/jpeg\n3 MEDI PHOTO\n"
                       "2 TITL Blz 1\n1 NOTE Oma\n2 CONT @@thuis\n0 TRLR\n"),
              std::string::npos)
        << ged;
}

TEST(Gedcom7, FileReferences) {
    const struct {
        const char* path;
        const char* uri;
    } cases[] = {
        {"Fotos/korvel01.jpg", "Fotos/korvel01.jpg"},
        {"Fotos/oud huis.jpg", "Fotos/oud%20huis.jpg"},
        {"Fotos/caf\xC3\xA9#1%.jpg", "Fotos/caf%C3%A9%231%25.jpg"},
        {"/home/oma/Foto's/a.jpg", "file:///home/oma/Foto%27s/a.jpg"},
        {"extern/a~b_c-d.jpg", "extern/a~b_c-d.jpg"},
    };
    for (const auto& c : cases) EXPECT_EQ(exporting::Gedcom7FileReference(c.path), c.uri);
}

TEST(Gedcom7, MediaTypes) {
    // The extension decides, in either letter case. A dot in a folder name is no extension, so
    // map.d/x gets the general type, as do a name without a dot and an extension that is no
    // picture's.
    const struct {
        const char* file;
        const char* type;
    } cases[] = {
        {"a.jpg", "image/jpeg"},
        {"A.JPEG", "image/jpeg"},
        {"b.bmp", "image/bmp"},
        {"c.ico", "image/vnd.microsoft.icon"},
        {"d.emf", "image/emf"},
        {"e.WMF", "image/wmf"},
        {"f.png", "image/png"},
        {"g.gif", "image/gif"},
        {"h.tif", "image/tiff"},
        {"passwd", "application/octet-stream"},
        {"map.d/x", "application/octet-stream"},
        {"x.txt", "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(exporting::MediaType(c.file), c.type) << c.file;
}

}  // namespace
