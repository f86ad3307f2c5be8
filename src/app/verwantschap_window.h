// The "Verwantschap" window: how the second person is related to the subject: the word, one
// sentence per path, the degree, the common ancestors, and each path drawn as a small chart of
// boxes (A's line up to the common ancestor and down to B); a click on a box makes that person
// the subject.
#pragma once

#include <cstdint>

#include <QDialog>
#include <QList>

#include "family/kinship.h"
#include "family/kinship_graph.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace app {

class VerwantschapWindow : public QDialog {
    Q_OBJECT
  public:
    explicit VerwantschapWindow(QWidget* parent = nullptr);

    // Shows the answer; `graph` names its persons.
    void ShowAnswer(const family::Kinship& answer, const family::KinshipGraph& graph);
    // A line instead of an answer (an unknown person).
    void ShowLine(const QString& line);

    QString Word() const;
    // Every box of every chart, in order, each holding its person's number as "refno".
    QList<QPushButton*> Boxes() const;

  signals:
    // A box was clicked; the window has closed.
    void PersonChosen(int16_t refno);

  private:
    void Clear();
    QWidget* Chart(const std::vector<int>& path, const family::KinshipGraph& graph);

    QLabel* m_word;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
};

}  // namespace app
