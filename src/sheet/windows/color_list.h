// TColorList: a drop-down list of colours with swatches (the sixteen standard colours), which
// also holds any other colour it is given. With `withOther`, a last entry "Andere..." picks any
// colour in the colour dialog.
#pragma once

#include <QColor>
#include <QComboBox>

namespace sheet {

class TColorList : public QComboBox {
    Q_OBJECT

  public:
    explicit TColorList(bool withOther, QWidget* parent = nullptr);

    QColor Color() const;
    // Selects `color`, adding it to the list when it is not there. ColorChanged follows only
    // when the colour differs from the one shown.
    void SetColor(const QColor& color);

  signals:
    void ColorChanged(const QColor& color);

  private:
    int IndexOf(const QColor& color) const;
    int AddColor(const QColor& color, const QString& name);
    void Chosen(int index);

    bool m_withOther;
    QColor m_current;
};

}  // namespace sheet
