// TGezin: one marriage (table G) with husband, wife and children.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/number_list.h"
#include "data/persoon.h"

namespace data {

class TDataModule1;

class TGezin {
  public:
    static constexpr uint16_t kMemoCorrupt = 0x0004;
    static constexpr uint16_t kLeesFout = 0x2000;
    static constexpr uint16_t kNooitGelezen = 0x1000;

    TGezin(TDataModule1& dm, int16_t refno = 0);

    void Wis();
    // Reads marriage n with husband, wife and children; n absent: empty. Errors inside empty
    // the marriage and set 0x2000.
    void Lees(int16_t n);
    std::string InfoTekst() const;
    // The first names of the children found in the persons table, each followed by " , ".
    std::string KinderNamen();
    void CopyFrom(const TGezin& other);

    int16_t Refno = 0;
    uint16_t Status = kNooitGelezen;
    std::string RefnoTekst = "0";
    std::unique_ptr<TPersoon> Pa;
    std::unique_ptr<TPersoon> Ma;
    std::string HDatum, HPlaats, HuwAkte, Ontbonden;
    TPLyst Kinderen;
    std::string Div;
    std::string ODatum, OPlaats, OMemo;

  private:
    void LeesUitTabellen(int16_t n);
    TDataModule1& m_dm;
};

// The pieces of a KINDEREN text that are whole numbers, as written, in order.
std::vector<std::string> KinderenUitTekst(const std::string& text);

}  // namespace data
