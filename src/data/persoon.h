// TPersoon: one person (table P) with its tombstone (table T) and extra facts (table E).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/extra.h"

namespace data {

class TDataModule1;

class TPersoon {
  public:
    // Status bits
    static constexpr uint16_t kGelezen = 0x0001;
    static constexpr uint16_t kMemoCorrupt = 0x0002;
    static constexpr uint16_t kGrafMemoCorrupt = 0x0008;
    static constexpr uint16_t kGeenGrafsteen = 0x0010;
    static constexpr uint16_t kLeeg = 0x0100;
    static constexpr uint16_t kNooitGelezen = 0x1000;

    TPersoon(TDataModule1& dm, int16_t refno = 0);

    void Wis();
    // Reads person n with tombstone, documents, extra facts and prefix; n absent: empty.
    // An error in a mandatory column goes to the caller.
    void Lees(int16_t n);
    std::string InfoTekst() const;
    // Takes every member of `other` (the extra facts included); the data module stays this one's.
    void CopyFrom(const TPersoon& other);

    int16_t Refno = 0;
    uint16_t Status = kNooitGelezen;
    std::string RefnoTekst = "0";
    std::string Voornaam, Naam, MV, GDatum, GPlaats,
        GebAkte = "0", SDatum, SPlaats, OverlAkte = "0", Div, Kerkhof, GrafDatum, GrafTekst, Doku,
        Foto;
    bool DokuVelden = false;
    std::string VV = " ";
    std::string DDatum, DPlaats, DMemo;
    std::unique_ptr<TExtra> Extra;

  private:
    // The reading itself: person, tombstone, documents, extra facts, prefix.
    void LeesUitTabellen(int16_t n);
    TDataModule1& m_dm;
};

}  // namespace data
