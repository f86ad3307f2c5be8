/*
 * Produces the PDF through one QPdfWriter that is built with the recorder and kept over its jobs.
 * BeginJobOutput opens a job on the writer's device, the writer's bytes pass through that device
 * into a replacing file, and FinishJobOutput commits them or AbandonJobOutput drops them. Bytes
 * that arrive with no job open are refused with -1.
 */
#include "print/pages/pdf_page_recorder.h"

#include <memory>
#include <optional>

#include <QFile>
#include <QLocale>
#include <QMarginsF>
#include <QPdfWriter>

#include "ui/replacing_file_device.h"

namespace print {

// The PDF writer's device for the whole life of the recorder; each job writes through it onto
// a checked temporary that replaces the file when the job has ended.
class TPdfPageRecorder::JobDevice : public QIODevice {
  public:
    JobDevice() { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

    void Begin(const QString& file, std::function<void()> beforeWrite) {
        // A job still held from before is dropped uncommitted, before the next one is constructed.
        m_job.reset();
        m_job.emplace(file, std::move(beforeWrite));
    }
    void Finish() {
        // If Commit throws, m_job stays set, and Abandon is then what lets go of the job.
        if (m_job) m_job->Commit();
        m_job.reset();
    }
    void Abandon() noexcept { m_job.reset(); }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        return m_job ? m_job->write(data, size) : -1;
    }

  private:
    std::optional<ui::ReplacingFileDevice> m_job;
};

namespace {

std::unique_ptr<QPdfWriter> MakePdfReference(QIODevice* device) {
    auto writer = std::make_unique<QPdfWriter>(device);
    writer->setResolution(kPdfResolution);
    writer->setPageSize(QPageSize(PaperForLocale(QLocale())));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return writer;
}

}  // namespace

TPdfPageRecorder::TPdfPageRecorder(const QString& file)
    : TPdfPageRecorder(file, std::make_unique<JobDevice>()) {}

// The base is initialised before the members, so the writer gets the raw pointer while the
// parameter still owns the device; only then does m_device take it over.
TPdfPageRecorder::TPdfPageRecorder(const QString& file, std::unique_ptr<JobDevice> device)
    : TPageRecorder(MakePdfReference(device.get())), m_file(file), m_device(std::move(device)) {}

TPdfPageRecorder::~TPdfPageRecorder() = default;

QPdfWriter& TPdfPageRecorder::Writer() { return static_cast<QPdfWriter&>(Reference()); }

void TPdfPageRecorder::NameJob(const QString& title) { Writer().setTitle(title); }

void TPdfPageRecorder::BeginJobOutput() {
    try {
        // The job gets its own copy of BeforeWrite, so assigning another one takes effect from the
        // next job.
        m_device->Begin(m_file, BeforeWrite);
    } catch (const files::FileWriteError& e) {
        throw std::runtime_error(e.what());
    }
}

void TPdfPageRecorder::FinishJobOutput() { m_device->Finish(); }

void TPdfPageRecorder::AbandonJobOutput() noexcept { m_device->Abandon(); }

}  // namespace print
