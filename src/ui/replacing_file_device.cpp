#include "ui/replacing_file_device.h"

#include <stdexcept>

#include <QFile>
#include <QImage>
#include <QImageWriter>

namespace ui {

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
        m_failure = std::current_exception();
        setErrorString(QString::fromStdString(e.what()));
        return -1;
    }
    return size;
}

void ReplacingFileDevice::Commit() {
    QIODevice::close();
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
    QImageWriter writer(&out, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        // A write the device refused is the file's error (Commit reports it); otherwise the
        // writer refused the picture.
        if (out.HasFailed()) out.Commit();
        out.Discard();
        throw std::runtime_error(
            QStringLiteral("Kan %1 niet schrijven: het plaatje kan niet geschreven worden")
                .arg(file)
                .toStdString());
    }
    out.Commit();
}

}  // namespace ui
