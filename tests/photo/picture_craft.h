// Pictures made in the tests, byte by byte or with libjpeg: JPEG files with chosen pixels, scan
// scripts, patched headers and Exif orientations; BMP headers claiming any size.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <utility>
#include <vector>

#include <QImage>

#include "metafile_fixture.h"

namespace phototest {

struct JpegOptions {
    bool gray = false;
    bool progressive = false;           // libjpeg's simple progression
    std::vector<jpeg_scan_info> scans;  // a scan script of its own, when not empty
    int quality = 95;
};
inline JpegOptions Progressive() {
    JpegOptions o;
    o.progressive = true;
    return o;
}
inline JpegOptions Gray(bool progressive = false) {
    JpegOptions o;
    o.gray = true;
    o.progressive = progressive;
    return o;
}

// `picture` encoded as JPEG, colour at full resolution (no chroma subsampling).
inline std::string EncodeJpegOf(const QImage& picture, const JpegOptions& o = {}) {
    const QImage rgb =
        picture.convertToFormat(o.gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = o.gray ? 1 : 3;
    cinfo.in_color_space = o.gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, o.quality, TRUE);
    cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
    if (o.progressive) jpeg_simple_progression(&cinfo);
    if (!o.scans.empty()) {
        cinfo.scan_info = o.scans.data();
        cinfo.num_scans = static_cast<int>(o.scans.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

// A picture of w x h pixels in four flat quarters: red top left, green top right, blue bottom
// left, white bottom right (any turn or mirror of it is told apart by its corners).
inline QImage Quarters(int w, int h) {
    QImage q(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2, bottom = y >= h / 2;
            q.setPixel(
                x, y,
                bottom ? (right ? 0xFFFFFFFF : 0xFF0000FF) : (right ? 0xFF00FF00 : 0xFFFF0000));
        }
    }
    return q;
}

// The offsets of every marker FF `code` in the compressed stream.
inline std::vector<std::size_t> MarkersOf(const std::string& jpeg, unsigned char code) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF &&
            static_cast<unsigned char>(jpeg[i + 1]) == code) {
            at.push_back(i);
        }
    }
    return at;
}

inline void PutBig16(std::string& s, std::size_t at, uint16_t v) {
    s[at] = static_cast<char>(v >> 8);
    s[at + 1] = static_cast<char>(v & 0xFF);
}

// A progressive picture whose frame header claims 40000 x 40000, cut after its first scan.
inline std::string TruncatedHugeProgressive() {
    std::string jpeg = EncodeJpegOf(Quarters(16, 16), Progressive());
    const std::size_t sof = MarkersOf(jpeg, 0xC2).at(0);
    PutBig16(jpeg, sof + 5, 40000);
    PutBig16(jpeg, sof + 7, 40000);
    return jpeg.substr(0, MarkersOf(jpeg, 0xDA).at(1));
}

// An Exif segment (APP1) holding one orientation, in Motorola or Intel byte order, put right
// after the start of `jpeg`.
inline std::string WithExifOrientation(const std::string& jpeg, int orientation,
                                       bool bigEndian = true) {
    std::string tiff;
    auto p16 = [&](uint16_t v) {
        if (bigEndian) {
            tiff += static_cast<char>(v >> 8), tiff += static_cast<char>(v & 0xFF);
        } else {
            tiff += static_cast<char>(v & 0xFF), tiff += static_cast<char>(v >> 8);
        }
    };
    auto p32 = [&](uint32_t v) {
        if (bigEndian) {
            p16(static_cast<uint16_t>(v >> 16)), p16(static_cast<uint16_t>(v & 0xFFFF));
        } else {
            p16(static_cast<uint16_t>(v & 0xFFFF)), p16(static_cast<uint16_t>(v >> 16));
        }
    };
    tiff += bigEndian ? "MM" : "II";
    p16(42), p32(8);  // first directory right after the header
    p16(2);           // two entries: a resolution unit, then the orientation
    p16(0x0128), p16(3), p32(1), p16(2), p16(0);
    p16(0x0112), p16(3), p32(1), p16(static_cast<uint16_t>(orientation)), p16(0);
    p32(0);  // no next directory
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    std::string segment("\xFF\xE1", 2);
    segment += static_cast<char>((payload.size() + 2) >> 8);
    segment += static_cast<char>((payload.size() + 2) & 0xFF);
    return jpeg.substr(0, 2) + segment + payload + jpeg.substr(2);
}

