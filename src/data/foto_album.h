// TFotoAlbum: the photo pages of one person (records of the photo table with the person's
// number), in the order of the table's REFNO tag.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace dbf {
class TTzDbf;
}

namespace photo {

class TFotoBlz {
  public:
    explicit TFotoBlz(dbf::TTzDbf& fotos) : m_fotos(fotos) {}
    // Loads the page from the photo table's current record when it belongs to person n.
    void SetRefno(int n);
    int Refno() const { return m_refno; }
    int Blz() const { return m_blz; }
    const std::vector<std::string>& Fotos() const { return m_fotos_lines; }
    const std::vector<std::string>& Teksten() const { return m_teksten; }
    int AantalFotos() const { return static_cast<int>(m_fotos_lines.size()); }
    const std::string& PasFoto() const { return m_pasFoto; }

  private:
    dbf::TTzDbf& m_fotos;
    int m_refno = 0;
    int m_blz = 0;
    std::vector<std::string> m_fotos_lines;
    std::vector<std::string> m_teksten;
    std::string m_pasFoto;
};

class TPaginas {
  public:
    explicit TPaginas(dbf::TTzDbf& fotos) : m_fotos(fotos) {}
    TFotoBlz& Add();
    // Adds a page loaded from the photo table's current record for person n.
    TFotoBlz& VoegToe(int n);
    void Clear() { m_pages.clear(); }
    int Count() const { return static_cast<int>(m_pages.size()); }
    TFotoBlz& operator[](int i) { return *m_pages[static_cast<std::size_t>(i)]; }
    const TFotoBlz& operator[](int i) const { return *m_pages[static_cast<std::size_t>(i)]; }

  private:
    dbf::TTzDbf& m_fotos;
    std::vector<std::unique_ptr<TFotoBlz>> m_pages;
};

class TFotoAlbum {
  public:
    // An album over the photo table `fotos`; with `refno` a first (uncounted) page is made.
    explicit TFotoAlbum(dbf::TTzDbf& fotos);
    TFotoAlbum(dbf::TTzDbf& fotos, int refno);

    const TPaginas& FotoBlz() const { return m_pages; }
    int Blz() const { return m_blz; }
    void SetBlz(int i);
    int Refno() const { return m_refno; }
    // Loads the album of person n.
    void SetRefno(int n);
    int AantalBlz() const { return m_aantal; }
    void Wis();

  private:
    dbf::TTzDbf& m_fotos;
    TPaginas m_pages;
    int m_blz = 0;
    int m_refno = 0;
    int m_aantal = 0;
};

}  // namespace photo
