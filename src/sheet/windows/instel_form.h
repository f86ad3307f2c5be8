// TInstelForm: the sheet's settings tool window: the data font and the text font (face, size in
// whole points 4 to 20 changed with the spin buttons only, colour) and the background colour.
// The sheet window loads it and attaches its change handlers (TGezinForm::OpenSettings); every
// change applies at once and Escape closes it, keeping what was applied.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QSpinBox;

namespace sheet {

class FontFamilyList;
class TColorList;

class TInstelForm : public QDialog {
    Q_OBJECT

  public:
    explicit TInstelForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;  // "&Gegevens": the data font
    FontFamilyList* ASFontList1;
    QSpinBox* spFontA;
    TColorList* cc1;
    QGroupBox* GroupBox2;  // "&Teksten": the text font
    FontFamilyList* ASFontList2;
    QSpinBox* spFontB;
    TColorList* CC2;
    QLabel* Label1;  // "Achtergrond"
    TColorList* BgKleur;
};

}  // namespace sheet
