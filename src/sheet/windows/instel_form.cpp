/*
 * Lets the user pick two fonts and a background colour, and reports a change by a signal that
 * carries no values. The receiver reads the whole state back through Values, whichever control was
 * changed. ShowValues goes the other way: it fills the controls with m_showing set, which holds
 * the signal back. Both fonts run through the same helpers, each with its own FontControls group.
 */
#include "sheet/windows/instel_form.h"

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "sheet/windows/color_list.h"
#include "sheet/windows/font_family_list.h"
#include "ui/widget_factories.h"

namespace sheet {
namespace {

constexpr int kMinPoints = 4;
constexpr int kMaxPoints = 20;

// Font list entries: the face's name, and a sample "Abc" in that face at the right.
class FontSampleDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base class paints the row's background, selection and name, so it goes first;
        // painted afterwards, a selection would cover the sample.
        QStyledItemDelegate::paint(painter, option, index);
        QFont sample(index.data(Qt::DisplayRole).toString());
        sample.setPointSizeF(option.font.pointSizeF());
        painter->save();
        painter->setFont(sample);
        painter->setPen(option.palette.color(
            (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("Abc"));
        painter->restore();
    }
};

FontFamilyList* FontList(const char* name, QWidget* parent) {
    auto* list = ui::Named(new FontFamilyList(parent), name);
    // setItemDelegate does not take ownership, so the list is made the delegate's parent and
    // deletes it.
    list->setItemDelegate(new FontSampleDelegate(list));
    return list;
}

QSpinBox* SizeSpinner(const char* name, QWidget* parent) {
    auto* spin = ui::Named(new QSpinBox(parent), name);
    spin->setRange(kMinPoints, kMaxPoints);
    // Sizes change with the spin buttons (and arrow keys) only, never by typing.
    if (auto* edit = spin->findChild<QLineEdit*>()) edit->setReadOnly(true);
    return spin;
}

}  // namespace

TInstelForm::TInstelForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("InstelForm"));
    setWindowTitle(QStringLiteral("InstelForm"));

    m_dataFont =
        BuildFontGroup(QStringLiteral("&Gegevens"), "GroupBox1", "ASFontList1", "spFontA", "cc1");
    m_textFont =
        BuildFontGroup(QStringLiteral("&Teksten"), "GroupBox2", "ASFontList2", "spFontB", "CC2");

    m_backgroundLabel = ui::Named(new QLabel(QStringLiteral("Achtergrond"), this), "Label1");
    m_background = ui::Named(new TColorList(true, this), "BgKleur");
    // The sheet window compares its own background with this colour the first time it opens the
    // settings, and applies the shown values if they differ.
    m_background->SetColor(QColor(0x00, 0xFF, 0xFF));
    m_backgroundLabel->setBuddy(m_background);
    connect(m_background, &TColorList::ColorChanged, this, [this] {
        if (!m_showing) emit Changed();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_dataFont.group);
    layout->addWidget(m_textFont.group);
    layout->addWidget(m_backgroundLabel);
    layout->addWidget(m_background);
    layout->addStretch();
    resize(241, 317);
}

TInstelForm::FontControls TInstelForm::BuildFontGroup(const QString& title, const char* groupName,
                                                      const char* familyName, const char* sizeName,
                                                      const char* colorName) {
    FontControls controls;
    controls.group = ui::Named(new QGroupBox(title, this), groupName);
    controls.family = FontList(familyName, controls.group);
    controls.size = SizeSpinner(sizeName, controls.group);
    controls.color = ui::Named(new TColorList(false, controls.group), colorName);
    auto* layout = new QVBoxLayout(controls.group);
    layout->addWidget(controls.family);
    layout->addWidget(controls.size);
    layout->addWidget(controls.color);
    ReportChanges(controls);
    return controls;
}

void TInstelForm::ReportChanges(const FontControls& controls) {
    // One handler serves all three controls and drops the signals' arguments. m_showing is tested
    // when a signal arrives, so the connections can stay in place while ShowValues works.
    auto changed = [this] {
        if (!m_showing) emit Changed();
    };
    connect(controls.family, &FontFamilyList::currentFontChanged, this, changed);
    connect(controls.size, &QSpinBox::valueChanged, this, changed);
    connect(controls.color, &TColorList::ColorChanged, this, changed);
}

void TInstelForm::ShowValues(const ui::FontSetting& data, const ui::FontSetting& text,
                             const QColor& background) {
    // The controls signal at once, within the calls below. Without the flag the first of them
    // would make the sheet window read half-filled controls and write them into its settings, the
    // same objects that data and text refer to here.
    m_showing = true;
    ShowFont(m_dataFont, data);
    ShowFont(m_textFont, text);
    m_background->SetColor(background);
    m_showing = false;
}

void TInstelForm::ShowFont(const FontControls& controls, const ui::FontSetting& font) {
    // A size of 8.25 shows as 8, 10.5 as 11 and 24 as 20. A font sized in pixels reports -1 points
    // and shows as 4.
    controls.size->setValue(std::clamp(qRound(font.font.pointSizeF()), kMinPoints, kMaxPoints));
    controls.family->setCurrentFont(font.font);
    controls.color->SetColor(font.color);
}

InstelFont TInstelForm::ShownFont(const FontControls& controls) {
    return {controls.family->currentFont().family(), controls.size->value(),
            controls.color->Color()};
}

InstelValues TInstelForm::Values() const {
    return {ShownFont(m_dataFont), ShownFont(m_textFont), m_background->Color()};
}

}  // namespace sheet
