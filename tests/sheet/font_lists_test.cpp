// The font lists of the sheet's settings window and of the page set-up dialog's font dialog: each
// family once, by its plain name, whatever foundries supply it.
#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTimer>

#include <gtest/gtest.h>

#include "print/windows/page_setup_form.h"
#include "print/windows/preview_printer.h"
#include "sheet/windows/font_family_list.h"
#include "ui/font_families.h"

namespace {

// A family that several foundries supply here (the font database lists it once per foundry).
QString FamilyOfSeveralFoundries() {
    for (const QString& f : QFontDatabase::families()) {
        if (f.endsWith(QLatin1Char(']'))) return ui::PlainFamily(f);
    }
    return QString();
}

// The family list of a font dialog: its list view of installed families.
QStringList FamilyListOf(const QFontDialog& dialog) {
    for (const QListView* view : dialog.findChildren<QListView*>()) {
        const auto* model = qobject_cast<const QStringListModel*>(view->model());
        if (model != nullptr && model->stringList().contains(QStringLiteral("DejaVu Sans"))) {
            return model->stringList();
        }
    }
    return {};
}

void ExpectEachFamilyOnce(const QStringList& list) {
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list.size(), QSet<QString>(list.begin(), list.end()).size());
    for (const QString& family : list) {
        EXPECT_FALSE(family.contains(QLatin1Char('['))) << family.toStdString();
    }
}

}  // namespace

TEST(FontLists, PlainFamilyNamesEachOnceInTheirOrder) {
    struct Case {
        QStringList in;
        QStringList out;
    };
    const Case cases[] = {
        {{"Nimbus Sans [urw]", "DejaVu Sans", "Nimbus Sans [UKWN]", "C059 [urw]", "C059 [UKWN]"},
         {"Nimbus Sans", "DejaVu Sans", "C059"}},
        {{"Liberation Sans", "Liberation Sans"}, {"Liberation Sans"}},
        {{"Odd [name] Sans", "Plain"}, {"Odd [name] Sans", "Plain"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::EachFamilyOnce(c.in), c.out) << c.in.join(QLatin1Char('|')).toStdString();
    }
}

TEST(FontLists, SettingsWindowListShowsEachFamilyOnceAndSelectsByPlainName) {
    const QString several = FamilyOfSeveralFoundries();
    ASSERT_FALSE(several.isEmpty()) << "the URW fonts come from two foundries here";
    sheet::FontFamilyList list;
    QStringList entries;
    for (int i = 0; i < list.count(); ++i) entries.append(list.itemText(i));
    ExpectEachFamilyOnce(entries);
    EXPECT_TRUE(entries.contains(several));

    QSignalSpy changed(&list, &sheet::FontFamilyList::currentFontChanged);
    QFont f(several);
    f.setPointSize(12);
    list.setCurrentFont(f);
    EXPECT_EQ(list.currentText(), several);
    EXPECT_EQ(list.currentFont().family(), several);
    EXPECT_EQ(list.currentFont().pointSize(), 12);
    // A family that is not installed selects the one it is drawn with.
    list.setCurrentFont(QFont(QStringLiteral("Arial")));
    EXPECT_EQ(list.currentText(), QStringLiteral("Liberation Sans"));
    // Choosing an entry is a change of font.
    const int before = static_cast<int>(changed.count());
    list.setCurrentIndex(list.findText(QStringLiteral("DejaVu Sans")));
    ASSERT_EQ(changed.count(), before + 1);
    EXPECT_EQ(changed.last().at(0).value<QFont>().family(), QStringLiteral("DejaVu Sans"));
}

// The font dialog keeps its list to each family once also after it fills the list again (a new
// current font), with the family of that font selected.
TEST(FontLists, FontDialogListsEachFamilyOnce) {
    const QString several = FamilyOfSeveralFoundries();
    ASSERT_FALSE(several.isEmpty());
    QFontDialog dialog;
    ui::ListEachFamilyOnce(dialog);
    ExpectEachFamilyOnce(FamilyListOf(dialog));
    dialog.setCurrentFont(QFont(several, 11));
    QCoreApplication::processEvents();
    ExpectEachFamilyOnce(FamilyListOf(dialog));
    EXPECT_EQ(dialog.currentFont().family(), several);
}

// The page set-up dialog's "&Font..." buttons open the font dialog with that list.
TEST(FontLists, PageSetupFontButtonsOpenTheListOfEachFamilyOnce) {
    print::TPreviewPrinter printer;
    print::TPageSetupForm form;
    form.SetPrinter(&printer);
    form.LoadFromOptions();
    auto* button = form.findChild<QPushButton*>(QStringLiteral("BodyFontBtn"));
    ASSERT_NE(button, nullptr);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        ExpectEachFamilyOnce(FamilyListOf(*dialog));
        dialog->reject();
    });
    button->click();
    EXPECT_TRUE(seen);
}
