// What any picture may cost to read, in one place: every format is held to the same pixel budget
// before anything is decoded, and a decode stops when it runs over its time or is no longer wanted.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace photo {

// Width x height x 4 bytes: 256 MB, about 67 megapixels, enough for ordinary scans and camera
// pictures of 50 megapixels. A header claiming more is refused before any pixel is decoded.
inline constexpr int64_t kPictureByteBudget = int64_t{256} * 1024 * 1024;

// A picture file larger than this is not read into memory at all.
inline constexpr int64_t kPictureFileLimit = kPictureByteBudget;

// libjpeg's own memory: a progressive picture keeps all its coefficients (2 bytes a sample,
// up to 3 samples a pixel at full colour resolution), so twice the pixel budget.
inline constexpr long kJpegMemoryLimit = static_cast<long>(2 * kPictureByteBudget);

// Encoders write about ten scans for a progressive picture; thousands of tiny scans only cost
// time (every scan passes over all the coefficients).
inline constexpr int kJpegScanLimit = 100;

// How long one picture may take to decode.
inline constexpr std::chrono::milliseconds kPictureTimeBudget{3000};

// Whether a picture of width x height pixels fits the budget (negative sizes do not).
inline bool WithinPixelBudget(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 && width * height <= kPictureByteBudget / 4;
}

// Windows metafiles: the converters cannot be stopped once started, so what they are given is
// capped. File size, records, the points the EMF converter copies into saved device states and
// clip paths (a long path saved thousands of times costs gigabytes), and the drawing the
// converted SVG asks for (every element costs its drawing time). The drawing itself is charged
// the length of the edges it fills and strokes, in pixels: a few hundred self-crossing polygons
// over the whole picture are refused instead of drawn for minutes.
inline constexpr int64_t kMetafileFileLimit = int64_t{16} * 1024 * 1024;
inline constexpr int kMetafileRecordLimit = 20000;
inline constexpr int64_t kEmfCopiedPointLimit = 500000;
inline constexpr int64_t kSvgByteLimit = int64_t{8} * 1024 * 1024;
inline constexpr int64_t kSvgElementLimit = 10000;
inline constexpr int64_t kMetafileEdgeBudget = int64_t{40} * 1000 * 1000;

// Decides, while a picture is decoded, whether to go on: the caller's word (a cancel flag, or a
// predicate asked as the decode goes, such as "a termination signal came") and the time budget,
// counted from the guard's creation on the clock given (tests pass their own).
class DecodeGuard {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Cancelled = std::function<bool()>;
    enum class Stop { None, Cancelled, TimedOut };

    explicit DecodeGuard(const std::atomic<bool>* cancel = nullptr,
                         std::chrono::milliseconds budget = kPictureTimeBudget,
                         Clock clock = &std::chrono::steady_clock::now)
        : DecodeGuard(FlagOf(cancel), budget, std::move(clock)) {}

    explicit DecodeGuard(Cancelled cancelled, std::chrono::milliseconds budget = kPictureTimeBudget,
                         Clock clock = &std::chrono::steady_clock::now)
        : m_cancelled(std::move(cancelled)),
          m_clock(std::move(clock)),
          m_deadline(m_clock() + budget) {}

    Stop Check() const {
        if (m_cancelled && m_cancelled()) return Stop::Cancelled;
        return m_clock() > m_deadline ? Stop::TimedOut : Stop::None;
    }

  private:
    static Cancelled FlagOf(const std::atomic<bool>* cancel) {
        if (cancel == nullptr) return {};
        return [cancel] { return cancel->load(std::memory_order_relaxed); };
    }

    Cancelled m_cancelled;
    Clock m_clock;
    std::chrono::steady_clock::time_point m_deadline;
};

}  // namespace photo
