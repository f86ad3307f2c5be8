/*
 * Reads a JPEG file's comment and writes the picture out again with a new one, to another path or
 * in place of the original. Each operation wraps an opened descriptor in a FileSource for
 * WalkHead; the two writers let CheckRewritable refuse first, then stream CopyWithComment into a
 * FileSink. WriteComment does not touch the original's bytes: it completes a temporary file beside
 * it and renames that over it, so a failure before the rename leaves the picture as it was.
 */
#include "photo/jpg_comment.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace photo {
namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw EInOutError(file + ": " + what);
}

[[noreturn]] void FailErrno(const std::string& file, const char* action, int err) {
    Fail(file, std::string(action) + ": " + std::strerror(err));
}

// Owns one descriptor. Copying is deleted because two owners would close the same number twice,
// the second time perhaps after it was reused.
class Fd {
  public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int Get() const { return m_fd; }
    // Closes now and reports the error that close may be the first to see.
    int Close() {
        const int fd = m_fd;
        // Forgotten before the close, so neither the destructor nor a second Close touches the
        // number again.
        m_fd = -1;
        return fd >= 0 ? ::close(fd) : 0;
    }

  private:
    int m_fd;
};

// Reads with pread, which ignores the descriptor's offset, so one source can be walked by
// CheckRewritable and then copied without rewinding. It neither owns the descriptor nor copies the
// name: both must outlive it.
class FileSource : public ByteSource {
  public:
    FileSource(int fd, uint64_t size, const std::string& name)
        : m_fd(fd), m_size(size), m_name(name) {}
    uint64_t Size() const override { return m_size; }
    std::size_t ReadAt(uint64_t pos, void* buf, std::size_t n) override {
        std::size_t done = 0;
        while (done < n) {
            const ssize_t got = ::pread(m_fd, static_cast<char*>(buf) + done, n - done,
                                        static_cast<off_t>(pos + done));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) FailErrno(m_name, "read error", errno);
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

class FileSink : public ByteSink {
  public:
    FileSink(int fd, const std::string& name) : m_fd(fd), m_name(name) {}
    void Write(const void* data, std::size_t n) override {
        // Flushing first keeps the bytes in order: with 200 KiB held and 100 KiB arriving, 300
        // exceeds 256, so the 200 go out and the 100 are held. A block of 256 KiB or more bypasses
        // the buffer, which is empty by then.
        if (m_buffer.size() + n > kBuffer) Flush();
        if (n >= kBuffer) {
            WriteAll(data, n);
        } else {
            m_buffer.insert(m_buffer.end(), static_cast<const char*>(data),
                            static_cast<const char*>(data) + n);
        }
    }
    // Nothing is flushed on destruction, so the last bytes reach the file only if the caller
    // flushes before closing.
    void Flush() {
        WriteAll(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }

  private:
    void WriteAll(const void* data, std::size_t n) {
        const char* p = static_cast<const char*>(data);
        while (n > 0) {
            const ssize_t put = ::write(m_fd, p, n);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) FailErrno(m_name, "write error", errno);
            p += put;
            n -= static_cast<std::size_t>(put);
        }
    }

    static constexpr std::size_t kBuffer = 256 * 1024;
    int m_fd;
    const std::string& m_name;
    std::vector<char> m_buffer;
};

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO from hanging the open; it means
// nothing for a regular file.
int OpenForReading(const std::string& name, struct stat& st) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) FailErrno(name, "cannot open", errno);
    if (::fstat(fd, &st) != 0) {
        // Saved because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        FailErrno(name, "cannot open", err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(name, "not a regular file");
    }
    return fd;
}

