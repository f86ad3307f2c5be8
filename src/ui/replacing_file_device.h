// ReplacingFileDevice: a QIODevice onto files::ReplacingFile, for the Qt writers that write to a
// device (image writers, the PDF writer). Nothing reaches the target before Commit; a write that
// fails is refused (-1) and Commit reports it, so a writer that does not look at its writes
// still cannot leave a cut file in place of the old one.
#pragma once

#include <exception>
#include <functional>

#include <QIODevice>
#include <QString>

#include "files/replacing_file.h"

class QImage;

namespace ui {

class ReplacingFileDevice : public QIODevice {
  public:
    // Opens the device for writing onto a new temporary beside `target`. `beforeWrite` is called
    // before each write: a point where the caller may end the program (the temporary then goes
    // with files::RemoveUnfinishedTemporaries). Throws files::FileWriteError.
    explicit ReplacingFileDevice(const QString& target, std::function<void()> beforeWrite = {});
    ~ReplacingFileDevice() override;

    // Puts the written file in place; throws files::FileWriteError for the first write that
    // failed or a failing flush, close or rename (the target is then as it was).
    void Commit();
    // Removes the temporary; nothing is replaced.
    void Discard();
    QString TemporaryPath() const;
    // Whether a write was refused.
    bool HasFailed() const { return static_cast<bool>(m_failure); }
    const std::function<void()>& BeforeWrite() const { return m_beforeWrite; }
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    files::ReplacingFile m_file;
    std::function<void()> m_beforeWrite;
    std::exception_ptr m_failure;
};

// Writes `image` as `format` ("png", "jpeg", "bmp"; `quality` as QImageWriter takes it) onto
// `out` and commits it; the device's BeforeWrite is also called while the picture is encoded.
// Throws files::FileWriteError for the file, and std::runtime_error "Kan FILE niet schrijven: het
// plaatje kan niet geschreven worden" (FILE = `file`) when the image writer refuses the picture;
// either way the target stays as it was.
void WriteImage(const QImage& image, ReplacingFileDevice& out, const QString& file,
                const char* format, int quality = -1);

}  // namespace ui
