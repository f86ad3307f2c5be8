// TInstelForm: the sheet's settings tool window: the data font and the text font (face, size in
// whole points 4 to 20 changed with the spin buttons only, colour) and the background colour.
// The sheet window shows its values in it (ShowValues) and applies what it shows (Values) on
// every Changed; Escape closes it, keeping what was applied.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include "ui/setting_values.h"

class QGroupBox;
class QLabel;
class QSpinBox;

namespace sheet {

class FontFamilyList;
class TColorList;

// One font as the settings window shows it.
struct InstelFont {
    QString family;
    int points = 0;  // whole points, 4 to 20
    QColor color;

    bool operator==(const InstelFont&) const = default;
};

// Everything the settings window shows.
struct InstelValues {
    InstelFont data;  // the font of the sheet's data
    InstelFont text;  // the font of its fixed texts
    QColor background;

    bool operator==(const InstelValues&) const = default;
};

class TInstelForm : public QDialog {
    Q_OBJECT

  public:
    explicit TInstelForm(QWidget* parent = nullptr);

    // Shows the two fonts and the background colour, in that order: each font's family (or the
    // family that stands in for it when it is not listed), its size rounded to whole points and
    // kept within 4 to 20, its colour. Showing values is not a change: Changed does not follow.
    void ShowValues(const ui::FontSetting& data, const ui::FontSetting& text,
                    const QColor& background);
    InstelValues Values() const;

  signals:
    // The user changed one of the seven values (a family, a size, a colour, the background).
    void Changed();

  private:
    // One font's group: its font list, size spinner and colour list.
    struct FontControls {
        QGroupBox* group = nullptr;
        FontFamilyList* family = nullptr;
        QSpinBox* size = nullptr;
        TColorList* color = nullptr;
    };

    FontControls BuildFontGroup(const QString& title, const char* groupName, const char* familyName,
                                const char* sizeName, const char* colorName);
    void ReportChanges(const FontControls& controls);
    static void ShowFont(const FontControls& controls, const ui::FontSetting& font);
    static InstelFont ShownFont(const FontControls& controls);

    FontControls m_dataFont;              // "GroupBox1" "&Gegevens"
    FontControls m_textFont;              // "GroupBox2" "&Teksten"
    QLabel* m_backgroundLabel = nullptr;  // "Label1"
    TColorList* m_background = nullptr;   // "BgKleur"
    bool m_showing = false;               // ShowValues is filling the controls
};

}  // namespace sheet
