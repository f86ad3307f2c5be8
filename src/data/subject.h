// TSubject: the current person with the current marriage, the spouse, the parents' marriage and
// the photo album, and the moves of the navigation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/foto_album.h"
#include "data/gezin.h"
#include "data/persoon.h"
#include "data/relatie.h"
#include "dbf/read_section.h"

namespace data {

class TDataModule1;

class TSubject {
  public:
    static constexpr uint16_t kGeenRelatie = 0x0020;
    static constexpr uint16_t kGeenHuwelijk = 0x0040;

    TSubject(TDataModule1& dm, int16_t refno = 0);

    void Lees(int16_t n);
    void First();
    void Last();
    void Next();
    void Prior();

    int16_t VaderNr() const;
    int16_t MoederNr() const;
    int16_t KindNr(int k);
    int16_t BroerZusNr(int k);

    void HuwFirst();
    void HuwNext();
    void HuwPrior();
    void HuwLast();
    int16_t Huwnr(int p);
    void HuwWissel();

    int16_t Refno = 0;
    uint16_t Status = 0x1000;
    std::string RefnoTekst = "0";
    std::unique_ptr<TPersoon> Persoon;
    std::unique_ptr<TPersoon> Partner;
    std::unique_ptr<TGezin> Huwelijk;
    std::unique_ptr<TRelatie> Relatie;
    std::unique_ptr<photo::TFotoAlbum> Album;

  private:
    // Reads the marriage at the list's current number and its spouse.
    void LaadHuwelijk(int16_t number);
    void LeesInSections(int16_t n);
    void StepRecordOrder(bool forward);
    // A move in the list of marriages, then the marriage there becomes current.
    void HuwMove(void (TPLyst::*move)());
    TDataModule1& m_dm;
};

// The read sections of every table a move touches, for the duration of one move: the inner
// searches then cost no semaphore access. End() closes them and reports the first failure; when
// the move ends by an exception they close without a word.
class ReadSections {
  public:
    // The tables, as bits: each section costs its semaphore file two locked reads and writes, so
    // a move opens sections only on the tables it reads.
    enum Table : unsigned {
        kPersonen = 1u << 0,
        kGezinnen = 1u << 1,
        kRelaties = 1u << 2,
        kGrafTeksten = 1u << 3,
        kSubjectCursor = 1u << 4,
        kExtra = 1u << 5,
        kFotos = 1u << 6,
        // A person with spouse, marriages and parents, as Lees reads it.
        kLees = kPersonen | kGezinnen | kRelaties | kGrafTeksten | kExtra | kFotos,
        // A marriage with husband and wife, as the marriage moves read it.
        kHuwelijk = kPersonen | kGezinnen | kGrafTeksten | kExtra,
    };
    // `subjectCursor`: also the second persons cursor (the record-order moves use it).
    explicit ReadSections(TDataModule1& dm, bool subjectCursor = true);
    ReadSections(TDataModule1& dm, unsigned tables);
    ReadSections(const ReadSections&) = delete;
    ReadSections& operator=(const ReadSections&) = delete;
    void End();

  private:
    std::array<dbf::ReadSection, 7> m_sections;
};

// Runs `move` inside the read sections of the tables (see ReadSections).
template <typename Move>
void InReadSections(TDataModule1& dm, bool subjectCursor, Move move) {
    ReadSections sections(dm, subjectCursor);
    move();
    sections.End();
}

template <typename Move>
void InReadSections(TDataModule1& dm, unsigned tables, Move move) {
    ReadSections sections(dm, tables);
    move();
    sections.End();
}

}  // namespace data
