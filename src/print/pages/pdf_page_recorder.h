// A page recorder whose reference is a PDF file: the geometry the preview printer's reference
// has on a machine without printers (600 dots per inch, the locale's paper, no margins), with
// Qt Gui only.
#pragma once

#include <QString>

#include "print/pages/page_recorder.h"

class QPdfWriter;

namespace print {

class TPdfPageRecorder : public TPageRecorder {
  public:
    // The file is written by PrintPages, not before.
    explicit TPdfPageRecorder(const QString& file);

  protected:
    void NameJob(const QString& title) override;
    QString JobTarget() const override { return m_file; }

  private:
    QPdfWriter& Writer();

    QString m_file;
};

}  // namespace print
