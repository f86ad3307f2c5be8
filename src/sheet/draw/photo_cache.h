// SheetPhotoCache: person photos decoded at the size of their square in a person box. The sheet
// is rebuilt on every paint; a portrait of many megapixels is decoded once per file version and
// square size, and the build then looks exactly as if it had loaded the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include <QImage>
#include <QSize>

namespace sheet {

class SheetPhotoCache {
  public:
    enum class Result { Missing, Invalid, Ok };

    // The picture in file `path` decoded to exactly `size` device pixels (aspect ratio not kept).
    // Missing: no such file; Invalid: the file is not a picture that can be read. The image
    // stays valid until the next call.
    Result Square(const std::string& path, QSize size, QImage& image);

    void Clear() { m_entries.clear(); }
    // Asked while a photo is decoded or drawn: true stops it (the photo is then Invalid, and is
    // decoded again when next asked for). Empty: decodes run to their end or their time budget.
    void SetCancel(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
    // Decodes done since the cache was made (the cache's hit rate is visible in tests).
    int Decodes() const { return m_decodes; }

  private:
    struct Entry {
        int64_t mtimeNs = 0;
        int64_t fileSize = 0;
        bool valid = false;
        QImage image;
    };
    // The cache keeps at most this many squares; past it, it starts afresh.
    static constexpr std::size_t kMaxEntries = 64;

    std::unordered_map<std::string, Entry> m_entries;
    int m_decodes = 0;
    std::function<bool()> m_cancelled;
};

}  // namespace sheet
