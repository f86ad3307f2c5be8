/*
 * Turns a metafile's bytes into SVG text and paints that, fitted into a box, onto a transparent
 * image. RenderMetafile reads the whole file, picks the converter by IsEmf and lets QSvgRenderer
 * draw the result. The converters report failure as an empty array, which RenderMetafile turns
 * into EPictureError; they share one mutex, held for the conversion but not for the painting.
 */
#include "photo/metafile_renderer.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "photo/picture_loader.h"

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace photo {
namespace {

// An enhanced metafile starts with the header record (type 1) whose signature at offset 40 is
// " EMF"; anything else is taken for a Windows metafile (placeable or not).
bool IsEmf(const QByteArray& bytes) {
    // The 44 bytes take in the signature at 40 to 43. All four type bytes are compared because a
    // Windows metafile can also begin with 01 00, followed by its header size 09 00.
    return bytes.size() >= 44 && static_cast<unsigned char>(bytes[0]) == 1 && bytes[1] == 0 &&
           bytes[2] == 0 && bytes[3] == 0 && std::memcmp(bytes.constData() + 40, " EMF", 4) == 0;
}

// Neither converter promises to be reentrant; one conversion at a time (pictures are read on a
// worker thread too).
std::mutex& ConverterMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

QByteArray EmfToSvg(const QByteArray& emf) {
    if (!IsEmf(emf)) return {};
    generatorOptions options{};
    char nameSpace[] = "svg";
    options.nameSpace = nameSpace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t length = 0;
    QByteArray input = emf;  // the converter takes a mutable buffer
    std::lock_guard<std::mutex> lock(ConverterMutex());
    const int ok =
        emf2svg(input.data(), static_cast<size_t>(input.size()), &out, &length, &options);
    QByteArray svg;
    if (ok && out != nullptr) svg = QByteArray(out, static_cast<qsizetype>(length));
    // Freed on success and failure alike, after QByteArray has made its own copy; free accepts
    // null.
    std::free(out);
    return svg;
}

QByteArray WmfToSvg(const QByteArray& wmf) {
    if (wmf.size() < 18) return {};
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
    // The order matters: the scan needs the opened file and yields the bounding box that the SVG
    // device and wmf_play are then given.
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), input.size()) ==
            wmf_E_None &&
        wmf_scan(api, 0, &bbox) == wmf_E_None) {
        wmf_svg_t* data = WMF_SVG_GetData(api);
        data->out = wmf_stream_create(api, nullptr);
        data->Description = nullptr;
        data->bbox = bbox;
        unsigned int w = 0, h = 0;
        wmf_display_size(api, &w, &h, 72, 72);
        // A side measured as zero becomes 1, so the SVG device is not given an empty size.
        data->width = w > 0 ? w : 1;
        data->height = h > 0 ? h : 1;
        const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
        char* out = nullptr;
        unsigned long length = 0;
        // Destroying the stream hands over the collected text, so it is done even when playing
        // failed; the text is then dropped.
        if (data->out != nullptr) wmf_stream_destroy(api, data->out, &out, &length);
        if (played && out != nullptr) svg = QByteArray(out, static_cast<qsizetype>(length));
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return svg;
}

QImage RenderMetafile(const QString& file, QSize box) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        throw EPictureError(QStringLiteral("%1: %2").arg(file, in.errorString()).toStdString());
    }
    const QByteArray bytes = in.readAll();
    const QByteArray svg = IsEmf(bytes) ? EmfToSvg(bytes) : WmfToSvg(bytes);
    QSvgRenderer renderer(svg);
    if (svg.isEmpty() || !renderer.isValid()) {
        throw EPictureError(
            QStringLiteral("%1: not a metafile that can be drawn").arg(file).toStdString());
    }
    QSize size = renderer.defaultSize();
    if (size.isEmpty()) size = renderer.viewBox().size();
    // The SVG's default size is preferred, then its view box; when both are empty the drawing
    // takes the box itself.
    const QSize fitted = FittedSize(size.isEmpty() ? box : size, box);
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        throw EPictureError(QStringLiteral("%1: cannot be drawn").arg(file).toStdString());
    }
    // A new QImage holds uninitialised pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(fitted)));
    return image;
}

}  // namespace photo
