// A photo-like JPEG for the benchmarks: a gradient under a wavy texture and fine noise in every
// channel, quality 90; at 6000 x 4000 about 7 MB. It costs the entropy decoder what a camera
// photo costs (flat shapes decode several times faster).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QImage>
#include <QString>

inline bool WritePhotoLikeJpeg(const QString& path, int w = 6000, int h = 4000) {
    QImage image(w, h, QImage::Format_RGB32);
    uint32_t state = 12345;
    const int amplitude = 14;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double texture = 40 * std::sin(x * 0.013 + std::sin(y * 0.007) * 3) *
                                       std::cos(y * 0.011 + x * 0.002) +
                                   25 * std::sin((x + y) * 0.09);
            int rgb[3];
            for (int ch = 0; ch < 3; ++ch) {
                state = state * 1664525u + 1013904223u;
                const int noise = static_cast<int>((state >> 24) % (2 * amplitude + 1)) - amplitude;
                const double base = 60 + ch * 40 + 100.0 * x / w + 50.0 * y / h;
                rgb[ch] = std::clamp(
                    static_cast<int>(base + texture * (ch == 1 ? 0.8 : 1.0) + noise), 0, 255);
            }
            row[x] = qRgb(rgb[0], rgb[1], rgb[2]);
        }
    }
    return image.save(path, "JPEG", 90);
}
