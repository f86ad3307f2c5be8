#include "photo/picture/metafile_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include "photo/picture/bounded_drawing.h"
#include "photo/picture/picture_decoder.h"
#include "photo/picture/picture_limits.h"
#include "photo/picture/picture_loader.h"
#include "photo/picture/picture_messages.h"

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
#include <uemf.h>
#include <uemf_safe.h>
}

namespace photo {
namespace {

// An enhanced metafile starts with the header record (type 1) whose signature at offset 40 is
// " EMF"; anything else is taken for a Windows metafile (placeable or not).
bool IsEmf(const QByteArray& bytes) {
    return bytes.size() >= 44 && static_cast<unsigned char>(bytes[0]) == 1 && bytes[1] == 0 &&
           bytes[2] == 0 && bytes[3] == 0 && std::memcmp(bytes.constData() + 40, " EMF", 4) == 0;
}

// The header record's description (UTF-16 count at 60, offset at 64) and pixel format (size at
// 88, offset at 92, when the header is that long) are not drawn, and the record check does not
// look at them: they are cleared in the converter's copy, so that a damaged one is never read.
void ClearHeaderExtras(QByteArray& emf) {
    const quint32 size = qFromLittleEndian<quint32>(emf.constData() + 4);
    std::memset(emf.data() + 60, 0, 8);
    if (size >= 100) std::memset(emf.data() + 88, 0, 8);
}

// Record types the record check of libuemf 0.2.8 does not look into (it reports them as safe and
// writes a warning): undefined numbers and rare records (text lists, OpenGL, escapes, colour
// profiles) that picture files hardly hold. A file with one of them is refused.
bool UncheckedEmfRecord(quint32 type) {
    switch (type) {
        case U_EMR_UNDEF69:
        case U_EMR_POLYTEXTOUTA:
        case U_EMR_POLYTEXTOUTW:
        case U_EMR_GLSRECORD:
        case U_EMR_GLSBOUNDEDRECORD:
        case U_EMR_DRAWESCAPE:
        case U_EMR_EXTESCAPE:
        case U_EMR_UNDEF107:
        case U_EMR_FORCEUFIMAPPING:
        case U_EMR_NAMEDESCAPE:
        case U_EMR_COLORCORRECTPALETTE:
        case U_EMR_SETICMPROFILEA:
        case U_EMR_SETICMPROFILEW:
        case U_EMR_UNDEF117:
        case U_EMR_SETLINKEDUFIS:
        case U_EMR_SETTEXTJUSTIFICATION:
        case U_EMR_COLORMATCHTOTARGETW:
            return true;
        default:
            return type < U_EMR_MIN || type > U_EMR_MAX;
    }
}

// The records of an enhanced metafile as the converter walks them. It trusts every record's size
// and the offsets and counts inside the records; a damaged file would make it read past its
// buffer. So each record must lie inside the file and pass the record check of libuemf (the
// library the converter reads records with), up to the end record or the file's end.
bool SafeEmfRecords(const QByteArray& bytes) {
    const char* b = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype at = 0;
    while (at + 8 <= n) {
        const quint32 type = qFromLittleEndian<quint32>(b + at);
        const quint32 size = qFromLittleEndian<quint32>(b + at + 4);
        if (size < 8 || size % 4 != 0 || size > static_cast<quint64>(n - at)) return false;
        if (UncheckedEmfRecord(type) || U_emf_record_safe(b + at) == 0) return false;
        // The header comes first and only first, with at least its 88 bytes of fixed fields.
        if ((at == 0) != (type == U_EMR_HEADER) || (at == 0 && size < 88)) return false;
        if (type == U_EMR_EOF) return true;
        at += size;
    }
    return at == n;
}

// What the converter's work grows with: the records, and the points it copies. Each saved device
// state and each clip path selection copies the current path and clip path, so a path of
// thousands of points saved thousands of times costs gigabytes. A path's points are bounded by
// its records' sizes (a point takes at least 4 bytes); the clip path kept is bounded by the
// largest path selected. Called on records that passed SafeEmfRecords.
bool EmfWithinLimits(const QByteArray& bytes) {
    const char* b = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype at = 0;
    int records = 0;
    bool inPath = false;
    int64_t pathPoints = 0, clipPoints = 0, copied = 0;
    while (at + 8 <= n) {
        const quint32 type = qFromLittleEndian<quint32>(b + at);
        const quint32 size = qFromLittleEndian<quint32>(b + at + 4);
        if (++records > kMetafileRecordLimit) return false;
        switch (type) {
            case U_EMR_BEGINPATH:
                inPath = true;
                pathPoints = 0;
                break;
            case U_EMR_ABORTPATH:
                inPath = false;
                pathPoints = 0;
                break;
            case U_EMR_ENDPATH:
                inPath = false;
                break;
            case U_EMR_SELECTCLIPPATH:
                clipPoints = std::max(clipPoints, pathPoints);
                copied += pathPoints;
                break;
            case U_EMR_SAVEDC:
                copied += pathPoints + clipPoints;
                break;
            default:
                if (inPath) pathPoints += size / 4;
                break;
        }
        if (copied > kEmfCopiedPointLimit) return false;
        if (type == U_EMR_EOF) return true;
        at += size;
    }
    return true;
}

// The records of a Windows metafile after its header, counted up to the end record or up to
// where the converter would stop (a record shorter than its own fields or longer than the file).
bool WmfWithinLimits(const QByteArray& bytes, qsizetype start) {
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype at = start + 18;
    int records = 0;
    while (at + 6 <= n) {
        const quint32 words = qFromLittleEndian<quint32>(b + at);
        const quint16 function = qFromLittleEndian<quint16>(b + at + 4);
        if (++records > kMetafileRecordLimit) return false;
        if (function == 0 || words < 3 || words > static_cast<quint64>(n - at) / 2) return true;
        at += static_cast<qsizetype>(words) * 2;
    }
    return true;
}

// The drawing the converted picture asks for: its size and its number of elements.
bool SvgWithinLimits(const QByteArray& svg) {
    return svg.size() <= kSvgByteLimit && svg.count('<') <= kSvgElementLimit;
}

// A Windows metafile's header as the converter trusts it: after the optional 22-byte placeable
// header (key D7 CD C6 9A) come the type (1 or 2), the header size in words (9), the version,
// the file size in words, the number of objects and the largest record in words. The converter
// allocates the largest record up front; no record can be longer than the file, so a larger
// claim is damage, refused before it becomes an allocation of gigabytes. So are more records
// than the limit.
bool PlausibleWmfHeader(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype start =
        bytes.size() >= 4 && qFromLittleEndian<quint32>(b) == 0x9AC6CDD7u ? 22 : 0;
    if (bytes.size() < start + 18) return false;
    const quint16 type = qFromLittleEndian<quint16>(b + start);
    const quint16 headerWords = qFromLittleEndian<quint16>(b + start + 2);
    const quint32 largestRecordWords = qFromLittleEndian<quint32>(b + start + 12);
    return (type == 1 || type == 2) && headerWords == 9 &&
           static_cast<quint64>(largestRecordWords) * 2 <=
               static_cast<quint64>(bytes.size() - start) &&
           WmfWithinLimits(bytes, start);
}

// libwmf's output stream over a QByteArray (its context).
int AppendSvgText(char* text, void* context) {
    try {
        static_cast<QByteArray*>(context)->append(text);
        return 0;
    } catch (const std::bad_alloc&) {
        return EOF;
    }
}
int ClearSvgText(void* context) {
    static_cast<QByteArray*>(context)->clear();
    return 0;
}

// Neither converter promises to be reentrant; one conversion at a time (pictures are read on a
// worker thread too).
std::mutex& ConverterMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

QByteArray EmfToSvg(const QByteArray& emf) {
    if (emf.size() > kMetafileFileLimit || !IsEmf(emf) || !SafeEmfRecords(emf) ||
        !EmfWithinLimits(emf)) {
        return {};
    }
    generatorOptions options{};
    char nameSpace[] = "svg";
    options.nameSpace = nameSpace;
    options.verbose = false;
    // The drawing of the plain records, as Windows' metafile player draws it; the EMF+ records in
    // comments are left alone (the record check above does not look inside them).
    options.emfplus = false;
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t length = 0;
    QByteArray input = emf;  // the converter takes a mutable buffer
    ClearHeaderExtras(input);
    std::lock_guard<std::mutex> lock(ConverterMutex());
    const int ok =
        emf2svg(input.data(), static_cast<size_t>(input.size()), &out, &length, &options);
    QByteArray svg;
    if (ok && out != nullptr) svg = QByteArray(out, static_cast<qsizetype>(length));
    std::free(out);
    return svg;
}

QByteArray WmfToSvg(const QByteArray& wmf) {
    if (wmf.size() > kMetafileFileLimit || !PlausibleWmfHeader(wmf)) return {};
    std::lock_guard<std::mutex> lock(ConverterMutex());
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    wmfAPI* api = nullptr;
    // Quiet: a damaged file is reported once, as the picture error, not on stderr.
    if (wmf_api_create(
            &api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG,
            &options) != wmf_E_None) {
        if (api != nullptr) wmf_api_destroy(api);
        return {};
    }
    QByteArray input = wmf;
    QByteArray svg;
    wmfD_Rect bbox;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), input.size()) ==
            wmf_E_None &&
        wmf_scan(api, 0, &bbox) == wmf_E_None) {
        wmf_svg_t* data = WMF_SVG_GetData(api);
        // The SVG text grows in a QByteArray: libwmf's own memory stream grows it a little at a
        // time, which costs time quadratic in the drawing's size.
        wmfStream out{&svg, AppendSvgText, ClearSvgText};
        data->out = &out;
        data->Description = nullptr;
        data->bbox = bbox;
        unsigned int w = 0, h = 0;
        wmf_display_size(api, &w, &h, 72, 72);
        data->width = w > 0 ? w : 1;
        data->height = h > 0 ? h : 1;
        if (wmf_play(api, 0, &bbox) != wmf_E_None) svg.clear();
        data->out = nullptr;
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return svg;
}