// The refusals of every rewrite, checked before anything is written.
void CheckRewritable(ByteSource& source, const std::string& name, const std::string& comment) {
    // The segment's 16-bit length counts its own two bytes, which leaves 65535 - 2 = 65533 for the
    // text.
    if (comment.size() > kMaxCommentLength) Fail(name, "comment longer than 65533 bytes");
    const HeadWalk head = WalkHead(source);
    if (!head.startsWithSoi) Fail(name, "not a JPEG file (it does not start with FF D8)");
    if (!head.reachedScan) Fail(name, "not a JPEG file (no start of scan found)");
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

void TJPGComment::ReadComment() {
    struct stat st;
    Fd fd(OpenForReading(m_fileName, st));
    FileSource source(fd.Get(), static_cast<uint64_t>(st.st_size), m_fileName);
    m_comment = WalkHead(source).comment;
}

void TJPGComment::WriteCommentTo(const std::string& target) {
    struct stat st;
    Fd in(OpenForReading(m_fileName, st));
    FileSource source(in.Get(), static_cast<uint64_t>(st.st_size), m_fileName);
    CheckRewritable(source, m_fileName, m_comment);

    struct stat tst;
    // Device and inode are compared, not names, so a link to the picture is caught too. This must
    // come before the open below, whose O_TRUNC would empty the source before it is copied.
    if (::stat(target.c_str(), &tst) == 0 && tst.st_dev == st.st_dev && tst.st_ino == st.st_ino) {
        Fail(target, "cannot write a picture's copy over the picture itself");
    }
    Fd out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (out.Get() < 0) FailErrno(target, "cannot create", errno);
    FileSink sink(out.Get(), target);
    CopyWithComment(source, m_comment, sink);
    sink.Flush();
    if (out.Close() != 0) FailErrno(target, "write error", errno);
}

void TJPGComment::WriteComment() {
    // The file a symbolic link names is the one replaced, so the link stays.
    char resolved[PATH_MAX];
    if (::realpath(m_fileName.c_str(), resolved) == nullptr) {
        FailErrno(m_fileName, "cannot open", errno);
    }
    const std::string real = resolved;

    struct stat st;
    Fd in(OpenForReading(real, st));
    // Rename needs write permission on the folder, not on the file, so without this test a
    // read-only picture would be replaced. The mode bits are tested separately because access can
    // succeed for root whatever they say.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(real.c_str(), W_OK) != 0) {
        Fail(m_fileName, "the file is read-only");
    }
    FileSource source(in.Get(), static_cast<uint64_t>(st.st_size), m_fileName);
    CheckRewritable(source, m_fileName, m_comment);

    // A hidden name without a picture extension: the slide show never lists a leftover.
    std::string temp = FolderOf(real) + "/.~tmppig-XXXXXX";
    // Rename works only within one file system, hence the picture's own folder. mkstemp replaces
    // the X's inside temp, so the messages and the unlink below use the name really created.
    Fd out(::mkstemp(temp.data()));
    if (out.Get() < 0) FailErrno(temp, "cannot create", errno);
    try {
        Step(ReplaceStep::TempCreated);
        FileSink sink(out.Get(), temp);
        CopyWithComment(source, m_comment, sink);
        sink.Flush();
        Step(ReplaceStep::Written);
        if (::fchmod(out.Get(), st.st_mode & 07777) != 0) {
            FailErrno(temp, "cannot set permissions", errno);
        }
        // The owner follows where the system allows it (as root); otherwise the writer owns it.
        if (::fchown(out.Get(), st.st_uid, st.st_gid) != 0) {
            (void)::fchown(out.Get(), static_cast<uid_t>(-1), st.st_gid);
        }
        // The data is forced to disk before the rename; otherwise a crash could leave the
        // picture's name on a file whose contents never arrived.
        if (::fsync(out.Get()) != 0) FailErrno(temp, "write error", errno);
        Step(ReplaceStep::Synced);
        if (out.Close() != 0) FailErrno(temp, "write error", errno);
        Step(ReplaceStep::BeforeRename);
        if (::rename(temp.c_str(), real.c_str()) != 0)
            FailErrno(m_fileName, "cannot replace", errno);
    } catch (...) {
        out.Close();
        ::unlink(temp.c_str());
        throw;
    }
    // The rename itself reaches the disk with the folder.
    Fd folder(::open(FolderOf(real).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) (void)::fsync(folder.Get());
}

}  // namespace photo