// A BMP of w x h pixels at `bpp` bits with only `dataBytes` bytes of pixel data after its header
// (and its palette, for up to 8 bits).
inline std::string BmpHeaderOnly(int32_t w, int32_t h, uint16_t bpp, std::size_t dataBytes) {
    const uint32_t palette = bpp <= 8 ? 4u << bpp : 0;
    const uint32_t offBits = 14 + 40 + palette;
    std::string s = "BM";
    Put32(s, offBits + static_cast<uint32_t>(dataBytes));
    Put32(s, 0), Put32(s, offBits);
    Put32(s, 40), Put32(s, static_cast<uint32_t>(w)), Put32(s, static_cast<uint32_t>(h));
    Put16(s, 1), Put16(s, bpp);
    Put32(s, 0), Put32(s, 0), Put32(s, 2835), Put32(s, 2835), Put32(s, 0), Put32(s, 0);
    for (uint32_t i = 0; i < palette / 4; ++i) Put32(s, i % 2 ? 0x00FFFFFF : 0);
    s.append(dataBytes, '\x40');
    return s;
}

// One EMF record of `type` with `payload` after its type and size.
inline std::string EmfRecord(uint32_t type, const std::string& payload = {}) {
    std::string s;
    Put32(s, type), Put32(s, static_cast<uint32_t>(8 + payload.size()));
    return s + payload;
}

// An EMF of w x h pixels holding `records` (`count` of them) and the end record.
inline std::string EmfOf(int w, int h, const std::string& records, uint32_t count) {
    std::string eof;
    Put32(eof, 0), Put32(eof, 16), Put32(eof, 20);
    const std::string body = records + EmfRecord(14, eof);
    std::string head;
    Put32(head, 1), Put32(head, 88);
    Put32(head, 0), Put32(head, 0), Put32(head, static_cast<uint32_t>(w - 1)),
        Put32(head, static_cast<uint32_t>(h - 1));
    Put32(head, 0), Put32(head, 0), Put32(head, static_cast<uint32_t>(w * 32000 / 1024)),
        Put32(head, static_cast<uint32_t>(h * 24000 / 768));
    Put32(head, 0x464D4520u), Put32(head, 0x10000u);
    Put32(head, static_cast<uint32_t>(88 + body.size())), Put32(head, count + 2);
    Put16(head, 2), Put16(head, 0);
    Put32(head, 0), Put32(head, 0), Put32(head, 0);
    Put32(head, 1024), Put32(head, 768), Put32(head, 320), Put32(head, 240);
    return head + body;
}

// An EMF of 300 x 300 whose clip path is a path of `points` points, then `saves` saved states,
// then `rectangles` small rectangles.
inline std::string EmfClipSavesRectangles(int points, int saves, int rectangles) {
    std::string r;
    uint32_t count = 0;
    if (points > 0) {
        std::string move, line, clip;
        Put32(move, 0), Put32(move, 0);
        Put32(line, 0), Put32(line, 0), Put32(line, 300), Put32(line, 300);
        Put32(line, static_cast<uint32_t>(points));
        for (int i = 0; i < points; ++i) {
            Put16(line, static_cast<uint16_t>(i * 7 % 300));
            Put16(line, static_cast<uint16_t>(i * 13 % 300));
        }
        Put32(clip, 5);  // replace the clip
        r += EmfRecord(59) + EmfRecord(27, move) + EmfRecord(89, line) + EmfRecord(60) +
             EmfRecord(67, clip);
        count += 5;
    }
    for (int i = 0; i < saves; ++i, ++count) r += EmfRecord(33);
    for (int i = 0; i < rectangles; ++i, ++count) {
        std::string box;
        Put32(box, static_cast<uint32_t>(i % 290)), Put32(box, static_cast<uint32_t>(i % 140));
        Put32(box, static_cast<uint32_t>(i % 290 + 10)),
            Put32(box, static_cast<uint32_t>(i % 140 + 10));
        r += EmfRecord(43, box);
    }
    return EmfOf(300, 300, r, count);
}

