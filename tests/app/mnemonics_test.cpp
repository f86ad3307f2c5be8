// Alt with an underlined letter reaches one thing only: within the menu bar together with the
// controls of the window in front, within each menu, and within each dialog (per tab page) no two
// entries share their letter.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/about_dialog.h"
#include "app/hoofd_form.h"
#include "app/zoek_persoon_dialog.h"
#include "print/windows/go_page_form.h"
#include "print/windows/page_setup_form.h"
#include "print/windows/preview_form.h"
#include "print/windows/preview_printer.h"
#include "sheet/windows/gezin_form.h"
#include "sheet/windows/instel_form.h"
#include "viewer_fixture.h"

namespace {

// The entries of one place that answer Alt+letter, by their key.
class MnemonicScope {
  public:
    explicit MnemonicScope(QString name) : m_name(std::move(name)) {}

    void Add(const QString& text, const QString& what) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty()) return;
        m_entries[key.toString()].push_back(QStringLiteral("%1 \"%2\"").arg(what, text));
    }
    void AddMenu(const QMenu* menu) {
        for (const QAction* a : menu->actions()) {
            if (a->isVisible() && !a->isSeparator()) Add(a->text(), QStringLiteral("entry"));
        }
    }
    // Every control of `top` that is shown and not inside a child window other than `front`.
    void AddControls(const QWidget* top, const QMdiSubWindow* front = nullptr) {
        for (const QWidget* w : top->findChildren<QWidget*>()) {
            if (w->window() != top || !w->isVisibleTo(top)) continue;
            if (const auto* child = InsideChildWindow(w, top); child && child != front) continue;
            AddControl(w);
        }
    }

    // "scope: Alt+P: entry "Toon &Persoonlijke Details", entry "&Printer"" per shared key.
    std::vector<std::string> Clashes() const {
        std::vector<std::string> clashes;
        for (const auto& [key, entries] : m_entries) {
            if (entries.size() < 2) continue;
            clashes.push_back(
                QStringLiteral("%1: %2: %3").arg(m_name, key, entries.join(", ")).toStdString());
        }
        return clashes;
    }
    int Count() const { return static_cast<int>(m_entries.size()); }

  private:
    static const QMdiSubWindow* InsideChildWindow(const QWidget* w, const QWidget* top) {
        for (const QWidget* p = w; p && p != top; p = p->parentWidget()) {
            if (const auto* sub = qobject_cast<const QMdiSubWindow*>(p)) return sub;
        }
        return nullptr;
    }
    void AddControl(const QWidget* w) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            Add(button->text(), QStringLiteral("button"));
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // A label's letter takes the focus to its buddy; without one it has no key.
            if (label->buddy()) Add(label->text(), QStringLiteral("label"));
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            Add(group->title(), QStringLiteral("group"));
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabVisible(i)) Add(tabs->tabText(i), QStringLiteral("tab"));
            }
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
            for (const QAction* a : bar->actions()) {
                if (a->isVisible()) Add(a->text(), QStringLiteral("menu"));
            }
        }
    }

    QString m_name;
    std::map<QString, QStringList> m_entries;
};

// Every menu below `menu`, itself included, each once.
void CollectMenus(QMenu* menu, std::vector<QMenu*>& menus) {
    if (std::find(menus.begin(), menus.end(), menu) != menus.end()) return;
    menus.push_back(menu);
    for (QAction* a : menu->actions()) {
        if (a->menu() && a->isVisible()) CollectMenus(a->menu(), menus);
    }
}

