// The "Kwartierstaat" child window: the subject's ancestors drawn as boxes (the chart's one
// drawing function), following the subject; a click on a box makes that person the subject.
// The number of generations (3 to 6) is stored in the window's own settings section.
#pragma once

#include <functional>

#include <QWidget>

#include "forms/chart/kwartier_chart.h"
#include "ui/form_storage.h"

class QSpinBox;

namespace app {

class KwartierChartView : public QWidget {
    Q_OBJECT
  public:
    explicit KwartierChartView(QWidget* parent = nullptr);
    void SetChart(forms::KwartierChart chart);
    const forms::KwartierChart& Chart() const { return m_chart; }
    // Where the chart is drawn inside the view.
    QRectF ChartArea() const;

  signals:
    void PersonChosen(int person);
    // The box under the pointer: "2 Kees van der Korvel 1900-1975"; "" beside the boxes.
    void HintTextChanged(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    forms::KwartierChart m_chart;
    QString m_hint;
};

class KwartierChartWindow : public QWidget {
    Q_OBJECT
  public:
    // `iniFile`: the program's settings file, read and written through its storage.
    // `family` gives the family read now (nullptr: none), at every drawing.
    KwartierChartWindow(const QString& iniFile, std::function<const family::Family*()> family,
                        QWidget* parent = nullptr);
    ~KwartierChartWindow() override;

    // Draws `person`'s chart.
    void ShowPerson(int person);
    int Person() const { return m_person; }
    int Generations() const { return m_generations; }
    void SetGenerations(int generations);
    KwartierChartView* View() const { return m_view; }
    QSpinBox* GeneratiesBox() const { return m_box; }

  signals:
    void PersonChosen(int person);
    void PrintRequested();
    void HintTextChanged(const QString& text);

  private:
    std::function<const family::Family*()> m_family;
    int m_person = 0;
    int m_generations = forms::kChartDefaultGenerations;
    ui::FormStorage m_storage;
    KwartierChartView* m_view = nullptr;
    QSpinBox* m_box = nullptr;
};

}  // namespace app
