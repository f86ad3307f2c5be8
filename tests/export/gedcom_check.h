// A small reader of the export's GEDCOM lines for the tests: records by cross-reference, and the
// check that every link points back.
#pragma once

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct GedcomLine {
    int level = 0;
    std::string xref, tag, value;
};

// Records by their cross-reference ("I12"), each with its lines (the record's line first).
inline std::map<std::string, std::vector<GedcomLine>> GedcomRecords(const std::string& text) {
    std::map<std::string, std::vector<GedcomLine>> records;
    std::istringstream in(text);
    std::vector<GedcomLine>* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        GedcomLine l;
        std::istringstream parts(line);
        parts >> l.level;
        std::string word;
        parts >> word;
        if (!word.empty() && word[0] == '@') {
            l.xref = word.substr(1, word.size() - 2);
            parts >> word;
        }
        l.tag = word;
        std::getline(parts, l.value);
        if (!l.value.empty() && l.value[0] == ' ') l.value.erase(0, 1);
        if (l.level == 0) current = l.xref.empty() ? nullptr : &records[l.xref];
        if (current != nullptr) current->push_back(l);
    }
    return records;
}

// The text of the record `xref` as written, its line included, up to the next record.
inline std::string GedcomRecordText(const std::string& text, const std::string& xref) {
    const std::size_t start = text.find("0 @" + xref + "@ ");
    if (start == std::string::npos) return "";
    const std::size_t end = text.find("\n0 ", start);
    return text.substr(start, end - start + 1);
}

// Every FAMC has the family's CHIL and every CHIL the child's FAMC; the same for FAMS and
// HUSB/WIFE; every pointer names a record. Returns the number of links checked.
inline int ExpectLinksPointBack(const std::string& text) {
    const auto records = GedcomRecords(text);
    std::set<std::pair<std::string, std::string>> famc, chil, fams, spouse;
    for (const auto& [xref, lines] : records) {
        for (const GedcomLine& l : lines) {
            if (l.level != 1 || l.value.size() < 3 || l.value[0] != '@') continue;
            const std::string to = l.value.substr(1, l.value.size() - 2);
            EXPECT_TRUE(records.count(to)) << xref << " " << l.tag << " " << l.value;
            if (l.tag == "FAMC") famc.insert({xref, to});
            if (l.tag == "FAMS") fams.insert({xref, to});
            if (l.tag == "CHIL") chil.insert({to, xref});
            if (l.tag == "HUSB" || l.tag == "WIFE") spouse.insert({to, xref});
        }
    }
    EXPECT_EQ(famc, chil);
    EXPECT_EQ(fams, spouse);
    return static_cast<int>(famc.size() + fams.size());
}
