/*
 * Builds the window's fixed frame once and refills its scrolling body for each answer. ShowAnswer
 * and ShowLine both begin with Clear, so one window can serve many questions without mixing them.
 * A relation becomes a group box holding its degree, its common ancestors, and a sentence and a
 * Chart for each path. Chart stores the person's number on each button as "refno", which is how
 * Boxes finds them again. A click on such a button closes the window first and then emits
 * PersonChosen.
 */
#include "app/verwantschap_window.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/ansi_qt.h"

namespace app {
namespace {

QString Capitalised(const QString& text) {
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// Persons travel as record numbers, while the graph's names are read by index, so the number is
// looked up first. A number that the graph doesn't hold is shown as the number itself.
QString NameOf(const family::KinshipGraph& graph, int refno) {
    const int i = graph.IndexOf(refno);
    return i == family::KinshipGraph::kNone ? QString::number(refno) : ui::FromAnsi(graph.Name(i));
}

// The relation's word, with "volle neef" for cousins through a couple.
QString Title(const family::KinshipRelation& r) {
    QString title = Capitalised(ui::FromAnsi(r.woord));
    if (r.soort == family::KinshipKind::Bloed && r.ga == 2 && r.gb == 2 && !r.half) {
        // The replacement is case-sensitive, so it works on the word as delivered and not on the
        // capitalised title: "neef" becomes "Neef (volle neef)".
        QString full = ui::FromAnsi(r.woord);
        full.replace(QStringLiteral("neef"), QStringLiteral("volle neef"));
        full.replace(QStringLiteral("nicht"), QStringLiteral("volle nicht"));
        title += QStringLiteral(" (%1)").arg(full);
    }
    return title;
}

// Plain text keeps a name or sentence with "<" or "&" in it from being read as markup; the
// wrapping lets long sentences fold to the window's width.
QLabel* TextLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

VerwantschapWindow::VerwantschapWindow(QWidget* parent)
    : QDialog(parent), m_word(new QLabel(this)), m_body(new QWidget), m_bodyLayout(nullptr) {
    setObjectName(QStringLiteral("VerwantschapForm"));
    setWindowTitle(QStringLiteral("Verwantschap"));
    auto* layout = new QVBoxLayout(this);
    m_word->setObjectName(QStringLiteral("VerwantschapWoord"));
    m_word->setTextFormat(Qt::PlainText);
    QFont big = m_word->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_word->setFont(big);
    layout->addWidget(m_word);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    // m_body is made without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(m_body);
    m_bodyLayout = new QVBoxLayout(m_body);
    layout->addWidget(scroll, 1);
    auto* close = new QPushButton(QStringLiteral("&Sluiten"), this);
    // The button ends the dialog as rejected, whereas a click on a person's box ends it as
    // accepted.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(640, 480);
}

// A layout doesn't own its widgets, so the widget and its layout item are deleted separately.
// Deleting a group box takes its labels and charts along. The closing stretch has no widget, and
// deleting null does nothing.
void VerwantschapWindow::Clear() {
    while (QLayoutItem* item = m_bodyLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QString VerwantschapWindow::Word() const { return m_word->text(); }

QList<QPushButton*> VerwantschapWindow::Boxes() const {
    QList<QPushButton*> boxes;
    // The search goes down through group boxes and charts. It starts at the body, so the "Sluiten"
    // button, which sits outside it, isn't found.
    for (QPushButton* b : m_body->findChildren<QPushButton*>()) {
        if (b->property("refno").isValid()) boxes.push_back(b);
    }
    return boxes;
}

void VerwantschapWindow::ShowLine(const QString& line) {
    Clear();
    m_word->setText(line);
}

// The path's persons, each a box in a column of its own, a row higher for each step up and a
// row lower for each step down, so A's line climbs to the common ancestor and B's comes down.
QWidget* VerwantschapWindow::Chart(const std::vector<int>& path,
                                   const family::KinshipGraph& graph) {
    auto* chart = new QWidget;
    auto* grid = new QGridLayout(chart);
    grid->setSpacing(4);
    // Levels count upwards from the first person, who stands at 0. A path of two steps up and two
    // down gets levels 0, 1, 2, 1, 0; with highest 2 the rows become 2, 1, 0, 1, 2, in columns 0
    // to 4. Where neither person is the other's parent, as with a couple, the step is 0 and both
    // share a row.
    std::vector<int> level(path.size(), 0);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const int from = graph.IndexOf(path[i - 1]), to = graph.IndexOf(path[i]);
        int step = 0;
        if (from >= 0 && to >= 0 && graph.IsParentOf(to, from)) step = 1;
        if (from >= 0 && to >= 0 && graph.IsParentOf(from, to)) step = -1;
        level[i] = level[i - 1] + step;
    }
    // The path must hold at least one person: for an empty range max_element gives the end, which
    // may not be read.
    const int highest = *std::max_element(level.begin(), level.end());
    for (std::size_t i = 0; i < path.size(); ++i) {
        auto* box = new QPushButton(NameOf(graph, path[i]), chart);
        box->setProperty("refno", path[i]);
        box->setToolTip(QStringLiteral("Maak %1 de hoofdpersoon").arg(NameOf(graph, path[i])));
        const int refno = path[i];
        // The number is captured by value, because `path` belongs to the caller and may be gone
        // when the user clicks.
        connect(box, &QPushButton::clicked, this, [this, refno] {
            accept();
            emit PersonChosen(static_cast<int16_t>(refno));
        });
        grid->addWidget(box, highest - level[i], static_cast<int>(i));
    }
    return chart;
}

void VerwantschapWindow::ShowAnswer(const family::Kinship& answer,
                                    const family::KinshipGraph& graph) {
    Clear();
    const QString a = NameOf(graph, answer.a), b = NameOf(graph, answer.b);
    if (answer.relaties.empty()) {
        m_word->setText(QStringLiteral("Geen verwantschap gevonden tussen %1 en %2").arg(a, b));
    } else if (answer.a == answer.b) {
        m_word->setText(QStringLiteral("%1 is dezelfde persoon").arg(a));
    } else {
        // The word is read from b towards a, so b is named first: "Piet: neef van Jan" when a is
        // Jan. The three texts go into one arg call, so a "%" and digit inside a name isn't taken
        // for a place to fill in.
        m_word->setText(QStringLiteral("%1: %2 van %3").arg(b, ui::FromAnsi(answer.woord), a));
    }
    for (const family::KinshipRelation& r : answer.relaties) {
        // The same person twice gets only the line at the top, without group boxes; the notes
        // below still appear.
        if (answer.a == answer.b) break;
        auto* group = new QGroupBox(Title(r), m_body);
        auto* layout = new QVBoxLayout(group);
        const QString kind = r.soort == family::KinshipKind::Bloed
                                 ? QStringLiteral("bloedverwantschap")
                                 : QStringLiteral("aanverwantschap");
        // A degree of 0 or lower gets no degree line.
        if (r.graad > 0) {
            layout->addWidget(
                TextLabel(QStringLiteral("%1 in de %2 graad")
                              .arg(Capitalised(kind), ui::FromAnsi(family::OrdinalDigits(r.graad))),
                          group));
        }
        if (!r.voorouders.empty()) {
            QStringList names;
            for (const int n : r.voorouders) names << NameOf(graph, n);
            layout->addWidget(TextLabel(
                QStringLiteral("Gemeenschappelijke voorouders: %1").arg(names.join(" en ")),
                group));
        }
        for (std::size_t i = 0; i < r.paden.size(); ++i) {
            // Sentence i belongs to path i; the test allows for fewer sentences than paths, and
            // the chart is then drawn without one.
            if (i < r.zinnen.size()) layout->addWidget(TextLabel(ui::FromAnsi(r.zinnen[i]), group));
            layout->addWidget(Chart(r.paden[i], graph));
        }
        m_bodyLayout->addWidget(group);
    }
    for (const std::string& note : answer.opmerkingen) {
        m_bodyLayout->addWidget(TextLabel(ui::FromAnsi(note), m_body));
    }
    // The stretch takes up the spare height, so that a short answer stays at the top. Clear
    // removes it again before the next answer.
    m_bodyLayout->addStretch(1);
}

}  // namespace app
