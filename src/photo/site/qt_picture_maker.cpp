/*
 * Turns a list of photo jobs into two JPEG files per job, a view and a thumbnail, on a small pool
 * of threads. The threads take job numbers from one shared counter, and MakeOne carries a job from
 * reading to saving. Each outcome is put at the index of its job: an empty string for success,
 * else the message. A stop request sets one shared flag, which is also handed to the picture
 * reader for the jobs already running.
 */
#include "photo/site/qt_picture_maker.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <QImage>
#include <QImageReader>
#include <QString>

#include "photo/picture/picture_loader.h"

namespace site {

namespace {

// The picture's own size when the reader knows it without decoding, else an invalid size.
QSize OwnSize(const std::string& file) {
    QImageReader reader(QString::fromLocal8Bit(file.c_str()));
    return reader.size();
}

std::string MakeOne(const PictureJob& job, const std::atomic<bool>& cancel) {
    try {
        QImage view = photo::LoadFittedFile(job.source, QSize(kViewSize, kViewSize), &cancel);
        // The reader fits a small picture up to the box: the view is never larger than the
        // picture itself. Asked only after the picture reader took the file.
        if (const QSize own = OwnSize(job.source);
            own.isValid() && !own.isEmpty() && own.width() < view.width()) {
            // boundedTo takes the smaller width and the smaller height: for a picture of 400 by
            // 300 the result is never wider than 400 or higher than 300.
            view = view.scaled(photo::FittedSize(own, view.size()).boundedTo(own),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        const QImage thumbnail =
            view.width() <= kThumbnailSize && view.height() <= kThumbnailSize
                ? view
                : view.scaled(photo::FittedSize(view.size(), QSize(kThumbnailSize, kThumbnailSize)),
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // JPEG holds no alpha: a transparent icon goes on white.
        auto opaque = [](const QImage& image) {
            if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
            QImage out(image.size(), QImage::Format_RGB32);
            out.fill(Qt::white);
            // Premultiplied colours are never above their alpha, so adding 255 - a puts the pixel
            // on white without overflow: half-transparent red (a 128, red 128, green 0) gives red
            // 255 and green 127.
            QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < out.height(); ++y) {
                auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
                const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
                for (int x = 0; x < out.width(); ++x) {
                    const int a = qAlpha(from[x]);
                    to[x] = qRgb(qRed(from[x]) + (255 - a), qGreen(from[x]) + (255 - a),
                                 qBlue(from[x]) + (255 - a));
                }
            }
            return out;
        };
        if (!opaque(view).save(QString::fromLocal8Bit(job.view.c_str()), "JPEG", 85) ||
            !opaque(thumbnail).save(QString::fromLocal8Bit(job.thumbnail.c_str()), "JPEG", 85)) {
            return "Kan de foto " + job.source + " niet opslaan";
        }
        return "";
    } catch (const photo::EPictureError& error) {
        return error.what();
    }
}

}  // namespace

std::vector<std::string> QtPictureMaker::Make(const std::vector<PictureJob>& jobs,
                                              const std::function<bool()>& stop) {
    std::vector<std::string> results(jobs.size());
    if (jobs.empty()) return results;
    if (m_ensureApplication) m_ensureApplication();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> cancel{false};
    std::mutex stopMutex;
    // hardware_concurrency may return 0, which the clamp raises to 1. With 3 jobs on 8 cores 3
    // threads work.
    unsigned threads = m_threads != 0 ? m_threads : std::thread::hardware_concurrency();
    threads = std::clamp(threads, 1u, 8u);
    threads =
        std::min<unsigned>(threads, static_cast<unsigned>(std::max<std::size_t>(jobs.size(), 1)));
    auto work = [&] {
        // next++ hands each index to one thread, so the threads write to different results and
        // need no lock there. After a stop the remaining jobs still get a message, since an empty
        // one would mean success.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            if (!cancel && stop) {
                const std::lock_guard<std::mutex> lock(stopMutex);
                if (stop()) cancel = true;
            }
            results[i] = cancel ? "Foto " + jobs[i].source + " niet gemaakt: gestopt"
                                : MakeOne(jobs[i], cancel);
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too. All are joined before the return, as
    // work uses this function's locals.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return results;
}

}  // namespace site
