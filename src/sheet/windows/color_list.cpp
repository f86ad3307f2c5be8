/*
 * Fills a combo box with named colours that carry their QColor as item data, and keeps the colour
 * in force in m_current. Once connected, a change of entry by the user or by SetColor goes through
 * the currentIndexChanged handler, which updates m_current and emits ColorChanged. Chosen answers
 * the user's pick alone, so a change made in code does not open the colour dialog.
 */
#include "sheet/windows/color_list.h"

#include <QColorDialog>
#include <QPixmap>

namespace sheet {
namespace {

struct NamedColor {
    const char* name;
    QRgb rgb;
};

// The standard colours of the colour lists, by their Dutch names.
constexpr NamedColor kColors[] = {
    {"Zwart", 0x000000},      {"Kastanjebruin", 0x800000}, {"Groen", 0x008000},
    {"Olijf", 0x808000},      {"Marineblauw", 0x000080},   {"Paars", 0x800080},
    {"Blauwgroen", 0x008080}, {"Grijs", 0x808080},         {"Zilver", 0xC0C0C0},
    {"Rood", 0xFF0000},       {"Limoen", 0x00FF00},        {"Geel", 0xFFFF00},
    {"Blauw", 0x0000FF},      {"Fuchsia", 0xFF00FF},       {"Aqua", 0x00FFFF},
    {"Wit", 0xFFFFFF},
};

constexpr int kColorRole = Qt::UserRole + 1;

}  // namespace

TColorList::TColorList(bool withOther, QWidget* parent)
    : QComboBox(parent), m_withOther(withOther) {
    for (const NamedColor& c : kColors) AddColor(QColor::fromRgb(c.rgb), QString::fromUtf8(c.name));
    if (m_withOther) addItem(QStringLiteral("Andere..."));
    m_current = QColor::fromRgb(kColors[0].rgb);
    setCurrentIndex(0);
    connect(this, &QComboBox::activated, this, &TColorList::Chosen);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QVariant v = itemData(index, kColorRole);
        // "Andere..." carries no colour, so m_current still holds the earlier one when Chosen
        // needs it as the dialog's start or to go back to.
        if (!v.isValid()) return;
        const QColor color = v.value<QColor>();
        if (color == m_current) return;
        m_current = color;
        emit ColorChanged(m_current);
    });
}

QColor TColorList::Color() const { return m_current; }

int TColorList::IndexOf(const QColor& color) const {
    for (int i = 0; i < count(); ++i) {
        const QVariant v = itemData(i, kColorRole);
        // rgb() leaves alpha out, so a half-transparent red finds "Rood".
        if (v.isValid() && v.value<QColor>().rgb() == color.rgb()) return i;
    }
    return -1;
}

int TColorList::AddColor(const QColor& color, const QString& name) {
    QPixmap swatch(16, 12);
    swatch.fill(color);
    // Other colours go before "Andere...".
    const int at = m_withOther && count() > 0 ? count() - 1 : count();
    // With 17 entries and "Andere..." at index 16, a new colour is inserted at 16 and "Andere..."
    // moves to 17.
    insertItem(at, QIcon(swatch), name);
    setItemData(at, color, kColorRole);
    return at;
}

void TColorList::SetColor(const QColor& color) {
    int index = IndexOf(color);
    // A colour outside the list is named by its code, such as "#123456"; IndexOf finds it the next
    // time, so it is added once.
    if (index < 0) index = AddColor(color, color.name(QColor::HexRgb));
    setCurrentIndex(index);
}

void TColorList::Chosen(int index) {
    if (itemData(index, kColorRole).isValid()) return;
    // "Andere...": the colour dialog, or back to the colour shown.
    const QColor chosen = QColorDialog::getColor(m_current, this);
    if (chosen.isValid()) {
        SetColor(chosen);
    } else {
        setCurrentIndex(IndexOf(m_current));
    }
}

}  // namespace sheet
