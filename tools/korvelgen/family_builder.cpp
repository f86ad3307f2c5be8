/*
 * Writes a family's records as a set of dBASE tables, each with its production index and, except
 * for R, a memo file. For each table, WriteFamily turns the records into field texts in column
 * order and adds them to a TableOut. Memo texts are stored while a row is being built, because the
 * row holds their block numbers. Write comes last, since the index is built from the finished
 * table. The options leave out a table or columns, or damage chosen parts; links between records
 * are written as given, without a check.
 */
#include "korvelgen/family_builder.h"

#include <memory>
#include <string>

#include "korvelgen/dbf_writer.h"
#include "korvelgen/mdx_writer.h"
#include "korvelgen/persons_table.h"

namespace korvelgen {
namespace {

// Zero means no number here and leaves the field blank, as for a missing record of birth.
std::string Num(int v) { return v == 0 ? "" : std::to_string(v); }
// Zero is written as "0", so a reference number or link that is not set still has a digit in its
// field.
std::string NumZero(int v) { return std::to_string(v); }

// A table with its memo file and production index, written as PREFIX + letter.
class TableOut {
  public:
    // The memo writer is constructed even for a table without memos; m_hasMemo decides whether its
    // file is written.
    TableOut(std::vector<FieldSpec> fields, bool memo)
        : m_memo(MemoLayout::Dbase4, 512), m_hasMemo(memo) {
        TableSpec spec;
        // The version byte tells readers whether a memo file belongs to the table: 0x8B is dBASE
        // IV with memo, 0x03 a table without.
        spec.version = memo ? 0x8B : 0x03;
        spec.fields = std::move(fields);
        spec.productionIndex = true;
        m_table = std::make_unique<DbfWriter>(spec);
    }

    // The memo block of `text` as the record's text ("" for no text); a damaged memo points
    // far outside the memo file.
    std::string Memo(const std::string& text, bool damaged = false) {
        // Nothing is added to the memo file in this case, and the text is dropped. With blocks of
        // 512 bytes, block 99999 would start at byte 51,199,488.
        if (damaged) return "99999";
        if (text.empty()) return "";
        // Ansi turns the UTF-8 text into the Windows-1252 that Add expects, and Add then stores it
        // in the OEM code page.
        return std::to_string(m_memo.Add(Ansi(text)));
    }

    DbfWriter& Table() { return *m_table; }

    // Writes PREFIX + letter with its memo file and index, damaged as the options say.
    void Write(const std::string& prefix, char letter, const std::vector<TagSpec>& tags,
               const FamilyOptions& o) {
        const std::string base = prefix + letter;
        const bool damaged =
            (letter == 'E' && o.damageExtraTable) || (letter == 'F' && o.damagePhotoTable);
        // The damage below is done to this copy of the bytes. The index is built from m_table
        // itself, so it still describes the undamaged records.
        std::vector<uint8_t> bytes = m_table->Bytes();
        // Byte 0 is the version, so the table announces another format than the two this class
        // writes, while its records stay as they were.
        if (damaged) bytes[0] = 0x30;
        // Byte 28 of the header is the production index flag. Clearing it makes the table deny
        // having an index, although the .mdx file is still written beside it.
        if (o.noIndexFlagTables.find(letter) != std::string::npos) bytes[28] = 0;
        WriteFile(base + ".dbf", bytes);
        if (m_hasMemo) {
            std::vector<uint8_t> memo = m_memo.Bytes();
            // Shorter than the 24 header bytes the reader takes.
            if (o.shortMemoTables.find(letter) != std::string::npos) memo.resize(10);
            WriteFile(base + ".dbt", memo);
        }
        WriteFile(base + ".mdx", BuildMdx(*m_table, tags));
    }

