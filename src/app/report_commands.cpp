/*
 * Makes the four report actions and carries each from the question about generations to the print
 * preview. Execute picks the person and opens the dialog without waiting for it; accepting the
 * dialog calls ShowPreview, which fetches the family again, builds the form, lays it out on a
 * local printer and runs the preview. A long form is laid out twice: its first part before the
 * window appears, the whole from the window's event loop.
 */
#include "app/report_commands.h"

#include <algorithm>
#include <exception>
#include <memory>

#include <QAction>
#include <QWidget>

#include "family/family_cache.h"
#include "family/forms/descendants.h"
#include "family/forms/form.h"
#include "family/forms/kwartierstaat.h"
#include "family/forms/person_text.h"
#include "family/forms/stamreeks.h"
#include "forms/pages/form_pages.h"
#include "print/windows/preview_form.h"
#include "print/windows/preview_printer.h"
#include "sheet/print/sheet_pages.h"
#include "ui/ansi_qt.h"
#include "ui/error_box.h"

namespace app {

namespace {

struct KindInfo {
    const char* name;     // the action's object name
    const char* caption;  // the menu entry
    const char* title;    // the dialog's title
};
// The letters keep clear of those the "Gezin" menu already uses (K, G, P, ...).
constexpr KindInfo kKinds[] = {
    {"Kwartierstaat", "K&wartierstaat...", "Kwartierstaat"},
    {"Stamreeks", "&Stamreeks...", "Stamreeks"},
    {"Genealogie", "G&enealogie...", "Genealogie"},
    {"Parenteel", "Pa&renteel...", "Parenteel"},
};

}  // namespace

ReportCommands::ReportCommands(QWidget* window, family::FamilyCache& family,
                               std::function<int()> subject, std::function<QString()> textOptions,
                               std::function<bool(print::TPreviewPrinter&, QWidget*)> pageSetup)
    : QObject(window),
      m_window(window),
      m_family(family),
      m_subject(std::move(subject)),
      m_textOptions(std::move(textOptions)),
      m_pageSetup(std::move(pageSetup)) {
    // The index serves as row of kKinds, as ReportKind value and as place in m_actions, so table
    // and enum must keep the same order: i = 2 gives "Genealogie" and kGenealogie.
    for (int i = 0; i < 4; ++i) {
        auto* a = new QAction(QString::fromUtf8(kKinds[i].caption), this);
        a->setObjectName(QString::fromLatin1(kKinds[i].name));
        a->setStatusTip(QString::fromUtf8(kKinds[i].title) + QStringLiteral(" van de persoon"));
        connect(a, &QAction::triggered, this, [this, i] { Execute(static_cast<ReportKind>(i)); });
        m_actions[i] = a;
    }
}

ReportCommands::~ReportCommands() = default;

int ReportCommands::FormPerson(const family::Family& family, ReportKind kind, int subject) {
    if (kind == ReportKind::kGenealogie) return family::forms::Stamvader(family, subject);
    return subject;
}

family::forms::Form ReportCommands::BuildForm(const family::Family& family, ReportKind kind,
                                              int person, int generations) {
    switch (kind) {
        case ReportKind::kKwartierstaat:
            return family::forms::Kwartierstaat(family, person, generations);
        case ReportKind::kStamreeks:
            return family::forms::Stamreeks(family, person, generations);
        case ReportKind::kGenealogie:
            return family::forms::Genealogie(family, person, generations);
        // Leaves the switch for the return below it, so the function returns a form on every path.
        case ReportKind::kParenteel:
            break;
    }
    return family::forms::Parenteel(family, person, generations);
}

int ReportCommands::LayOut(print::TPreviewPrinter& printer, const family::forms::Form& form) {
    // The form's first paragraph becomes the printer's title; a form without paragraphs leaves the
    // title as it was.
    if (!form.paragraphs.empty()) printer.SetTitle(ui::FromAnsi(form.paragraphs.front().Text()));
    return forms::LayOutFormOnPages(form, printer);
}

void ReportCommands::Execute(ReportKind kind) {
    try {
        const family::Family* family = m_family.Get();
        if (family == nullptr) return;
        const int person = FormPerson(*family, kind, m_subject());
        const family::Person* p = family->PersonByNumber(person);
        // Without a family, or with a number the family doesn't have, no dialog opens and no
        // message appears.
        if (p == nullptr) return;
        // A dialog still there from an earlier command is deleted from the event loop, not on the
        // spot, as one of its own handlers may still be running.
        if (m_dialog) m_dialog->deleteLater();
        m_dialog =
            new GeneratiesDialog(QString::fromUtf8(kKinds[static_cast<int>(kind)].title),
                                 ui::FromAnsi(family::forms::FullName(*family, *p)), m_window);
        // The closed dialog deletes itself; m_dialog is a QPointer and then turns null by itself,
        // which the test at the top of this function relies on.
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The person is kept as a number, not as the pointer p, because the family may have been
        // read again by the time OK is pressed.
        connect(m_dialog, &QDialog::accepted, this, [this, kind, person] {
            const int generations = m_dialog ? m_dialog->Generations() : 0;
            ShowPreview(kind, person, generations);
        });
        // open() returns at once, so this try block doesn't cover the later ShowPreview, which has
        // its own.
        m_dialog->open();
    } catch (const std::exception& e) {
        ui::ShowErrorBox(m_window, QString::fromUtf8(e.what()));
    }
}

void ReportCommands::ShowPreview(ReportKind kind, int person, int generations) {
    try {
        const family::Family* family = m_family.Get();
        if (family == nullptr || family->PersonByNumber(person) == nullptr) return;
        const family::forms::Form form = BuildForm(*family, kind, person, generations);
        print::TPreviewPrinter printer;
        sheet::LoadSheetPrinter(printer, m_textOptions());
        // The preview's page set-up and an orientation chosen in the print dialog lay the form
        // out again on the changed pages.
        printer.SetLayOut([&printer, &form] { LayOut(printer, form); });
        if (m_pageSetup) {
            printer.SetPageSetup(
                [this, &printer](QWidget* parent) { return m_pageSetup(printer, parent); });
        }
        // A long form (a parenteel of hundreds of pages) comes up on its first part at once;
        // the whole form replaces it as soon as the window's event loop runs.
        const bool inParts = form.paragraphs.size() > m_firstPart;
        if (inParts) {
            family::forms::Form first;
            first.paragraphs.assign(
                form.paragraphs.begin(),
                form.paragraphs.begin() + static_cast<std::ptrdiff_t>(m_firstPart));
            LayOut(printer, first);
        } else {
            LayOut(printer, form);
        }
        std::unique_ptr<print::TPreviewForm> preview = printer.CreatePreviewForm(m_window);
        if (inParts) {
            // Queued, so it runs when the preview's event loop does. The preview is the context
            // object: if it is destroyed first, the call is dropped and the references are not
            // used.
            QMetaObject::invokeMethod(
                preview.get(),
                [&printer, &form, shown = preview.get()] {
                    LayOut(printer, form);
                    shown->LayOutPages(2);
                    // Keeps the reader on the page already reached, within the new count: 12 pages
                    // allow 0 to 11. The inner max keeps the upper bound at 0 when there are no
                    // pages, since std::clamp needs a bound not below the lower one.
                    shown->ShowPage(
                        std::clamp(shown->CurrentPage(), 0, std::max(0, printer.PageCount() - 1)));
                    shown->UpdateButtons();
                },
                Qt::QueuedConnection);
        }
        if (m_runPreview) {
            m_runPreview(printer, *preview);
        } else {
            preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
            preview->exec();
        }
    } catch (const std::exception& e) {
        ui::ShowErrorBox(m_window, QString::fromUtf8(e.what()));
    }
}

}  // namespace app
