// The publication forms in the viewer: "Kwartierstaat...", "Stamreeks...", "Genealogie..." and
// "Parenteel..." of "Gezin". Each asks the number of generations for the subject (the
// genealogie for the top of the subject's father line) and opens the form in the print
// preview, with the page set-up's title lines, date, footer and page numbers.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/generaties_dialog.h"

class QAction;
class QWidget;

namespace family {
class FamilyCache;
struct Family;
}  // namespace family
namespace family::forms {
struct Form;
}
namespace print {
class TPreviewForm;
class TPreviewPrinter;
}  // namespace print

namespace app {

enum class ReportKind { kKwartierstaat, kStamreeks, kGenealogie, kParenteel };

class ReportCommands : public QObject {
    Q_OBJECT
  public:
    // `family` must outlive the commands; `subject` gives the subject's number; `textOptions`
    // the stored text options of the printed pages; `pageSetup` shows the page set-up over a
    // printer (true when closed with OK).
    ReportCommands(QWidget* window, family::FamilyCache& family, std::function<int()> subject,
                   std::function<QString()> textOptions,
                   std::function<bool(print::TPreviewPrinter&, QWidget*)> pageSetup);
    ~ReportCommands() override;

    QAction* Action(ReportKind kind) const { return m_actions[static_cast<int>(kind)]; }
    // Opens the dialog of `kind` for the subject (window-modal); OK shows the preview.
    void Execute(ReportKind kind);
    GeneratiesDialog* Dialog() const { return m_dialog; }

    // The person a form of `kind` is of when `subject` is the subject.
    static int FormPerson(const family::Family& family, ReportKind kind, int subject);
    static family::forms::Form BuildForm(const family::Family& family, ReportKind kind, int person,
                                         int generations);
    // Lays the form out on `printer` as the preview shows it; returns the pages.
    static int LayOut(print::TPreviewPrinter& printer, const family::forms::Form& form);

    // Tests replace the modal run of the preview window (default: exec(), maximised). The
    // window comes up on the form's first part; the whole form is laid out from the window's
    // event loop once it runs (deliver the posted events to have it).
    void SetPreviewRunner(
        std::function<void(print::TPreviewPrinter&, print::TPreviewForm&)> runner) {
        m_runPreview = std::move(runner);
    }
    // A long form's first part, laid out before the preview comes up: this many paragraphs.
    void SetFirstPartParagraphs(std::size_t paragraphs) { m_firstPart = paragraphs; }

  private:
    void ShowPreview(ReportKind kind, int person, int generations);

    QWidget* m_window;
    family::FamilyCache& m_family;
    std::function<int()> m_subject;
    std::function<QString()> m_textOptions;
    std::function<bool(print::TPreviewPrinter&, QWidget*)> m_pageSetup;
    QAction* m_actions[4] = {};
    QPointer<GeneratiesDialog> m_dialog;
    std::function<void(print::TPreviewPrinter&, print::TPreviewForm&)> m_runPreview;
    // Enough for the first pages of any form; the rest follows once the window shows.
    std::size_t m_firstPart = 120;
};

}  // namespace app
