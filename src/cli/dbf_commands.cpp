/*
 * Prints the structure, records, search results and index tags of table files for the command
 * line. DbfInfo, DbfDump and DbfFind check their arguments, open the table through OpenTable and
 * then work on the selected area, which the dbf functions share as common state. That makes the
 * order matter: open the table, select the tag, set the deleted switch, begin the read section,
 * and only then move or search. MdxTags needs no table, just the index. The exit status is 0 for
 * success, 1 for a table or index that failed and 2 for wrong arguments.
 */
#include "cli/dbf_commands.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

#include "cli/json_writer.h"
#include "cli/output.h"
#include "dbf/ansi_text.h"
#include "dbf/engine_error.h"
#include "dbf/file_names.h"
#include "dbf/index_commands.h"
#include "dbf/memo_commands.h"
#include "dbf/read_section.h"
#include "dbf/work_areas.h"

namespace cli {
namespace {

// Only the low four bits count, so a whole byte may be passed: for 0x83, Hex(0x83 >> 4) gives '8'
// and Hex(0x83) gives '3'.
char Hex(int v) { return "0123456789ABCDEF"[v & 15]; }

// Opens the table read-only and shared in area 1, as the viewer opens its tables.
dbf::WorkArea* OpenTable(const std::string& path, bool oem, bool autoFix) {
    // The area is selected first, because USE opens the table in whichever area is current.
    dbf::Select(1);
    dbf::SetOemSwitch(oem);
    dbf::SetAutoFixRecCountForNextOpen(autoFix);
    dbf::USE(path);
    // The switch is put back before the error test, so that a failed open doesn't leave it on for
    // the next table either.
    dbf::SetAutoFixRecCountForNextOpen(false);
    // A failed open shows in the error code; callers get null and end with status 1.
    if (dbf::LastErrorCode() != 0) return nullptr;
    return dbf::SelectedArea();
}

// Opens the table's production index, as the dataset does, and selects tag `tag`.
bool OpenOrder(dbf::WorkArea* a, const std::string& tag) {
    // The index is expected beside the table under the same name: PERSONS.DBF goes with
    // PERSONS.MDX.
    if (!dbf::SetIndexTo(dbf::WithoutExtension(a->FileName()) + ".MDX")) return false;
    // A tag that can't be selected and an error left by the engine both count as failure.
    return dbf::SetOrderToTag(tag) && dbf::LastErrorCode() == 0;
}

}  // namespace

// Writes to the error stream, so that standard output holds nothing but data, and returns 2 so
// that a command can end with `return UsageError()`.
int UsageError() {
    std::cerr
        << "usage: stamkijker-cli [--oem 850|437] COMMAND ARGS...\n"
           "  dbf info TABLE\n"
           "  dbf dump TABLE [--ansi] [--hide-deleted] [--tag NAME] [--auto-fix-count] "
           "[--limit N]\n"
           "  dbf find TABLE --tag NAME [--exact] [--hide-deleted] (KEY... | --keys-from "
           "FILE)\n"
           "  mdx tags INDEX\n"
           "  person DIR N [--prefix P]\n"
           "  marriage DIR N [--prefix P]\n"
           "  subject DIR [N] [STEP...] [--prefix P]\n"
           "  album DIR N [--prefix P]\n"
           "  find DIR TEXT [--prefix P]\n"
           "  kinship DIR A B [--prefix P]\n"
           "  jpeg-comment get FILE\n"
           "  jpeg-comment set FILE TEXT\n"
           "  transition STYLE PROGRESS FROM TO --size WxH --out FILE.png\n"
           "  sheet DIR N --out FILE.png|FILE.jpg|FILE.bmp [--width W] [--option NAME=0|1]... "
           "[--boxes] [--prefix P]\n"
           "  sheet DIR N --print --out FILE.pdf [--option NAME=0|1]... [--prefix P]\n"
           "  gedcom DIR --out FILE.ged|FILE.gdz [--gedcom 5.5.1|7.0] [--levenden "
           "volledig|naam|weglaten] "
           "[--prefix P]\n"
           "  report kwartierstaat|stamreeks|genealogie|parenteel DIR N [--generaties G] "
           "--out FILE.pdf|FILE.txt [--prefix P]\n"
           "  site DIR --out FOLDER [--levenden volledig|naam|weglaten] [--startpersoon N] "
           "[--fotos 0|1] [--prefix P]\n"
           "  --version\n";
    return 2;
}

int DbfInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) return UsageError();
    dbf::WorkArea* a = OpenTable(args[0], true, false);
    if (a == nullptr) return 1;
    const int32_t records = dbf::RecCount();
    // The array is put together by hand and goes into the object unquoted through Raw. A length
    // above 1 means that a field already follows the bracket, so a comma is due.
    std::string fields = "[";
    for (const dbf::FieldDescriptor& f : a->Fields()) {
        if (fields.size() > 1) fields += ',';
        fields += JsonObject()
                      .Text("name", f.name)
                      .Text("type", std::string(1, f.type))
                      .Number("width", f.width)
                      .Number("decimals", f.decimals)
                      .Number("offset", f.offset)
                      .Str();
    }
    fields += ']';
    const uint8_t version = a->Version();
    // "header_records" is the count noted in the header and "records" is what RecCount gives; both
    // are printed so that they can be compared.
    Print(JsonObject()
              .Text("file", dbf::BaseName(a->FileName()))
              .Text("version", std::string("0x") + Hex(version >> 4) + Hex(version))
              .Bool("memo", a->HasMemo())
              .Number("header_length", a->HeaderLength())
              .Number("record_length", a->RecordLength())
              .Number("header_records", a->HeaderRecordCount())
              .Number("records", records)
              .Bool("production_index", a->HasProductionIndexFlag())
              .Text("last_update", a->LastUpdate())
              .Raw("fields", fields)
              .Str() +
          "\n");
    dbf::USE("");
    return 0;
}

