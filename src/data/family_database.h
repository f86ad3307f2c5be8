// TDataModule1: the family's table set (persons twice, marriages, relations, tombstones, extra
// facts, photo pages), opened read-only and shared from the program's directory.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "dbf/tz_dbf.h"

namespace data {

class MoveMemo;

// Ends the program with `code` (1 to 7) because `file` is missing. In the program it closes the
// tables and exits; tests observe it. When it returns, the opening stops and fails.
using ExitHook = std::function<void(int code, const std::string& file)>;
// Shows a warning message box with an OK button.
using WarningHook = std::function<void(const std::string& text)>;

class TDataModule1 {
  public:
    // `programDir` is the program's directory (tables, "Fotos", settings live there).
    TDataModule1(const std::string& programDir, ExitHook exitHook, WarningHook warningHook);
    // Closes what is still open without reporting anything. Owners call SluitFamilieBestand
    // before, so that an error of the log-out is reported where the program can end.
    ~TDataModule1();
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    dbf::TTzDbf DBPersoon{"DBPersoon"};
    dbf::TTzDbf DBGezin{"DBGezin"};
    dbf::TTzDbf DBRelatie{"DBRelatie"};
    dbf::TTzDbf DBGrafTekst{"DBGrafTekst"};
    dbf::TTzDbf DBSubject{"DBSubject"};
    dbf::TTzDbf DBExtra{"DBExtra"};
    dbf::TTzDbf DbFoto{"DbFoto"};

    // Opens the seven datasets in order; true when all but the extra-facts table opened.
    bool OpenFamilieBestand(const std::string& prefix);
    void SluitFamilieBestand();
    // Puts DBSubject on person n (a search on its REFNO tag; the result is not used).
    void ZoekSubject(int16_t n);

    // The program's directory with exactly one '/' at its end ("" stays "").
    const std::string& Directory() const { return m_directory; }
    // Whether a picture file named in the tables exists: backslashes are folder separators,
    // a relative name is taken from the program's directory, and a name that does not exist as
    // written is looked up folder by folder without regard to letter case.
    bool PictureExists(const std::string& name) const;
    // The file a picture name from the tables names (same rules), or "" when there is none.
    std::string PicturePath(const std::string& name) const;

    // The memo of the move under way, or null (see MoveMemo).
    MoveMemo* Memo() const { return m_memo; }
    void SetMemo(MoveMemo* memo) { m_memo = memo; }

  private:
    std::string m_directory;
    ExitHook m_exit;
    WarningHook m_warning;
    MoveMemo* m_memo = nullptr;
};

// A table of the set that is not in the folder: the exit status its absence ends the program
// with, and its file name ("KORVELG.dbf").
struct MissingTable {
    int exitCode;
    std::string fileName;
};

// The first table of the set PREFIX in `directory` that is missing, in the order the opening
// takes them, or none when every table is there (whether it can be opened is not looked at).
std::optional<MissingTable> FirstMissingTable(const std::string& directory,
                                              const std::string& prefix);

// "dir" + "/" unless it is empty or ends in "/".
std::string VoegBackslashToe(const std::string& dir);

}  // namespace data
