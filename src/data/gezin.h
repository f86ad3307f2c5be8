// TGezin: one marriage (table G) with husband, wife and children.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/number_list.h"
#include "data/persoon.h"

namespace data {

class MoveMemo;
class TDataModule1;

// The members of TGezin but husband and wife, as plain values: copied whole, so a member added is
// copied everywhere.
struct GezinVelden {
    static constexpr uint16_t kMemoCorrupt = 0x0004;
    static constexpr uint16_t kLeesFout = 0x2000;
    static constexpr uint16_t kNooitGelezen = 0x1000;

    int16_t Refno = 0;
    uint16_t Status = kNooitGelezen;
    std::string RefnoTekst = "0";
    std::string HDatum, HPlaats, HuwAkte, Ontbonden;
    TPLyst Kinderen;
    std::string Div;
    std::string ODatum, OPlaats, OMemo;

    bool operator==(const GezinVelden&) const = default;
};

class TGezin : public GezinVelden {
  public:
    // A marriage as the move memo keeps it: the record with husband and wife.
    struct Waarden {
        GezinVelden Velden;
        TPersoon::Waarden Pa;
        TPersoon::Waarden Ma;

        bool operator==(const Waarden&) const = default;
    };

    TGezin(TDataModule1& dm, int16_t refno = 0);

    void Wis();
    // Reads marriage n with husband, wife and children; n absent: empty. Errors inside empty
    // the marriage and set 0x2000.
    void Lees(int16_t n);
    std::string InfoTekst() const;
    // The first names of the children found in the persons table, each followed by " , ".
    std::string KinderNamen();
    // Every member's value, husband and wife included.
    Waarden Kopie() const;
    // Takes every member's value from `w`; the data module stays this one's.
    void Neem(const Waarden& w);

    std::unique_ptr<TPersoon> Pa;
    std::unique_ptr<TPersoon> Ma;

  private:
    template <typename Reader>
    friend void LeesViaMemo(MoveMemo* memo, Reader& reader, int16_t n);
    void LeesUitTabellen(int16_t n);
    // Whether the last read gave marriage n whole, so that the move may keep it.
    bool Bewaarbaar(int16_t n) const { return Refno == n && (Status & kLeesFout) == 0; }
    TDataModule1& m_dm;
};

// The pieces of a KINDEREN text that are whole numbers, as written, in order.
std::vector<std::string> KinderenUitTekst(const std::string& text);

}  // namespace data
