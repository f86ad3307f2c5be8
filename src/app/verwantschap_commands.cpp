/*
 * Shows how two persons are related, in a window or as a short line about the stored start person.
 * Both ways go through Graph(), which keeps a kinship graph and its finder until the family's
 * generation changes. Persons come in as numbers and must be turned into graph indexes before the
 * finder is asked.
 */
#include "app/verwantschap_commands.h"

#include <QWidget>

#include "app/verwantschap_window.h"
#include "app/zoek_persoon_dialog.h"
#include "family/family_cache.h"
#include "ui/ansi_qt.h"
#include "ui/form_storage.h"

namespace app {
namespace {

const QString kStartKey = QStringLiteral("Startpersoon_Refno");

QString Capitalised(const QString& text) {
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

}  // namespace

VerwantschapCommands::VerwantschapCommands(QWidget* window, family::FamilyCache& family,
                                           ui::FormStorage& storage, std::function<int()> subject,
                                           std::function<void(int16_t)> makeSubject)
    : QObject(window),
      m_parent(window),
      m_family(family),
      m_storage(storage),
      m_subject(std::move(subject)),
      m_makeSubject(std::move(makeSubject)) {
    // A negative stored number becomes 0, which StartWord takes as no start person.
    m_start = std::max(0, m_storage.ReadInteger(kStartKey, 0));
}

VerwantschapCommands::~VerwantschapCommands() = default;

const family::KinshipGraph& VerwantschapCommands::Graph() {
    const family::Family* whole = m_family.Get();
    if (!m_graph || m_generation != m_family.Generation()) {
        // The finder is made from the graph, so the old one goes before its graph is replaced.
        m_finder.reset();
        m_graph = std::make_unique<family::KinshipGraph>(
            whole ? family::BuildKinshipGraph(*whole) : family::KinshipGraph::Builder().Build());
        m_finder = std::make_unique<family::KinshipFinder>(*m_graph);
        m_generation = m_family.Generation();
    }
    return *m_graph;
}

void VerwantschapCommands::VerwantschapExecute() {
    if (!m_chooser) {
        m_chooser = new ZoekPersoonDialog(m_family, m_parent);
        m_chooser->setObjectName(QStringLiteral("VerwantschapKeuze"));
        m_chooser->setWindowTitle(QStringLiteral("Verwantschap met..."));
        // Connected once, when the dialog is made; connecting at each call would answer one choice
        // several times. The subject is read at the moment of choosing, not when the dialog opens.
        connect(m_chooser, &ZoekPersoonDialog::PersonChosen, this,
                [this](int16_t refno) { ShowKinship(m_subject(), refno); });
    }
    m_chooser->show();
    m_chooser->raise();
    m_chooser->activateWindow();
}

void VerwantschapCommands::ShowKinship(int a, int b) {
    if (!m_window) {
        m_window = new VerwantschapWindow(m_parent);
        connect(m_window, &VerwantschapWindow::PersonChosen, this,
                [this](int16_t refno) { m_makeSubject(refno); });
    }
    // Must come before m_finder is used, as this call creates or renews it.
    const family::KinshipGraph& graph = Graph();
    const int ia = graph.IndexOf(a), ib = graph.IndexOf(b);
    if (ia == family::KinshipGraph::kNone || ib == family::KinshipGraph::kNone) {
        // Names the first number that is missing: a if a is unknown, even when b is too, otherwise
        // b.
        m_window->ShowLine(QStringLiteral("Er is geen persoon met nummer %1")
                               .arg(ia == family::KinshipGraph::kNone ? a : b));
    } else {
        m_window->ShowAnswer(m_finder->Find(ia, ib), graph);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void VerwantschapCommands::MaakStartpersoonExecute() {
    m_start = m_subject();
    // Written under the key the constructor reads.
    m_storage.WriteInteger(kStartKey, m_start);
}

QString VerwantschapCommands::StartWord(int subject) {
    if (m_start <= 0) return QString();
    const family::KinshipGraph& graph = Graph();
    const int start = graph.IndexOf(m_start), b = graph.IndexOf(subject);
    // A missing start person is reported even if the subject is missing too; a missing subject
    // alone gives an empty text.
    if (start == family::KinshipGraph::kNone) {
        return QStringLiteral("Startpersoon %1 bestaat niet").arg(m_start);
    }
    const QString name = ui::FromAnsi(graph.Name(start));
    if (b == family::KinshipGraph::kNone) return QString();
    if (b == start) return QStringLiteral("Startpersoon: %1").arg(name);
    const std::string word = m_finder->Word(start, b);
    // Compared before capitalising, while the word is still as the finder gave it. Otherwise
    // "neef" with start person "Jan" becomes "Neef van Jan".
    if (word == family::kNotRelated) return QStringLiteral("Geen verwantschap met %1").arg(name);
    return QStringLiteral("%1 van %2").arg(Capitalised(ui::FromAnsi(word)), name);
}

}  // namespace app