  private:
    std::unique_ptr<DbfWriter> m_table;
    MemoWriter m_memo;
    bool m_hasMemo;
};

// Sets the column apart from the expression, so an index may spell its expression "refno" while
// the column is called REFNO.
TagSpec Tag(const std::string& name, const std::string& expression, const std::string& field) {
    TagSpec t = FieldTag(name, expression);
    t.field = field;
    return t;
}

bool Contains(const std::vector<int>& list, int v) {
    for (int x : list) {
        if (x == v) return true;
    }
    return false;
}

}  // namespace

void WriteFamily(const std::string& dir, const std::string& prefix, const Family& f,
                 const FamilyOptions& o) {
    const std::string base = dir + "/" + prefix;
    const bool optional = o.withOptionalColumns;

    // The option is compared as a whole, so it can leave out one table at a time; "PG" would leave
    // out none.
    if (o.omitTable != "P") {
        std::vector<FieldSpec> fields = PersonsFields();
        // The twelve columns kept must match the twelve values built for each person below; the
        // optional columns add five to both.
        if (!optional) fields.resize(12);  // up to OVERL_AKTE
        TableOut p(fields, true);
        for (const PersonRecord& r : f.persons) {
            std::vector<std::string> v = {NumZero(r.refno),
                                          Ansi(r.voornaam),
                                          Ansi(r.vv),
                                          Ansi(r.naam),
                                          r.mv,
                                          Ansi(r.gDatum),
                                          Ansi(r.gPlaats),
                                          Ansi(r.sDatum),
                                          Ansi(r.sPlaats),
                                          p.Memo(r.div, Contains(o.damagedPersonMemos, r.refno)),
                                          Num(r.gebAkte),
                                          Num(r.overlAkte)};
            if (optional) {
                // These must follow the order of the optional columns. dMemo goes into the row as
                // text and takes no memo block, unlike div.
                for (const std::string* s : {&r.doku, &r.foto, &r.dDatum, &r.dPlaats, &r.dMemo}) {
                    v.push_back(Ansi(*s));
                }
            }
            // Deleted records are written too, with their deletion flag set, so they keep their
            // place in the table.
            p.Table().AddRecord(v, r.deleted);
        }
        p.Write(base, 'P', PersonsTags(), o);
    }

    if (o.omitTable != "G") {
        std::vector<FieldSpec> fields = {
            {"REFNO", 'N', 4, 0},     {"PA", 'N', 4, 0},        {"MA", 'N', 4, 0},
            {"H_DATUM", 'C', 10, 0},  {"H_PLAATS", 'C', 20, 0}, {"HUW_AKTE", 'N', 4, 0},
            {"ONBONDEN", 'C', 25, 0}, {"KINDEREN", 'C', 70, 0}, {"DIV", 'M', 10, 0}};
        if (optional) {
            fields.push_back({"O_DATUM", 'C', 10, 0});
            fields.push_back({"O_PLAATS", 'C', 20, 0});
            fields.push_back({"O_MEMO", 'C', 50, 0});
        }
        TableOut g(fields, true);
        for (const MarriageRecord& r : f.marriages) {
            // The list of children is passed on without Ansi, unlike the other texts, so it has to
            // be in the table's own encoding already.
            std::vector<std::string> v = {NumZero(r.refno),
                                          NumZero(r.pa),
                                          NumZero(r.ma),
                                          Ansi(r.hDatum),
                                          Ansi(r.hPlaats),
                                          Num(r.huwAkte),
                                          Ansi(r.ontbonden),
                                          r.kinderen,
                                          g.Memo(r.div, Contains(o.damagedMarriageMemos, r.refno))};
            // The same condition added the three columns above; values and columns have to stay in
            // the same order.
            if (optional) {
                v.push_back(Ansi(r.oDatum));
                v.push_back(Ansi(r.oPlaats));
                v.push_back(Ansi(r.oMemo));
            }
            g.Table().AddRecord(v, r.deleted);
        }
        g.Write(base, 'G', {FieldTag("MA", "MA"), FieldTag("PA", "PA"), FieldTag("REFNO", "REFNO")},
                o);
    }

    if (o.omitTable != "R") {
        // The only table without memos: it gets version 0x03 and no .dbt file.
        TableOut r({{"REFNO", 'N', 4, 0}, {"OUDERS", 'N', 4, 0}, {"GEZIN", 'N', 4, 0}}, false);
        for (const RelationRecord& rec : f.relations) {
            r.Table().AddRecord({NumZero(rec.refno), NumZero(rec.ouders), NumZero(rec.gezin)},
                                rec.deleted);
        }
        r.Write(base, 'R', {FieldTag("REFNO", "REFNO")}, o);
    }

    if (o.omitTable != "T") {
        std::vector<FieldSpec> fields = {
            {"REFNO", 'N', 4, 0}, {"TEKST", 'M', 10, 0}, {"KERKHOF", 'C', 40, 0}};
        if (o.withTombstoneDate) fields.push_back({"DATUM", 'C', 10, 0});
        TableOut t(fields, true);
        for (const TombstoneRecord& rec : f.tombstones) {
            std::vector<std::string> v = {NumZero(rec.refno), t.Memo(rec.tekst), Ansi(rec.kerkhof)};
            // Depends on the same option as the DATUM column, so a row never has more values than
            // the table has columns.
            if (o.withTombstoneDate) v.push_back(Ansi(rec.datum));
            t.Table().AddRecord(v, rec.deleted);
        }
        t.Write(base, 'T', {Tag("REFNO", "refno", "REFNO"), Tag("KERKHOF", "kerkhof", "KERKHOF")},
                o);
    }

    if (o.omitTable != "E") {
        TableOut e({{"REFNO", 'N', 4, 0},
                    {"N_ID", 'N', 4, 0},
                    {"WAT", 'C', 100, 0},
                    {"B_DATUM", 'C', 10, 0},
                    {"B_PLAATS", 'C', 30, 0},
                    {"AKTE", 'C', 20, 0},
                    {"DIV", 'M', 10, 0}},
                   true);
        for (const ExtraRecord& rec : f.extras) {
            e.Table().AddRecord(
                {NumZero(rec.refno), NumZero(rec.nId), Ansi(rec.wat), Ansi(rec.bDatum),
                 Ansi(rec.bPlaats), Ansi(rec.akte), e.Memo(rec.div)},
                rec.deleted);
        }
        // The last tag is named ID although its column is N_ID, hence Tag instead of FieldTag.
        e.Write(base, 'E',
                {FieldTag("WAT", "WAT"), FieldTag("REFNO", "REFNO"), Tag("ID", "N_ID", "N_ID")}, o);
    }

    if (o.omitTable != "F") {
        TableOut ft({{"REFNO", 'N', 4, 0},
                     {"BLZ", 'N', 4, 0},
                     {"ALBUM", 'M', 10, 0},
                     {"FOTO", 'M', 10, 0},
                     {"TEKST", 'M', 10, 0}},
                    true);
        for (const PhotoPage& rec : f.photos) {
            // A page can take three memo blocks. The braces make the calls run from left to right,
            // so album, photos and texts get their blocks in that order.
            ft.Table().AddRecord({NumZero(rec.refno), NumZero(rec.blz), ft.Memo(rec.album),
                                  ft.Memo(rec.fotos), ft.Memo(rec.teksten)},
                                 rec.deleted);
        }
        ft.Write(base, 'F', {Tag("REFNO", "refno", "REFNO"), Tag("BLZ", "Blz", "BLZ")}, o);
    }
}

}  // namespace korvelgen
