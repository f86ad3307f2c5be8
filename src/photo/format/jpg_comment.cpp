/*
 * Reads the comment of a JPEG file and writes the picture out again with another one, either to a
 * separate target or in place of itself. Both writers open the picture, check it through a
 * FileSource, copy it with the new comment into a ReplacingSink, flush that and commit the
 * replacement. The refusals come before the output is created. Failures to open, read or write
 * reach the caller as EInOutError, with the file's name in those raised here.
 */
#include "photo/format/jpg_comment.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/replacing_file.h"
#include "files/system_error_text.h"

namespace photo {
namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw EInOutError(file + ": " + what);
}

// Takes the error number as a value because a call made in between, such as close, can change
// errno.
[[noreturn]] void FailErrno(const std::string& file, const char* action, int err) {
    Fail(file, std::string(action) + ": " + files::SystemErrorText(err));
}

// Owns one descriptor, -1 meaning none, and closes it on every way out of a scope, exceptions
// included. Copying is barred, since two owners would close the same number twice.
class Fd {
  public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int Get() const { return m_fd; }
    // Gives up ownership without closing.
    void Release() { m_fd = -1; }
    // Closes now and reports the error that close may be the first to see.
    int Close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd >= 0 ? ::close(fd) : 0;
    }

  private:
    int m_fd;
};

// Borrows the descriptor and keeps a reference to the name, so both must outlive it. The size is
// the one found at opening.
class FileSource : public ByteSource {
  public:
    FileSource(int fd, uint64_t size, const std::string& name)
        : m_fd(fd), m_size(size), m_name(name) {}
    uint64_t Size() const override { return m_size; }
    // Returns fewer than n bytes only at the end of the file. If 10 bytes are wanted and pread
    // gives 6, the next round asks for 4 at pos + 6; an interrupted call is simply repeated.
    std::size_t ReadAt(uint64_t pos, void* buf, std::size_t n) override {
        std::size_t done = 0;
        while (done < n) {
            const ssize_t got = ::pread(m_fd, static_cast<char*>(buf) + done, n - done,
                                        static_cast<off_t>(pos + done));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) FailErrno(m_name, "leesfout", errno);
            if (got == 0) break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

  private:
    int m_fd;
    uint64_t m_size;
    const std::string& m_name;
};

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO from hanging the open; it means
// nothing for a regular file.
int OpenForReading(const std::string& name, struct stat& st) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) FailErrno(name, "kan niet openen", errno);
    // Asks the open descriptor, not the name, so type and size belong to the file that will be
    // read. No Fd owns it yet, hence the close before each failure.
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        FailErrno(name, "kan niet openen", err);
    }
    // A directory can be opened for reading too, and is refused here.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(name, "geen gewoon bestand");
    }
    return fd;
}

// The refusals of every rewrite, checked before anything is written.
void CheckRewritable(ByteSource& source, const std::string& name, const std::string& comment) {
    // A JPEG segment's two-byte length counts itself, which leaves 65535 - 2 = 65533 bytes for the
    // comment.
    if (comment.size() > kMaxCommentLength) Fail(name, "commentaar langer dan 65533 bytes");
    const HeadWalk head = WalkHead(source);
    if (!head.startsWithSoi) Fail(name, "geen JPEG-bestand (het begint niet met FF D8)");
    if (!head.reachedScan) Fail(name, "geen JPEG-bestand (geen begin van de beelddata gevonden)");
}

// Temporaries are hidden and have no picture extension, so the slide show never lists one.
constexpr const char* kTempPrefix = ".~tmppig-";

// Writes through the one checked temporary of a replacement.
class ReplacingSink : public ByteSink {
  public:
    explicit ReplacingSink(files::ReplacingFile& file) : m_file(file) {}
    void Write(const void* data, std::size_t n) override {
        // With 200 KiB held, a block of 100 KiB would pass 256, so the 200 go out first and the
        // 100 are kept. A block of 256 KiB or more skips the buffer, and whatever was held has by
        // then been written, so the order stays right.
        if (m_buffer.size() + n > kBuffer) Flush();
        if (n >= kBuffer) {
            m_file.Write(data, n);
        } else {
            m_buffer.insert(m_buffer.end(), static_cast<const char*>(data),
                            static_cast<const char*>(data) + n);
        }
    }
    // No destructor does this: the owner must call it after the last Write, or the tail still held
    // is lost.
    void Flush() {
        m_file.Write(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }

  private:
    static constexpr std::size_t kBuffer = 256 * 1024;
    files::ReplacingFile& m_file;
    std::vector<char> m_buffer;
};

}  // namespace

void TJPGComment::ReadComment() {
    struct stat st;
    Fd fd(OpenForReading(m_fileName, st));
    FileSource source(fd.Get(), static_cast<uint64_t>(st.st_size), m_fileName);
    // Assigned after the walk, so a read error leaves the earlier comment in place.
    m_comment = WalkHead(source).comment;
}

void TJPGComment::WriteCommentTo(const std::string& target) {
    struct stat st;
    Fd in(OpenForReading(m_fileName, st));
    FileSource source(in.Get(), static_cast<uint64_t>(st.st_size), m_fileName);
    CheckRewritable(source, m_fileName, m_comment);

    struct stat tst;
    // Device and inode identify the file, so another path, a symbolic link or a hard link to the
    // picture is recognised too. A target that does not exist yet passes.
    if (::stat(target.c_str(), &tst) == 0 && tst.st_dev == st.st_dev && tst.st_ino == st.st_ino) {
        Fail(target, "kan de kopie niet over de foto zelf schrijven");
    }
    try {
        files::ReplacingFile out(target);
        ReplacingSink sink(out);
        CopyWithComment(source, m_comment, sink);
        sink.Flush();
        out.Commit();
    } catch (const files::FileWriteError& e) {
        throw EInOutError(e.what());
    }
}

void TJPGComment::WriteComment() {
    // The file a symbolic link names is the one replaced, so the link stays.
    char resolved[PATH_MAX];
    if (::realpath(m_fileName.c_str(), resolved) == nullptr) {
        FailErrno(m_fileName, "kan niet openen", errno);
    }
    const std::string real = resolved;

    struct stat st;
    Fd in(OpenForReading(real, st));
    // Renaming over a file needs no write permission on the file itself, so it is checked here.
    // The mode bits are tested as well because access() grants root writing even on a 0444 file.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(real.c_str(), W_OK) != 0) {
        Fail(m_fileName, "het bestand is alleen-lezen");
    }
    // A new file renamed over one name would leave every other name of the picture with the
    // old contents.
    if (st.st_nlink > 1) {
        Fail(m_fileName,
             "het bestand heeft meer dan een naam (harde koppeling); het wordt niet herschreven, "
             "want de andere namen zouden het oude commentaar houden");
    }
    FileSource source(in.Get(), static_cast<uint64_t>(st.st_size), m_fileName);
    CheckRewritable(source, m_fileName, m_comment);

    try {
        files::ReplacingFile out(real, kTempPrefix);
        out.SetStepHookForTests([this](files::ReplacingFile::Step step) {
            Step(step == files::ReplacingFile::Step::Synced ? ReplaceStep::Synced
                                                            : ReplaceStep::BeforeRename);
        });
        Step(ReplaceStep::TempCreated);
        ReplacingSink sink(out);
        CopyWithComment(source, m_comment, sink);
        sink.Flush();
        // Reported after the flush, when the sink holds nothing back any more.
        Step(ReplaceStep::Written);
        out.Commit();
    } catch (const files::FileWriteError& e) {
        throw EInOutError(e.what());
    }
}

}  // namespace photo
