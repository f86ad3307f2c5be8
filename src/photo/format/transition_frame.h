// The pixels the transitions work on: 32-bit pixels 0xAARRGGBB (the layout of QImage's RGB32
// and ARGB32 formats on every platform), rows `stride` pixels apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace photo {

struct Frame {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels from one row to the next, >= width

    uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

struct ConstFrame {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    ConstFrame() = default;
    ConstFrame(const uint32_t* p, int w, int h, int s)
        : pixels(p), width(w), height(h), stride(s) {}
    ConstFrame(const Frame& f)
        : pixels(f.pixels), width(f.width), height(f.height), stride(f.stride) {}
    const uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

// A frame that owns its pixels (rows packed, stride = width).
class FrameBuffer {
  public:
    FrameBuffer() = default;
    FrameBuffer(int width, int height, uint32_t fill = 0xFF000000u)
        : m_width(width > 0 ? width : 0),
          m_height(height > 0 ? height : 0),
          m_pixels(static_cast<std::size_t>(m_width) * m_height, fill) {}
    Frame View() { return {m_pixels.data(), m_width, m_height, m_width}; }
    ConstFrame View() const { return {m_pixels.data(), m_width, m_height, m_width}; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint32_t At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

}  // namespace photo
