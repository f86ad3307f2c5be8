#include "photo/picture/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <QtGlobal>

#include "photo/picture/picture_loader.h"
#include "photo/picture/picture_messages.h"

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace photo {
namespace {

enum class Failure { Unreadable, TooLarge, Memory, Scans, Cancelled, TimedOut };

// Everything one decode needs, outside the frame that libjpeg's errors jump back to: the jump
// skips libjpeg's frames and the callbacks below, none of which holds an object to destroy.
struct Job {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    const DecodeGuard* guard = nullptr;
    Failure failure = Failure::Unreadable;
    QImage image;
    std::vector<JSAMPLE> row;  // one line of CMYK samples
};

[[noreturn]] void Fail(j_common_ptr cinfo, Failure failure) {
    Job* job = static_cast<Job*>(cinfo->client_data);
    job->failure = failure;
    std::longjmp(job->jump, 1);
}

// libjpeg's errors jump back instead of ending the program.
[[noreturn]] void OnError(j_common_ptr cinfo) {
    const int code = cinfo->err->msg_code;
    Fail(cinfo, code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE ? Failure::Memory
                                                                            : Failure::Unreadable);
}

// Warnings (damaged data, which libjpeg gets over) are not written anywhere.
void Quiet(j_common_ptr) {}

// Called for every row of coefficients read and every output pass: the scan count of a
// progressive picture, the caller's wish and the time budget.
void OnProgress(j_common_ptr cinfo) {
    Job* job = static_cast<Job*>(cinfo->client_data);
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kJpegScanLimit) {
        Fail(cinfo, Failure::Scans);
    }
    switch (job->guard->Check()) {
        case DecodeGuard::Stop::Cancelled:
            Fail(cinfo, Failure::Cancelled);
        case DecodeGuard::Stop::TimedOut:
            Fail(cinfo, Failure::TimedOut);
        case DecodeGuard::Stop::None:
            break;
    }
}

bool OutputWithinBudget(const jpeg_decompress_struct& cinfo) {
    return WithinPixelBudget(cinfo.output_width, cinfo.output_height);
}

// The smallest scale n/8 whose output covers `target` within a tenth (the full size when none
// does): a camera photo shown at 1620 x 1080 is decoded at 1/4 (1500 x 1000) and enlarged a
// little, rather than at 3/8, whose scaled transform costs a fifth more time than the picture
// gains in sharpness. Made smaller while its output is past the pixel budget: a panorama larger
// than the budget is decoded at 1/2, 1/4 or 1/8 of its size. False when even 1/8 is too large.
bool ChooseScale(jpeg_decompress_struct& cinfo, QSize target) {
    cinfo.scale_denom = 8;
    unsigned n = 1;
    for (; n <= 8; ++n) {
        cinfo.scale_num = n;
        jpeg_calc_output_dimensions(&cinfo);
        if (static_cast<int64_t>(cinfo.output_width) * 11 >= target.width() * 10 &&
            static_cast<int64_t>(cinfo.output_height) * 11 >= target.height() * 10) {
            break;
        }
    }
    for (n = std::min(n, 8u); !OutputWithinBudget(cinfo) && n > 1;) {
        // Of the scales between, libjpeg-turbo's 1/2, 1/4 and 1/8 are its fastest.
        n = n > 4 ? 4 : n > 2 ? 2 : 1;
        cinfo.scale_num = n;
        jpeg_calc_output_dimensions(&cinfo);
    }
    return OutputWithinBudget(cinfo);
}

// CMYK as Adobe writes it (inverted, flagged by its marker) or plain.
void CmykToRgb32(const JSAMPLE* in, QRgb* out, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, in += 4) {
        if (inverted) {
            const int k = in[3];
            out[x] = qRgb(in[0] * k / 255, in[1] * k / 255, in[2] * k / 255);
        } else {
            const int k = 255 - in[3];
            out[x] = qRgb(k - in[0] * k / 255, k - in[1] * k / 255, k - in[2] * k / 255);
        }
    }
}

// The decode proper; false with job.failure set when libjpeg or a limit stopped it.
bool Run(Job& job, const unsigned char* data, std::size_t size,
         const std::function<QSize(QSize)>& wanted) {
    if (setjmp(job.jump) != 0) return false;
    jpeg_decompress_struct& cinfo = job.cinfo;
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kJpegMemoryLimit;
    cinfo.progress = &job.progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (!ChooseScale(cinfo, wanted(QSize(static_cast<int>(cinfo.image_width),
                                         static_cast<int>(cinfo.image_height))))) {
        Fail(reinterpret_cast<j_common_ptr>(&cinfo), Failure::TooLarge);
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
#else
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_ARGB;
#endif
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    job.image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                       QImage::Format_RGB32);
    if (job.image.isNull()) Fail(reinterpret_cast<j_common_ptr>(&cinfo), Failure::Memory);
    if (cmyk) job.row.resize(static_cast<std::size_t>(cinfo.output_width) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW row = cmyk ? job.row.data() : job.image.scanLine(y);
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;  // data ended: the rest stays
        if (cmyk) {
            CmykToRgb32(row, reinterpret_cast<QRgb*>(job.image.scanLine(y)), cinfo.output_width,
                        cinfo.saw_Adobe_marker != 0);
        }
    }
    return true;
}

const char* MessageOf(Failure failure) {
    switch (failure) {
        case Failure::TooLarge:
            return kPictureTooLarge;
        case Failure::Memory:
            return kPictureTooMuchMemory;
        case Failure::Scans:
            return kPictureTooManyScans;
        case Failure::Cancelled:
            return kPictureCancelled;
        case Failure::TimedOut:
            return kPictureTooSlow;
        case Failure::Unreadable:
            break;
    }
    return kPictureUnreadable;
}

}  // namespace

bool LooksLikeJpeg(const unsigned char* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

QImage DecodeJpeg(const unsigned char* data, std::size_t size,
                  const std::function<QSize(QSize)>& wanted, const DecodeGuard& guard,
                  const QString& name) {
    if (!LooksLikeJpeg(data, size)) throw EPictureError(PictureMessage(name, kPictureNotJpeg));
    Job job;
    job.guard = &guard;
    job.cinfo.err = jpeg_std_error(&job.err);
    job.err.error_exit = OnError;
    job.err.output_message = Quiet;
    job.cinfo.client_data = &job;
    job.progress.progress_monitor = OnProgress;
    const bool ok = Run(job, data, size, wanted);
    jpeg_destroy_decompress(&job.cinfo);
    if (ok) return std::move(job.image);
    if (job.failure == Failure::Cancelled) {
        throw EPictureCancelled(PictureMessage(name, kPictureCancelled));
    }
    throw EPictureError(PictureMessage(name, MessageOf(job.failure)));
}

}  // namespace photo
