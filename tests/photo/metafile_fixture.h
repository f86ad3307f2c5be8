// Small Windows metafiles built byte by byte: a solid rectangle over the whole picture.
#pragma once

#include <cstdint>
#include <string>

namespace phototest {

inline void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xFFFF));
    Put16(s, static_cast<uint16_t>(v >> 16));
}

// A placeable WMF of w x h logical units with one rectangle in `rgb` (0xRRGGBB) filling it.
inline std::string MakeWmf(int w, int h, uint32_t rgb) {
    const uint32_t colorref = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    std::string records;
    auto record = [&](uint16_t function, std::initializer_list<uint16_t> params,
                      uint32_t extra32 = 0, bool hasExtra = false) {
        const uint32_t words = 3 + static_cast<uint32_t>(params.size()) + (hasExtra ? 2 : 0);
        Put32(records, words);
        Put16(records, function);
        for (uint16_t p : params) Put16(records, p);
        if (hasExtra) Put32(records, extra32);
    };
    record(0x020B, {0, 0});                                                // window origin
    record(0x020C, {static_cast<uint16_t>(h), static_cast<uint16_t>(w)});  // window extent
    // Brush: style solid, colour, hatch (the colour sits between two 16-bit fields).
    Put32(records, 7);
    Put16(records, 0x02FC);
    Put16(records, 0);
    Put32(records, colorref);
    Put16(records, 0);
    record(0x012D, {0});                                                         // select it
    record(0x041B, {static_cast<uint16_t>(h), static_cast<uint16_t>(w), 0, 0});  // rectangle
    record(0x0000, {});                                                          // end

    std::string head;
    Put32(head, 0x9AC6CDD7u);
    Put16(head, 0);
    Put16(head, 0), Put16(head, 0), Put16(head, static_cast<uint16_t>(w));
    Put16(head, static_cast<uint16_t>(h));
    Put16(head, 1440);
    Put32(head, 0);
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) {
        sum ^= static_cast<uint16_t>(static_cast<unsigned char>(head[2 * i]) |
                                     (static_cast<unsigned char>(head[2 * i + 1]) << 8));
    }
    Put16(head, sum);
    Put16(head, 1);
    Put16(head, 9);
    Put16(head, 0x0300);
    Put32(head, static_cast<uint32_t>((18 + records.size()) / 2));
    Put16(head, 1);
    Put32(head, 7);
    Put16(head, 0);
    return head + records;
}

// An EMF of w x h pixels with one rectangle in `rgb` filling it.
inline std::string MakeEmf(int w, int h, uint32_t rgb) {
    const uint32_t colorref = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    std::string body;
    Put32(body, 39), Put32(body, 24), Put32(body, 1), Put32(body, 0), Put32(body, colorref),
        Put32(body, 0);                                // brush 1, solid
    Put32(body, 37), Put32(body, 12), Put32(body, 1);  // select it
    Put32(body, 43), Put32(body, 24), Put32(body, 0), Put32(body, 0),
        Put32(body, static_cast<uint32_t>(w - 1)), Put32(body, static_cast<uint32_t>(h - 1));
    Put32(body, 14), Put32(body, 20), Put32(body, 0), Put32(body, 16), Put32(body, 20);  // end
    std::string head;
    Put32(head, 1), Put32(head, 88);
    Put32(head, 0), Put32(head, 0), Put32(head, static_cast<uint32_t>(w - 1)),
        Put32(head, static_cast<uint32_t>(h - 1));
    // Frame in 0.01 mm at 1024 pixels per 320 mm.
    Put32(head, 0), Put32(head, 0), Put32(head, static_cast<uint32_t>(w * 32000 / 1024)),
        Put32(head, static_cast<uint32_t>(h * 24000 / 768));
    Put32(head, 0x464D4520u), Put32(head, 0x10000u);
    Put32(head, static_cast<uint32_t>(88 + body.size())), Put32(head, 5);
    Put16(head, 2), Put16(head, 0);
    Put32(head, 0), Put32(head, 0), Put32(head, 0);
    Put32(head, 1024), Put32(head, 768), Put32(head, 320), Put32(head, 240);
    return head + body;
}

}  // namespace phototest
