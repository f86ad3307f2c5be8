/*
 * Encodes a picture wholly in memory, then passes the bytes through a write-only device into a
 * replacing file. The device turns a file exception into the -1 that Qt writers understand and
 * keeps the exception in m_failure, which blocks later writes until Commit throws it again. The
 * same callback runs during encoding and during the copy to the file.
 */
#include "ui/replacing_file_device.h"

#include <algorithm>
#include <stdexcept>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

namespace ui {
namespace {

// Memory that calls back before each piece the image writer gives it.
class EncodingBuffer : public QBuffer {
  public:
    EncodingBuffer(QByteArray* bytes, const std::function<void()>& beforeWrite)
        : QBuffer(bytes), m_beforeWrite(beforeWrite) {}

  protected:
    qint64 writeData(const char* data, qint64 size) override {
        if (m_beforeWrite) m_beforeWrite();
        return QBuffer::writeData(data, size);
    }

  private:
    // Held by reference: the function must outlive the buffer, as the device's own does in
    // WriteImage.
    const std::function<void()>& m_beforeWrite;
};

}  // namespace

ReplacingFileDevice::ReplacingFileDevice(const QString& target, std::function<void()> beforeWrite)
    : m_file(QFile::encodeName(target).toStdString()), m_beforeWrite(std::move(beforeWrite)) {
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

ReplacingFileDevice::~ReplacingFileDevice() = default;

qint64 ReplacingFileDevice::readData(char*, qint64) { return -1; }

qint64 ReplacingFileDevice::writeData(const char* data, qint64 size) {
    if (m_failure) return -1;
    if (m_beforeWrite) m_beforeWrite();
    try {
        m_file.Write(data, static_cast<std::size_t>(size));
    } catch (const files::FileWriteError& e) {
        // Kept, not thrown on, because the caller may be Qt code, which does not support
        // exceptions passing through it.
        m_failure = std::current_exception();
        setErrorString(QString::fromStdString(e.what()));
        return -1;
    }
    return size;
}

void ReplacingFileDevice::Commit() {
    QIODevice::close();
    // The temporary is discarded before the throw, so a caller that catches the error has nothing
    // left to undo.
    if (m_failure) {
        m_file.Discard();
        std::rethrow_exception(m_failure);
    }
    m_file.Commit();
}

void ReplacingFileDevice::Discard() {
    QIODevice::close();
    m_file.Discard();
}

QString ReplacingFileDevice::TemporaryPath() const {
    return QFile::decodeName(QByteArray::fromStdString(m_file.TemporaryPath()));
}

void WriteImage(const QImage& image, ReplacingFileDevice& out, const QString& file,
                const char* format, int quality) {
    // The picture is encoded in memory first: the image writers' own error paths (libpng's long
    // jump among them) are never taken, and a full disk is the file's error alone.
    QByteArray bytes;
    {
        EncodingBuffer buffer(&bytes, out.BeforeWrite());
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (quality >= 0) writer.setQuality(quality);
        if (!writer.write(image)) {
            out.Discard();
            throw std::runtime_error(
                QStringLiteral("Kan %1 niet schrijven: het plaatje kan niet geschreven worden")
                    .arg(file)
                    .toStdString());
        }
    }
    // Pieces of 1048576 bytes let the callback run between them: 2500000 bytes go out as two full
    // pieces and one of 402848. The result of write() is not needed here, since HasFailed ends the
    // loop and Commit throws the stored error.
    constexpr qint64 kPiece = 1 << 20;
    for (qint64 at = 0; at < bytes.size() && !out.HasFailed(); at += kPiece) {
        out.write(bytes.constData() + at, std::min(kPiece, bytes.size() - at));
    }
    out.Commit();
}

}  // namespace ui