QImage DrawMetafile(const QByteArray& bytes, const QString& name, QSize box, bool stretch,
                    const DecodeGuard& guard) {
    const auto refuse = [&](const char* why) { return EPictureError(PictureMessage(name, why)); };
    if (guard.Check() == DecodeGuard::Stop::Cancelled) {
        throw EPictureCancelled(PictureMessage(name, kPictureCancelled));
    }
    const QByteArray svg = IsEmf(bytes) ? EmfToSvg(bytes) : WmfToSvg(bytes);
    if (svg.isEmpty() || !SvgWithinLimits(svg)) throw refuse(kMetafileUnreadable);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) throw refuse(kMetafileUnreadable);
    QSize size = renderer.defaultSize();
    if (size.isEmpty()) size = renderer.viewBox().size();
    const QSize target = stretch ? box : FittedSize(size.isEmpty() ? box : size, box);
    if (target.isEmpty() || !WithinPixelBudget(target.width(), target.height())) {
        throw refuse(kMetafileUnreadable);
    }
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) throw refuse(kMetafileUnreadable);
    image.fill(Qt::transparent);
    // Counted first, then drawn: a drawing past the budget costs only its count.
    BoundedDrawing::Outcome outcome = BoundedDrawing::Outcome::Drawn;
    for (const bool dryRun : {true, false}) {
        BoundedDrawing drawing(image, guard, kMetafileEdgeBudget, dryRun);
        {
            QPainter painter(&drawing);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
        }
        outcome = drawing.Result();
        if (outcome != BoundedDrawing::Outcome::Drawn) break;
    }
    switch (outcome) {
        case BoundedDrawing::Outcome::Drawn:
            return image;
        case BoundedDrawing::Outcome::Cancelled:
            throw EPictureCancelled(PictureMessage(name, kPictureCancelled));
        case BoundedDrawing::Outcome::TimedOut:
            throw refuse(kPictureTooSlow);
        case BoundedDrawing::Outcome::OverBudget:
            break;
    }
    throw refuse(kMetafileTooLarge);
}

QImage RenderMetafileBytes(const QByteArray& bytes, QSize box, bool stretch) {
    try {
        return DrawMetafile(bytes, QString(), box, stretch, DecodeGuard());
    } catch (const EPictureError&) {
        return QImage();
    }
}

bool HasMetafileExtension(const QString& name) {
    return name.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive);
}

}  // namespace photo