// A line longer than this (a large memo) is written out while it is made.
constexpr std::size_t kLineFlush = 1 << 16;

int DbfDump(const std::vector<std::string>& args) {
    std::string table, tag;
    bool ansi = false, hideDeleted = false, autoFix = false;
    // -1 stands for no limit; a limit of 0 prints no records.
    long long limit = -1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--ansi") {
            ansi = true;
        } else if (a == "--hide-deleted") {
            hideDeleted = true;
        } else if (a == "--auto-fix-count") {
            autoFix = true;
        } else if (a == "--tag" && i + 1 < args.size()) {
            tag = args[++i];
        } else if (a == "--limit" && i + 1 < args.size()) {
            try {
                // Text that isn't a number and a number too large both make stoll throw, and both
                // end as a usage error.
                limit = std::stoll(args[++i]);
            } catch (const std::exception&) {
                return UsageError();
            }
            // A negative limit is refused, which keeps -1 free for "no limit".
            if (limit < 0) return UsageError();
        } else if (!a.empty() && a[0] != '-' && table.empty()) {
            table = a;
        } else {
            // Reached by an unknown option, a second table name, and an option such as "--tag"
            // that stands last without its value.
            return UsageError();
        }
    }
    if (table.empty()) return UsageError();
    // "--ansi" turns the OEM switch off for this table; otherwise it is on.
    dbf::WorkArea* a = OpenTable(table, !ansi, autoFix);
    if (a == nullptr) return 1;
    // Without a tag no index is opened and the walk follows no index order.
    if (!tag.empty() && !OpenOrder(a, tag)) return 1;
    // Set before GoTop, so that it already holds for the first record.
    if (hideDeleted) dbf::SetIgnoreDel(true);
    // One read section for the whole walk: the index is read under one reader count.
    dbf::ReadSection section;
    dbf::Report(section.Begin(*a));
    dbf::GoTop();
    // Each line is written straight into one buffer, as JsonObject would write it: the keys
    // once for the whole walk.
    std::vector<std::string> keys;
    for (const dbf::FieldDescriptor& f : a->Fields()) {
        // The comma can stand in front of each key, because "recno" and "deleted" come before the
        // fields on every line.
        std::string key = ",";
        AppendJsonString(key, f.name);
        keys.push_back(key + ":");
    }
    std::string line;
    for (long long printed = 0; (limit < 0 || printed < limit) && !dbf::dEOF(); ++printed) {
        // Asked between records, when no JSON line is half written.
        CheckTermination();
        // Catches an error left by GoTop or by the previous round's memo or SKIP, before another
        // line is begun.
        if (dbf::LastErrorCode() != 0) return 1;
        line.assign("{\"recno\":");
        char number[24];
        // to_chars writes no closing zero, so the digits run from `number` to `end`. 24 characters
        // hold any 64-bit number, which is why the error value is ignored.
        const auto [end, ec] = std::to_chars(number, number + sizeof number, a->CurrentRecord());
        (void)ec;
        line.append(number, end);
        // The first byte of a dBASE record is its deletion mark, '*' when deleted.
        line.append(a->Record()[0] == '*' ? ",\"deleted\":true" : ",\"deleted\":false");
        // Fields are numbered from 1 here, as the memo call expects, so the two vectors are read
        // at i - 1.
        for (int i = 1; i <= a->FieldCount(); ++i) {
            const dbf::FieldDescriptor& f = a->Fields()[i - 1];
            line.append(keys[static_cast<std::size_t>(i - 1)]);
            if (f.type == 'M') {
                // The memo whole, as the table holds it, written out piece by piece.
                line += '"';
                // Once the line reaches 65536 bytes it is printed and emptied, so a large memo
                // never stands in memory as one whole line. The quotes are added outside the
                // pieces, so the output remains one JSON string however often it is flushed.
                dbf::ReadMemoFieldInPieces(i, [&line](std::string_view piece) {
                    AppendJsonCharacters(line, piece);
                    if (line.size() >= kLineFlush) {
                        Print(line);
                        line.clear();
                    }
                });
                line += '"';
            } else {
                // The field is cut from the record at its fixed width, without a copy and with its
                // padding spaces kept.
                AppendJsonString(line, std::string_view(a->Record().data() + f.offset, f.width));
            }
        }
        line.append("}\n");
        Print(line);
        dbf::SKIP(1);
    }
    // The section was begun on this area, so it ends before the table is closed.
    dbf::Report(section.End());
    dbf::USE("");
    // The last SKIP and the closing calls come after the loop's own test, so the error code is
    // asked once more.
    return dbf::LastErrorCode() == 0 ? 0 : 1;
}

}  // namespace cli

