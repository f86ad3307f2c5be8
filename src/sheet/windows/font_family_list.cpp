/*
 * Keeps a whole QFont behind a combo box of families, so that picking an entry replaces the family
 * and leaves size and style alone.
 */
#include "sheet/windows/font_family_list.h"

#include <QFontInfo>

#include "ui/font_families.h"

namespace sheet {

FontFamilyList::FontFamilyList(QWidget* parent) : QComboBox(parent) {
    addItems(ui::FontFamilies(true));
    connect(this, &QComboBox::currentIndexChanged, this, &FontFamilyList::EntryChosen);
}

void FontFamilyList::setCurrentFont(const QFont& font) {
    const QString before = m_current.family();
    m_current = font;
    int row = findText(font.family());
    // Second try: the family Qt really uses for this font. If that is not listed either, row is
    // -1, no entry is selected and the requested family stays.
    if (row < 0) row = findText(ui::PlainFamily(QFontInfo(font).family()));
    {
        // Selecting the entry of the font just set is not a choice of another font.
        const QSignalBlocker quiet(this);
        setCurrentIndex(row);
    }
    if (row >= 0) m_current.setFamily(itemText(row));
    // Emitted once the blocker is gone; a new size alone emits nothing.
    if (m_current.family() != before) emit currentFontChanged(m_current);
}

void FontFamilyList::EntryChosen(int index) {
    if (index < 0 || itemText(index) == m_current.family()) return;
    m_current.setFamily(itemText(index));
    emit currentFontChanged(m_current);
}

}  // namespace sheet
