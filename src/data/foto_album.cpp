/*
 * Loads a person's photo pages by walking the index run of that person's number; each page copies
 * its fields and memos from the table's current record. So the table must stand on the right
 * record when a page is loaded, and a loaded page does not follow the table afterwards.
 */
#include "data/foto_album.h"

#include <exception>

#include "data/text_lines.h"
#include "dbf/engine_error.h"
#include "dbf/read_section.h"
#include "dbf/tz_dbf.h"

namespace photo {

// Zero, or a current record of another person, leaves the page as it was.
void TFotoBlz::SetRefno(int n) {
    if (n == 0) return;
    if (m_fotos.FieldByName("REFNO").AsInteger() != n) return;
    m_blz = m_fotos.FieldByName("BLZ").AsInteger();
    // A memo that cannot be read leaves its list empty.
    auto memo = [this](const char* name) {
        try {
            return m_fotos.FieldByName(name).AsString();
        } catch (const std::exception&) {
            return std::string();
        }
    };
    m_fotos_lines = TextLines(memo("FOTO"));
    m_teksten = TextLines(memo("TEKST"));
    m_pasFoto = memo("ALBUM");
    m_refno = n;
}

TFotoBlz& TPaginas::Add() {
    m_pages.push_back(std::make_unique<TFotoBlz>(m_fotos));
    return *m_pages.back();
}

TFotoBlz& TPaginas::VoegToe(int n) {
    TFotoBlz& page = Add();
    page.SetRefno(n);
    return page;
}

TFotoAlbum::TFotoAlbum(dbf::TTzDbf& fotos) : m_fotos(fotos), m_pages(fotos) {}

TFotoAlbum::TFotoAlbum(dbf::TTzDbf& fotos, int refno) : m_fotos(fotos), m_pages(fotos) {
    m_pages.Add().SetRefno(refno);
}

void TFotoAlbum::SetBlz(int i) {
    m_blz = i;
    // The upper limit comes first: an empty album gives -1 here, which the next test raises to 0.
    if (m_blz > m_aantal - 1) m_blz = m_aantal - 1;
    if (m_blz < 0) m_blz = 0;
}

void TFotoAlbum::Wis() {
    m_pages.Clear();
    m_aantal = 0;
    m_refno = 0;
}

void TFotoAlbum::SetRefno(int n) {
    Wis();
    m_refno = n;
    if (!m_fotos.Active()) return;
    // One read section of the photo index for the whole album.
    dbf::ReadSection section;
    dbf::Report(m_fotos.OpenReadSection(section));
    if (m_fotos.FindExact(std::to_string(n))) {
        while (!m_fotos.Eof() && m_fotos.FieldByName("REFNO").AsInteger() == n) {
            // Reads the current record, so it must run before Next.
            m_pages.VoegToe(n);
            ++m_aantal;
            m_fotos.Next();
        }
    }
    dbf::Report(section.End());
}

}  // namespace photo
