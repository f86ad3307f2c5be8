// TExtra: the extra facts of one person (table E), in index order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data {

class TDataModule1;

// The members of TExtra as plain values: copied whole, so a member added is copied everywhere.
struct ExtraVelden {
    int16_t Refno = 0;
    std::string RefnoTekst = "0";
    int Aantal = 0;
    int Positie = 0;
    std::vector<std::string> WatLijst;
    std::string Wat;      // max 100
    std::string BDatum;   // max 10
    std::string BPlaats;  // max 30
    std::string Akte;     // max 10
    int NId = 0;
    std::string Div;
    bool Gelezen = true;

    bool operator==(const ExtraVelden&) const = default;
};

class TExtra : public ExtraVelden {
  public:
    TExtra(TDataModule1& dm, int16_t refno);

    // Empties every member but Refno and RefnoTekst.
    void Wis();
    // Reads the facts of person n; the first one fills the fact members. Errors (a table that
    // could not be opened) leave Gelezen false and keep what was read.
    void Lees(int16_t n);
    // Loads fact i (0-based) of the person; returns the smaller of i and Aantal.
    int Nr(int i);

  private:
    void LoadFact();
    TDataModule1& m_dm;
};

}  // namespace data
