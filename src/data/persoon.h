// TPersoon: one person (table P) with its tombstone (table T) and extra facts (table E).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/extra.h"

namespace data {

class MoveMemo;
class TDataModule1;

// The members of TPersoon as plain values: copied whole, so a member added is copied everywhere.
struct PersoonVelden {
    // Status bits
    static constexpr uint16_t kGelezen = 0x0001;
    static constexpr uint16_t kMemoCorrupt = 0x0002;
    static constexpr uint16_t kGrafMemoCorrupt = 0x0008;
    static constexpr uint16_t kGeenGrafsteen = 0x0010;
    static constexpr uint16_t kLeeg = 0x0100;
    static constexpr uint16_t kNooitGelezen = 0x1000;

    int16_t Refno = 0;
    uint16_t Status = kNooitGelezen;
    std::string RefnoTekst = "0";
    std::string Voornaam, Naam, MV, GDatum, GPlaats,
        GebAkte = "0", SDatum, SPlaats, OverlAkte = "0", Div, Kerkhof, GrafDatum, GrafTekst, Doku,
        Foto;
    bool DokuVelden = false;
    std::string VV = " ";
    std::string DDatum, DPlaats, DMemo;

    bool operator==(const PersoonVelden&) const = default;
};

class TPersoon : public PersoonVelden {
  public:
    // A person as the move memo keeps it: the record with its extra facts.
    struct Waarden {
        PersoonVelden Velden;
        ExtraVelden Extra;

        bool operator==(const Waarden&) const = default;
    };

    TPersoon(TDataModule1& dm, int16_t refno = 0);

    // Empties the data members; Refno, RefnoTekst, Status and Extra stay.
    void Wis();
    // Reads person n with tombstone, documents, extra facts and prefix; n absent: empty.
    // An error in a mandatory column goes to the caller.
    void Lees(int16_t n);
    std::string InfoTekst() const;
    // Every member's value, the extra facts included.
    Waarden Kopie() const;
    // Takes every member's value from `w`; the data module stays this one's.
    void Neem(const Waarden& w);

    std::unique_ptr<TExtra> Extra;

  private:
    template <typename Reader>
    friend void LeesViaMemo(MoveMemo* memo, Reader& reader, int16_t n);
    // The reading itself: person, tombstone, documents, extra facts, prefix.
    void LeesUitTabellen(int16_t n);
    // Whether the last read gave person n, so that the move may keep it.
    bool Bewaarbaar(int16_t n) const { return Refno == n; }
    TDataModule1& m_dm;
};

}  // namespace data
