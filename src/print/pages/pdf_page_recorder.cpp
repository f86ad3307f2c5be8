/*
 * Supplies the page recorder with a PDF writer as its reference and passes the job title on to it.
 */
#include "print/pages/pdf_page_recorder.h"

#include <memory>

#include <QLocale>
#include <QMarginsF>
#include <QPdfWriter>

namespace print {
namespace {

std::unique_ptr<QPdfWriter> MakePdfReference(const QString& file) {
    auto writer = std::make_unique<QPdfWriter>(file);
    writer->setResolution(kPdfResolution);
    writer->setPageSize(QPageSize(PaperForLocale(QLocale())));
    // Without margins the printable area is the whole paper.
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return writer;
}

}  // namespace

TPdfPageRecorder::TPdfPageRecorder(const QString& file)
    : TPageRecorder(MakePdfReference(file)), m_file(file) {}

// The cast holds because the constructor hands over a QPdfWriter and nothing replaces it.
QPdfWriter& TPdfPageRecorder::Writer() { return static_cast<QPdfWriter&>(Reference()); }

void TPdfPageRecorder::NameJob(const QString& title) { Writer().setTitle(title); }

}  // namespace print