// Each dialog shown, once per tab page when it has tabs.
std::vector<std::string> DialogClashes(QDialog& dialog) {
    dialog.show();
    std::vector<std::string> clashes;
    const QList<QTabWidget*> pages = dialog.findChildren<QTabWidget*>();
    const int count = pages.isEmpty() ? 1 : pages.first()->count();
    for (int i = 0; i < count; ++i) {
        QString name = dialog.objectName();
        if (!pages.isEmpty()) {
            pages.first()->setCurrentIndex(i);
            name += QStringLiteral(" / ") + pages.first()->tabText(i);
        }
        MnemonicScope scope(name);
        scope.AddControls(&dialog);
        for (std::string& c : scope.Clashes()) clashes.push_back(std::move(c));
    }
    dialog.hide();
    return clashes;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// The menu bar with the controls of the window in front: the sheet, the slide show (whose
// settings panel shows) and neither (both closed).
TEST_F(ViewerTest, EveryMenuBarLetterReachesOneThing) {
    Start();
    std::vector<std::string> clashes;
    const auto check = [&](const char* name, QMdiSubWindow* front) {
        MnemonicScope scope(QString::fromLatin1(name));
        scope.AddControls(window.get(), front);
        EXPECT_GE(scope.Count(), 4) << name;  // the menu bar's own menus at least
        for (std::string& c : scope.Clashes()) clashes.push_back(std::move(c));
    };
    check("met Gezin", window->GezinWindow());
    window->Actions().TaFoto->trigger();
    ASSERT_TRUE(window->IsDiaActive());
    ASSERT_TRUE(window->DiaForm()->findChild<QWidget*>(QStringLiteral("Panel5"))->isVisible());
    check("met DiaShow", window->DiaWindow());
    window->DiaWindow()->close();
    window->GezinWindow()->close();
    check("zonder venster", nullptr);
    EXPECT_TRUE(clashes.empty()) << Lines(clashes);
}

TEST_F(ViewerTest, EveryMenuLetterReachesOneEntry) {
    Start();
    std::vector<QMenu*> menus;
    // The main window's menus, both children's own menus and the sheet's pop-up menu, and the
    // child windows' system menus.
    for (QMenu* m : window->findChildren<QMenu*>()) CollectMenus(m, menus);
    for (QMdiSubWindow* w : {window->GezinWindow(), window->DiaWindow()}) {
        if (w->systemMenu()) CollectMenus(w->systemMenu(), menus);
    }
    EXPECT_GE(menus.size(), 6u);
    std::vector<std::string> clashes;
    for (QMenu* m : menus) {
        MnemonicScope scope(m->title().isEmpty() ? m->objectName() : m->title());
        scope.AddMenu(m);
        for (std::string& c : scope.Clashes()) clashes.push_back(std::move(c));
    }
    EXPECT_TRUE(clashes.empty()) << Lines(clashes);
}

TEST_F(ViewerTest, EveryDialogLetterReachesOneControl) {
    Start();
    app::AboutDialog about(window.get());
    app::ZoekPersoonDialog zoek(window->Family(), window.get());
    print::TGoPageForm goPage(window.get());
    print::TPreviewPrinter printer;
    std::unique_ptr<print::TPreviewForm> preview = printer.CreatePreviewForm(window.get());
    auto* pageSetup = window->findChild<print::TPageSetupForm*>(QStringLiteral("PageSetupForm"));
    ASSERT_NE(pageSetup, nullptr);
    sheet::TInstelForm* instel = window->GezinForm()->InstelForm();
    ASSERT_NE(instel, nullptr);

    std::vector<std::string> clashes;
    for (QDialog* dialog : std::initializer_list<QDialog*>{&about, &zoek, &goPage, preview.get(),
                                                           pageSetup, instel}) {
        for (std::string& c : DialogClashes(*dialog)) clashes.push_back(std::move(c));
    }
    EXPECT_TRUE(clashes.empty()) << Lines(clashes);
}

// The check itself sees a shared letter, in a menu as among a dialog's controls.
TEST(MnemonicScope, NamesEveryEntryThatSharesALetter) {
    MnemonicScope scope(QStringLiteral("proef"));
    scope.Add(QStringLiteral("&Printer"), QStringLiteral("entry"));
    scope.Add(QStringLiteral("Toon &persoon"), QStringLiteral("entry"));
    scope.Add(QStringLiteral("Naar &Begin"), QStringLiteral("entry"));
    scope.Add(QStringLiteral("Rock && Roll"), QStringLiteral("entry"));  // no letter
    EXPECT_EQ(scope.Clashes(), std::vector<std::string>({"proef: Alt+P: entry \"&Printer\", entry "
                                                         "\"Toon &persoon\""}));
}

}  // namespace
