#include "data/family_database.h"

#include <exception>
#include <initializer_list>
#include <iterator>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "dbf/engine_error.h"
#include "dbf/file_access.h"

namespace data {

std::string VoegBackslashToe(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}

namespace {

// The index list of a dataset: per tag "NAME,F,F,expression" (ascending, not unique) and an
// empty FOR condition.
std::vector<std::string> TagList(std::initializer_list<std::pair<const char*, const char*>> tags) {
    std::vector<std::string> lines;
    for (const auto& [name, expression] : tags) {
        lines.push_back(std::string(name) + ",F,F," + expression);
        lines.emplace_back();
    }
    return lines;
}

// The opening's order: the letter of each dataset's table and the exit status when it is missing.
struct TableSlot {
    char letter;
    int exitCode;
};
constexpr TableSlot kTableOrder[] = {{'P', 1}, {'G', 2}, {'R', 3}, {'T', 4},
                                     {'P', 5}, {'E', 6}, {'F', 7}};

// Whether the file cannot be found (the folder or the file itself), as the opening tells it.
bool IsMissing(const std::string& path) {
    int err = 0;
    return !dbf::CurrentFileSystem().OpenShared(path, &err) && (err == 2 || err == 3);
}

}  // namespace

std::optional<MissingTable> FirstMissingTable(const std::string& directory,
                                              const std::string& prefix) {
    const std::string dir = VoegBackslashToe(directory);
    for (const TableSlot& slot : kTableOrder) {
        const std::string file = prefix + slot.letter + ".dbf";
        if (IsMissing(dir + file)) return MissingTable{slot.exitCode, file};
    }
    return std::nullopt;
}

TDataModule1::TDataModule1(const std::string& programDir, ExitHook exitHook,
                           WarningHook warningHook)
    : m_directory(VoegBackslashToe(programDir)),
      m_exit(std::move(exitHook)),
      m_warning(std::move(warningHook)) {
    // The tags each dataset lists; with a list the production index is opened whatever the
    // table's header says. The relations table lists none: its header must mark its index.
    const auto persons = TagList(
        {{"REFNO", "REFNO"}, {"VOORNAAM", "VOORNAAM"}, {"NAAM", "NAAM"}, {"G_DATUM", "G_DATUM"}});
    DBPersoon.IndexList = persons;
    DBSubject.IndexList = persons;
    DBGezin.IndexList = TagList({{"MA", "MA"}, {"PA", "PA"}, {"REFNO", "REFNO"}});
    DBGrafTekst.IndexList = TagList({{"REFNO", "refno"}, {"KERKHOF", "kerkhof"}});
    DBExtra.IndexList = TagList({{"WAT", "WAT"}, {"REFNO", "REFNO"}, {"ID", "N_ID"}});
    DbFoto.IndexList = TagList({{"REFNO", "refno"}, {"BLZ", "Blz"}});
}

TDataModule1::~TDataModule1() {
    // Reports nothing: the owner closes with SluitFamilieBestand first, where an error of the
    // log-out is shown (and may end the program); here it would end it from a destructor.
    dbf::SilentErrors silent;
    try {
        SluitFamilieBestand();
    } catch (...) {
    }
}

bool TDataModule1::OpenFamilieBestand(const std::string& prefix) {
    dbf::TTzDbf* const datasets[] = {&DBPersoon, &DBGezin, &DBRelatie, &DBGrafTekst,
                                     &DBSubject, &DBExtra, &DbFoto};
    static_assert(sizeof(datasets) / sizeof(datasets[0]) == std::size(kTableOrder));
    for (std::size_t i = 0; i < std::size(datasets); ++i) {
        dbf::TTzDbf& ds = *datasets[i];
        ds.Close();
        const std::string name = m_directory + prefix + kTableOrder[i].letter + ".dbf";
        if (IsMissing(name)) {
            if (m_exit) m_exit(kTableOrder[i].exitCode, name);
            return false;
        }
        ds.TableLanguage = dbf::TTzTableLanguage::tlOem;
        ds.ReadOnly = true;
        ds.Exclusive = false;
        if (&ds == &DbFoto) {
            ds.SetHideDeletedRecs(true);
            ds.AutoFixRecCount = true;
        }
        try {
            ds.SetDbfFileName(name);
            ds.Open();
            ds.SetOrderToTag("Refno");
        } catch (const std::exception&) {
            if (&ds == &DBExtra) continue;
            if (&ds == &DbFoto && m_warning) {
                m_warning("Kan " + m_directory + prefix + "F.dbf niet openen");
            }
            return false;
        }
    }
    return true;
}

void TDataModule1::SluitFamilieBestand() {
    for (dbf::TTzDbf* ds :
         {&DBPersoon, &DBSubject, &DBGezin, &DBRelatie, &DBGrafTekst, &DBExtra, &DbFoto}) {
        ds->Close();
    }
}

void TDataModule1::ZoekSubject(int16_t n) {
    if (DBSubject.Active()) DBSubject.Find(std::to_string(n));
}

std::string TDataModule1::PicturePath(const std::string& name) const {
    if (name.empty()) return {};
    std::string path = name;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    if (path[0] != '/') path = m_directory + path;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? path : std::string();
    // Names were written where letter case does not matter: folder by folder without regard to
    // case.
    const std::string found = dbf::FindPathIgnoringCase(path);
    if (!found.empty() && ::stat(found.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return found;
    return {};
}

bool TDataModule1::PictureExists(const std::string& name) const {
    return !PicturePath(name).empty();
}

}  // namespace data
