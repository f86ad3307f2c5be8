/*
 * Draws a pedigree chart in a child window and lets the user pick people from it with the mouse.
 * The window asks its family callback for the data, builds a chart for the current person and
 * number of generations, and hands it to the view, which keeps its own copy for painting, hover
 * hints and clicks. The view's signals are passed on by the window under the same names, so the
 * owner connects only to the window. The number of generations is read from the form storage at
 * construction and written back when it changes.
 */
#include "app/kwartier_chart_window.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app {

namespace {
// The free border around the chart, in pixels.
constexpr int kChartMargin = 8;
const QString kGeneratiesKey = QStringLiteral("Generaties");
}  // namespace

KwartierChartView::KwartierChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KwartierstaatTekening"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(320, 200);
    // Without tracking, Qt sends move events only while a button is held, and the hover hint would
    // not appear.
    setMouseTracking(true);
}

void KwartierChartView::mouseMoveEvent(QMouseEvent* event) {
    QString hint;
    const QRectF area = ChartArea();
    for (const forms::ChartBox& b : m_chart.boxes) {
        if (forms::ChartBoxRect(b.kekule, m_chart.generations, area).contains(event->position())) {
            // Name and years go in with one arg call, so a "%3" inside a name is not taken for a
            // marker. With empty years, "4 Jan " is trimmed to "4 Jan".
            hint = QStringLiteral("%1 %2 %3").arg(b.kekule).arg(b.name, b.years).trimmed();
            break;
        }
    }
    if (hint != m_hint) {
        m_hint = hint;
        emit HintTextChanged(hint);
    }
    QWidget::mouseMoveEvent(event);
}

void KwartierChartView::SetChart(forms::KwartierChart chart) {
    m_chart = std::move(chart);
    update();
}

// Painting, hovering and clicking all use this rectangle, so hits match what is drawn. A 320 by
// 200 view gives 304 by 184.
QRectF KwartierChartView::ChartArea() const {
    return QRectF(rect()).adjusted(kChartMargin, kChartMargin, -kChartMargin, -kChartMargin);
}

void KwartierChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    forms::DrawKwartierChart(painter, ChartArea(), m_chart);
}

void KwartierChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const int person = forms::ChartPersonAt(m_chart, ChartArea(), event->position());
    if (person != 0) emit PersonChosen(person);
}

KwartierChartWindow::KwartierChartWindow(const QString& iniFile,
                                         std::function<const family::Family*()> family,
                                         QWidget* parent)
    : QWidget(parent),
      m_family(std::move(family)),
      m_storage(iniFile, QStringLiteral("KwartierstaatForm")) {
    setObjectName(QStringLiteral("KwartierstaatForm"));
    setWindowTitle(QStringLiteral("Kwartierstaat"));
    // The stored number may lie outside the allowed range, so it is clamped before use.
    m_generations =
        std::clamp(m_storage.ReadInteger(kGeneratiesKey, forms::kChartDefaultGenerations),
                   forms::kChartLeastGenerations, forms::kChartMostGenerations);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 0);
    auto* label = new QLabel(QStringLiteral("Ge&neraties:"), this);
    m_box = new QSpinBox(this);
    m_box->setObjectName(QStringLiteral("KwartierstaatGeneraties"));
    m_box->setRange(forms::kChartLeastGenerations, forms::kChartMostGenerations);
    m_box->setValue(m_generations);
    label->setBuddy(m_box);
    bar->addWidget(label);
    bar->addWidget(m_box);
    bar->addStretch(1);
    auto* print = new QPushButton(QStringLiteral("Af&drukken..."), this);
    print->setObjectName(QStringLiteral("KwartierstaatAfdrukken"));
    bar->addWidget(print);
    layout->addLayout(bar);
    m_view = new KwartierChartView(this);
    layout->addWidget(m_view, 1);
    connect(print, &QPushButton::clicked, this, &KwartierChartWindow::PrintRequested);
    // Connected after setRange and setValue, as their value changes would otherwise reach
    // SetGenerations during set-up and could overwrite the stored number.
    connect(m_box, &QSpinBox::valueChanged, this, &KwartierChartWindow::SetGenerations);
    connect(m_view, &KwartierChartView::PersonChosen, this, &KwartierChartWindow::PersonChosen);
    connect(m_view, &KwartierChartView::HintTextChanged, this,
            &KwartierChartWindow::HintTextChanged);
    resize(760, 520);
}

KwartierChartWindow::~KwartierChartWindow() = default;

// The family is fetched anew on each call, not kept. Without a callback or a family the view gets
// a chart with no boxes.
void KwartierChartWindow::ShowPerson(int person) {
    m_person = person;
    const family::Family* family = m_family ? m_family() : nullptr;
    m_view->SetChart(family ? forms::MakeKwartierChart(*family, person, m_generations)
                            : forms::KwartierChart{m_generations, {}});
}

void KwartierChartWindow::SetGenerations(int generations) {
    generations =
        std::clamp(generations, forms::kChartLeastGenerations, forms::kChartMostGenerations);
    if (generations == m_generations) return;
    // Set before the spin box, because setValue can emit valueChanged and re-enter this method;
    // the nested call then finds an equal number and returns.
    m_generations = generations;
    m_box->setValue(generations);
    m_storage.WriteInteger(kGeneratiesKey, generations);
    ShowPerson(m_person);
}

}  // namespace app
