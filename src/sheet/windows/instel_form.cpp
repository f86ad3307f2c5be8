#include "sheet/windows/instel_form.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "sheet/windows/color_list.h"
#include "sheet/windows/font_family_list.h"

namespace sheet {
namespace {

// Font list entries: the face's name, and a sample "Abc" in that face at the right.
class FontSampleDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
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
    auto* list = new FontFamilyList(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setItemDelegate(new FontSampleDelegate(list));
    return list;
}

QSpinBox* SizeSpinner(const char* name, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(4, 20);
    // Sizes change with the spin buttons (and arrow keys) only, never by typing.
    if (auto* edit = spin->findChild<QLineEdit*>()) edit->setReadOnly(true);
    return spin;
}

}  // namespace

TInstelForm::TInstelForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("InstelForm"));
    setWindowTitle(QStringLiteral("InstelForm"));

    GroupBox1 = new QGroupBox(QStringLiteral("&Gegevens"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ASFontList1 = FontList("ASFontList1", GroupBox1);
    spFontA = SizeSpinner("spFontA", GroupBox1);
    cc1 = new TColorList(false, GroupBox1);
    cc1->setObjectName(QStringLiteral("cc1"));
    auto* a = new QVBoxLayout(GroupBox1);
    a->addWidget(ASFontList1);
    a->addWidget(spFontA);
    a->addWidget(cc1);

    GroupBox2 = new QGroupBox(QStringLiteral("&Teksten"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    ASFontList2 = FontList("ASFontList2", GroupBox2);
    spFontB = SizeSpinner("spFontB", GroupBox2);
    CC2 = new TColorList(false, GroupBox2);
    CC2->setObjectName(QStringLiteral("CC2"));
    auto* b = new QVBoxLayout(GroupBox2);
    b->addWidget(ASFontList2);
    b->addWidget(spFontB);
    b->addWidget(CC2);

    Label1 = new QLabel(QStringLiteral("Achtergrond"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    BgKleur = new TColorList(true, this);
    BgKleur->setObjectName(QStringLiteral("BgKleur"));
    BgKleur->SetColor(QColor(0x00, 0xFF, 0xFF));
    Label1->setBuddy(BgKleur);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(Label1);
    layout->addWidget(BgKleur);
    layout->addStretch();
    resize(241, 317);
}

}  // namespace sheet
