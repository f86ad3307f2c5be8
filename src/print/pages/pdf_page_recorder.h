// A page recorder whose reference is a PDF file: the geometry the preview printer's reference
// has on a machine without printers (600 dots per inch, the locale's paper, no margins), with
// Qt Gui only.
#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "print/pages/page_recorder.h"

class QPdfWriter;

namespace print {

class TPdfPageRecorder : public TPageRecorder {
  public:
    // The file is written by PrintPages, not before: onto a temporary beside it, every write
    // checked, that replaces it only when the job has ended (files::ReplacingFile).
    explicit TPdfPageRecorder(const QString& file);
    ~TPdfPageRecorder() override;

    // Called before each piece of the PDF is written: a point where the caller may end the
    // program (the temporary then goes with files::RemoveUnfinishedTemporaries).
    std::function<void()> BeforeWrite;

  protected:
    void NameJob(const QString& title) override;
    QString JobTarget() const override { return m_file; }
    void BeginJobOutput() override;
    void FinishJobOutput() override;
    void AbandonJobOutput() noexcept override;

  private:
    class JobDevice;
    TPdfPageRecorder(const QString& file, std::unique_ptr<JobDevice> device);
    QPdfWriter& Writer();

    QString m_file;
    // The PDF writer's device. The writer (the base's reference) is destroyed after it, but
    // touches its device only during a job.
    std::unique_ptr<JobDevice> m_device;
};

}  // namespace print
