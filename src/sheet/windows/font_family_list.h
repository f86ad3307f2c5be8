// FontFamilyList: a drop-down list of the installed scalable font families, each family once,
// with a current font (the family of the current entry). The sheet's settings window has one
// for each of its two fonts.
#pragma once

#include <QComboBox>
#include <QFont>

namespace sheet {

class FontFamilyList : public QComboBox {
    Q_OBJECT

  public:
    explicit FontFamilyList(QWidget* parent = nullptr);

    // Selects `font`'s family, or when that is not listed the family it is drawn with (the
    // one that stands in for it); currentFont() is then `font` with the selected family.
    // Emits currentFontChanged when that family differs from the one before.
    void setCurrentFont(const QFont& font);
    // The font last set, with the selected entry's family.
    QFont currentFont() const { return m_current; }

  signals:
    void currentFontChanged(const QFont& font);

  private:
    void EntryChosen(int index);

    QFont m_current;
};

}  // namespace sheet