// A placeable WMF of 400 x 200 with `rectangles` rectangles after the one of MakeWmf.
inline std::string WmfRectangles(int rectangles) {
    std::string wmf = MakeWmf(400, 200, 0x0000FF);
    wmf.resize(wmf.size() - 6);  // without its end record
    for (int i = 0; i < rectangles; ++i) {
        Put32(wmf, 7), Put16(wmf, 0x041B);
        Put16(wmf, static_cast<uint16_t>(i % 190 + 10)),
            Put16(wmf, static_cast<uint16_t>(i % 390 + 10));
        Put16(wmf, static_cast<uint16_t>(i % 190)), Put16(wmf, static_cast<uint16_t>(i % 390));
    }
    Put32(wmf, 3), Put16(wmf, 0);
    // The file size in words, in the header after the placeable one.
    const uint32_t words = static_cast<uint32_t>((wmf.size() - 22) / 2);
    for (int i = 0; i < 4; ++i) wmf[22 + 6 + i] = static_cast<char>(words >> (8 * i));
    return wmf;
}

// The corners of a star polygon of `points` corners on a circle of `radius` around (c, c): each
// edge jumps to the corner almost opposite, so every edge crosses nearly every other one.
inline std::vector<std::pair<int, int>> StarCorners(int points, int c, int radius) {
    std::vector<std::pair<int, int>> corners;
    const int jump = points / 2 - 1;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * 3.14159265358979 * (static_cast<double>(i) * jump / points);
        corners.emplace_back(c + static_cast<int>(radius * std::cos(a)),
                             c + static_cast<int>(radius * std::sin(a)));
    }
    return corners;
}

// A placeable WMF of 400 x 400 with `polygons` filled star polygons of `points` corners each.
inline std::string WmfStarPolygons(int polygons, int points) {
    std::string wmf = MakeWmf(400, 400, 0x00FF00);
    wmf.resize(wmf.size() - 6);  // without its end record
    for (int p = 0; p < polygons; ++p) {
        Put32(wmf, static_cast<uint32_t>(4 + 2 * points)), Put16(wmf, 0x0324);
        Put16(wmf, static_cast<uint16_t>(points));
        for (const auto& [x, y] : StarCorners(points, 200, 190 - p % 50)) {
            Put16(wmf, static_cast<uint16_t>(x)), Put16(wmf, static_cast<uint16_t>(y));
        }
    }
    Put32(wmf, 3), Put16(wmf, 0);
    const uint32_t words = static_cast<uint32_t>((wmf.size() - 22) / 2);
    for (int i = 0; i < 4; ++i) wmf[22 + 6 + i] = static_cast<char>(words >> (8 * i));
    const uint32_t largest = static_cast<uint32_t>(4 + 2 * points);
    for (int i = 0; i < 4; ++i) wmf[22 + 12 + i] = static_cast<char>(largest >> (8 * i));
    return wmf;
}

// An EMF of 400 x 400 with `polygons` star polygons (16-bit points) of `points` corners each.
inline std::string EmfStarPolygons(int polygons, int points) {
    std::string r;
    for (int p = 0; p < polygons; ++p) {
        std::string polygon;
        Put32(polygon, 0), Put32(polygon, 0), Put32(polygon, 399), Put32(polygon, 399);
        Put32(polygon, static_cast<uint32_t>(points));
        for (const auto& [x, y] : StarCorners(points, 200, 190 - p % 50)) {
            Put16(polygon, static_cast<uint16_t>(x)), Put16(polygon, static_cast<uint16_t>(y));
        }
        r += EmfRecord(86, polygon);
    }
    return EmfOf(400, 400, r, static_cast<uint32_t>(polygons));
}

}  // namespace phototest
