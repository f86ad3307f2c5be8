// TRelatie: the relation records of one person (table R): the parents' marriage and the
// person's own marriages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/gezin.h"
#include "data/number_list.h"

namespace data {

class TDataModule1;

class TRelatie {
  public:
    static constexpr uint16_t kNietGevonden = 0x0020;

    explicit TRelatie(TDataModule1& dm);

    // Reads the relation records of person n: parents' marriage, first marriage, the list of
    // marriages.
    void Lees(int16_t n);
    // The same when the relations table already stands on person n's first record (after a
    // successful search for n); saves the second search.
    void LeesHier();
    // Marriage at position p becomes Gezin; returns its number (0 without a person).
    int16_t LeesHuwelijk(int p);

    int16_t Refno = 0;
    uint16_t Status = 0x1000;
    std::string RefnoTekst = "0";
    std::unique_ptr<TGezin> Ouders;
    std::unique_ptr<TGezin> Gezin;
    TPLyst Huwelijken;

  private:
    TDataModule1& m_dm;
};

}  // namespace data
