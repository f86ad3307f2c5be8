#include "cli/dbf_commands.h"

#include <cstdio>
#include <iostream>

#include "cli/json_writer.h"
#include "dbf/engine_error.h"
#include "dbf/memo_file.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace cli {
namespace {

char Hex(int v) { return "0123456789ABCDEF"[v & 15]; }

// Opens the table read-only and shared in area 1, as the viewer opens its tables.
dbf::WorkArea* OpenTable(const std::string& path, bool oem, bool autoFix) {
    dbf::Select(1);
    dbf::SetOemSwitch(oem);
    dbf::SetAutoFixRecCountForNextOpen(autoFix);
    dbf::USE(path);
    dbf::SetAutoFixRecCountForNextOpen(false);
    if (dbf::LastErrorCode() != 0) return nullptr;
    return dbf::SelectedArea();
}

}  // namespace

int UsageError() {
    std::cerr << "usage: stamkijker-cli [--oem 850|437] COMMAND ARGS...\n"
                 "  dbf info TABLE\n"
                 "  dbf dump TABLE [--ansi] [--hide-deleted] [--auto-fix-count] [--limit N]\n";
    return 2;
}

int DbfInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) return UsageError();
    dbf::WorkArea* a = OpenTable(args[0], true, false);
    if (a == nullptr) return 1;
    const int32_t records = dbf::RecCount();
    std::string fields = "[";
    for (const dbf::FieldDescriptor& f : a->fields) {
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
    const uint8_t version = a->prolog[0];
    std::cout << JsonObject()
                     .Text("file", dbf::BaseName(a->fileName))
                     .Text("version", std::string("0x") + Hex(version >> 4) + Hex(version))
                     .Bool("memo", a->hasMemo)
                     .Number("header_length", a->headerLength)
                     .Number("record_length", a->recordLength)
                     .Number(
                         "header_records",
                         version == 0x02
                             ? static_cast<int32_t>(a->prolog[1] | (a->prolog[2] << 8))
                             : static_cast<int32_t>(static_cast<uint32_t>(a->prolog[4]) |
                                                    (static_cast<uint32_t>(a->prolog[5]) << 8) |
                                                    (static_cast<uint32_t>(a->prolog[6]) << 16) |
                                                    (static_cast<uint32_t>(a->prolog[7]) << 24)))
                     .Number("records", records)
                     .Bool("production_index", version != 0x02 && a->prolog[28] != 0)
                     .Text("last_update", a->lastUpdate)
                     .Raw("fields", fields)
                     .Str()
              << '\n';
    dbf::USE("");
    return 0;
}

int DbfDump(const std::vector<std::string>& args) {
    std::string table;
    bool ansi = false, hideDeleted = false, autoFix = false;
    long long limit = -1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--ansi") {
            ansi = true;
        } else if (a == "--hide-deleted") {
            hideDeleted = true;
        } else if (a == "--auto-fix-count") {
            autoFix = true;
        } else if (a == "--limit" && i + 1 < args.size()) {
            try {
                limit = std::stoll(args[++i]);
            } catch (const std::exception&) {
                return UsageError();
            }
            if (limit < 0) return UsageError();
        } else if (!a.empty() && a[0] != '-' && table.empty()) {
            table = a;
        } else {
            return UsageError();
        }
    }
    if (table.empty()) return UsageError();
    dbf::WorkArea* a = OpenTable(table, !ansi, autoFix);
    if (a == nullptr) return 1;
    if (hideDeleted) dbf::SetIgnoreDel(true);
    dbf::GoTop();
    std::string memoText;
    for (long long printed = 0; (limit < 0 || printed < limit) && !dbf::dEOF(); ++printed) {
        if (dbf::LastErrorCode() != 0) return 1;
        JsonObject row;
        row.Number("recno", a->currentRecord).Bool("deleted", a->recordBuffer[0] == '*');
        for (const dbf::FieldDescriptor& f : a->fields) {
            const std::string_view stored(a->recordBuffer.data() + f.offset, f.width);
            if (f.type == 'M') {
                dbf::ReadMemoText(
                    dbf::FieldValueInteger(*a, static_cast<int>(&f - &a->fields[0]) + 1), a->oem,
                    &memoText);
                row.Text(f.name, memoText);
            } else {
                row.Text(f.name, stored);
            }
        }
        std::cout << row.Str() << '\n';
        dbf::SKIP(1);
    }
    dbf::USE("");
    return dbf::LastErrorCode() == 0 ? 0 : 1;
}

}  // namespace cli