namespace cli {

int DbfFind(const std::vector<std::string>& args) {
    std::string table, tag, keysFrom;
    bool exact = false, hideDeleted = false;
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--tag" && i + 1 < args.size()) {
            tag = args[++i];
        } else if (a == "--keys-from" && i + 1 < args.size()) {
            keysFrom = args[++i];
        } else if (a == "--exact") {
            exact = true;
        } else if (a == "--hide-deleted") {
            hideDeleted = true;
        } else if (table.empty() && (a.empty() || a[0] != '-')) {
            table = a;
        } else {
            // Whatever is no known option counts as a key once the table is named, so a key may
            // begin with a dash, such as "-12". DbfDump refuses such an argument.
            keys.push_back(a);
        }
    }
    // The last comparison is true when neither source of keys is given and also when both are:
    // exactly one is required.
    if (table.empty() || tag.empty() || (keys.empty() == keysFrom.empty())) return UsageError();
    if (!keysFrom.empty()) {
        // A folder opens as a stream that reads nothing: only a readable file gives keys.
        struct stat st {};
        std::ifstream in;
        // stat follows a link to its target, so a link to a regular file is accepted, while
        // folders and pipes are left unopened.
        if (::stat(keysFrom.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            in.open(keysFrom, std::ios::binary);
        }
        // One message covers a missing file, something that isn't a regular file and a file that
        // may not be read.
        if (!in.is_open()) throw std::runtime_error("Kan " + keysFrom + " niet lezen");
        for (std::string line; std::getline(in, line);) {
            // The file is read in binary, so a line ending in CR LF still has its CR here. An
            // empty line stays in the list as an empty key.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            keys.push_back(line);
        }
        // getline stops in the same way at the end of the file and at a read error; bad() tells
        // them apart, so that a half-read list isn't searched.
        if (in.bad()) throw std::runtime_error("Kan " + keysFrom + " niet lezen");
    }
    dbf::WorkArea* a = OpenTable(table, true, false);
    if (a == nullptr || !OpenOrder(a, tag)) return 1;
    if (hideDeleted) dbf::SetIgnoreDel(true);
    dbf::ReadSection section;  // one read section for the whole batch
    dbf::Report(section.Begin(*a));
    for (const std::string& key : keys) {
        CheckTermination();
        // Keys arrive as UTF-8 and are turned into ANSI for the search; the answer carries the
        // converted key.
        const std::string ansiKey = dbf::Utf8ToAnsi(key);
        const bool found = exact ? dbf::FindExact(ansiKey) : dbf::Find(ansiKey);
        // A key that isn't found gets its line too, with "found" false and the position where the
        // search ended.
        Print(JsonObject()
                  .Text("key", ansiKey)
                  .Bool("found", found)
                  .Number("recno", a->CurrentRecord())
                  .Bool("eof", dbf::dEOF())
                  .Str() +
              "\n");
    }
    dbf::Report(section.End());
    dbf::USE("");
    // Keys that weren't found don't change the status; the "found" values tell.
    return 0;
}

int MdxTags(const std::vector<std::string>& args) {
    if (args.size() != 1) return UsageError();
    std::vector<std::string> list;
    // The tags are read from the index file itself, without opening a table.
    if (!dbf::ReadTagList(list, args[0])) return 1;
    // Plain lines instead of JSON, so the text is converted to UTF-8 here.
    for (const std::string& line : list) Print(dbf::AnsiToUtf8(line) + "\n");
    return 0;
}

}  // namespace cli
