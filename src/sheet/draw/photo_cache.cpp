#include "sheet/draw/photo_cache.h"

#include <sys/stat.h>

#include <QFile>

#include "photo/picture/metafile_renderer.h"
#include "photo/picture/picture_decoder.h"
#include "photo/picture/picture_loader.h"

namespace sheet {
namespace {

// Decodes the picture straight from the file's bytes path (names from the tables need not be
// valid UTF-8) within the picture limits, stretched over the square; JPEG is scaled in the
// decoder when the square is much smaller than the picture and stands upright by its Exif
// orientation; EMF and WMF are drawn at the square's size. A null image when it cannot be read
// or its reading was stopped by `cancelled`.
QImage Decode(const std::string& path, QSize size, const std::function<bool()>& cancelled) {
    const QString name = QFile::decodeName(path.c_str());
    try {
        const photo::DecodeGuard guard(cancelled);
        const QByteArray bytes = photo::ReadPictureFile(path, name);
        if (photo::HasMetafileExtension(name)) {
            return photo::DrawMetafile(bytes, name, size, true, guard);
        }
        return photo::DecodePicture(bytes, name, size, photo::PictureFit::Stretch, guard);
    } catch (const photo::EPictureError&) {
        return QImage();
    }
}

}  // namespace

SheetPhotoCache::Result SheetPhotoCache::Square(const std::string& path, QSize size,
                                                QImage& image) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Result::Missing;
    if (size.width() <= 0 || size.height() <= 0) {
        image = QImage();
        return Result::Ok;
    }
    const int64_t mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const std::string key =
        path + '\0' + std::to_string(size.width()) + 'x' + std::to_string(size.height());
    auto it = m_entries.find(key);
    if (it == m_entries.end() || it->second.mtimeNs != mtime ||
        it->second.fileSize != static_cast<int64_t>(st.st_size)) {
        if (m_entries.size() >= kMaxEntries) m_entries.clear();
        Entry e;
        e.mtimeNs = mtime;
        e.fileSize = static_cast<int64_t>(st.st_size);
        e.image = Decode(path, size, m_cancelled);
        e.valid = !e.image.isNull();
        ++m_decodes;
        if (!e.valid && m_cancelled && m_cancelled()) return Result::Invalid;  // not kept
        it = m_entries.insert_or_assign(key, std::move(e)).first;
    }
    if (!it->second.valid) return Result::Invalid;
    image = it->second.image;
    return Result::Ok;
}

}  // namespace sheet
