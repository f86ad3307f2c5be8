#include "photo/format/jpg_comment.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "photo/format/system_error_text.h"

namespace photo {
namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw EInOutError(file + ": " + what);
}

[[noreturn]] void FailErrno(const std::string& file, const char* action, int err) {
    Fail(file, std::string(action) + ": " + SystemErrorText(err));
}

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

class FileSink : public ByteSink {
  public:
    FileSink(int fd, const std::string& name) : m_fd(fd), m_name(name) {}
    void Write(const void* data, std::size_t n) override {
        if (m_buffer.size() + n > kBuffer) Flush();
        if (n >= kBuffer) {
            WriteAll(data, n);
        } else {
            m_buffer.insert(m_buffer.end(), static_cast<const char*>(data),
                            static_cast<const char*>(data) + n);
        }
    }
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
            if (put < 0) FailErrno(m_name, "schrijffout", errno);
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
    if (fd < 0) FailErrno(name, "kan niet openen", errno);
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        FailErrno(name, "kan niet openen", err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(name, "geen gewoon bestand");
    }
    return fd;
}

// The refusals of every rewrite, checked before anything is written.
void CheckRewritable(ByteSource& source, const std::string& name, const std::string& comment) {
    if (comment.size() > kMaxCommentLength) Fail(name, "commentaar langer dan 65533 bytes");
    const HeadWalk head = WalkHead(source);
    if (!head.startsWithSoi) Fail(name, "geen JPEG-bestand (het begint niet met FF D8)");
    if (!head.reachedScan) Fail(name, "geen JPEG-bestand (geen begin van de beelddata gevonden)");
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Temporaries are hidden and have no picture extension, so the slide show never lists one.
constexpr std::string_view kTempPrefix = ".~tmppig-";
constexpr std::string_view kTempPattern = "XXXXXX";

bool IsTemporaryName(std::string_view name) {
    return name.size() == kTempPrefix.size() + kTempPattern.size() && name.starts_with(kTempPrefix);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporaries that writers ended mid-write (killed, power cut) left in `folder`.
// A writer holds an exclusive lock on its temporary for the whole write, and a lock ends with
// the process that held it: a temporary that can be locked has no writer any more, however
// young it is, and one that cannot is another writer's and stays.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        Fd file(::openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat opened, named;
        if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
            continue;
        }
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) continue;
        // Only the file that was locked goes, not one that took its name since.
        if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(opened, named)) {
            (void)::unlinkat(dirFd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// Creates a temporary in `folder`, locked until it is closed. Another writer's clean-up may
// take the fresh name for a leftover before the lock is held (it then holds the lock itself,
// or has removed the name): then a new name is made.
int CreateLockedTemporary(const std::string& folder, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/" + std::string(kTempPrefix) + std::string(kTempPattern);
        Fd fd(::mkostemp(name.data(), O_CLOEXEC));
        if (fd.Get() < 0) FailErrno(name, "kan niet aanmaken", errno);
        struct stat mine, named;
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.Get(), &mine) == 0 &&
            ::stat(name.c_str(), &named) == 0 && SameFile(mine, named)) {
            const int locked = fd.Get();
            fd.Release();
            return locked;
        }
    }
    Fail(folder, "kan geen tijdelijk bestand aanmaken");
}

// Copies the picture's extended attributes (an access control list among them) to its new
// file. An attribute this user may not set is left out.
void CopyExtendedAttributes(int from, int to) {
    std::vector<char> names(4096);
    ssize_t size;
    while ((size = ::flistxattr(from, names.data(), names.size())) < 0 && errno == ERANGE) {
        names.resize(names.size() * 4);
        if (names.size() > (1u << 24)) return;
    }
    if (size <= 0) return;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + size;
         name += std::strlen(name) + 1) {
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0) continue;
        value.resize(static_cast<std::size_t>(length));
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got < 0) continue;
        (void)::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
    }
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
    if (::stat(target.c_str(), &tst) == 0 && tst.st_dev == st.st_dev && tst.st_ino == st.st_ino) {
        Fail(target, "kan de kopie niet over de foto zelf schrijven");
    }
    Fd out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (out.Get() < 0) FailErrno(target, "kan niet aanmaken", errno);
    FileSink sink(out.Get(), target);
    CopyWithComment(source, m_comment, sink);
    sink.Flush();
    if (out.Close() != 0) FailErrno(target, "schrijffout", errno);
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

    const std::string folder = FolderOf(real);
    RemoveStaleTemporaries(folder);
    std::string temp;
    Fd out(CreateLockedTemporary(folder, temp));
    // A second handle keeps the lock after `out` is closed, until the temporary has its final
    // name or is removed.
    Fd lockHolder(::fcntl(out.Get(), F_DUPFD_CLOEXEC, 0));
    try {
        if (lockHolder.Get() < 0) FailErrno(temp, "kan niet aanmaken", errno);
        Step(ReplaceStep::TempCreated);
        FileSink sink(out.Get(), temp);
        CopyWithComment(source, m_comment, sink);
        sink.Flush();
        Step(ReplaceStep::Written);
        // The owner follows where the system allows it (as root); otherwise the writer owns it.
        // It goes first: a change of owner may clear the set-id bits of the mode.
        if (::fchown(out.Get(), st.st_uid, st.st_gid) != 0) {
            (void)::fchown(out.Get(), static_cast<uid_t>(-1), st.st_gid);
        }
        if (::fchmod(out.Get(), st.st_mode & 07777) != 0) {
            FailErrno(temp, "kan de rechten niet zetten", errno);
        }
        CopyExtendedAttributes(in.Get(), out.Get());
        if (::fsync(out.Get()) != 0) FailErrno(temp, "schrijffout", errno);
        Step(ReplaceStep::Synced);
        if (out.Close() != 0) FailErrno(temp, "schrijffout", errno);
        Step(ReplaceStep::BeforeRename);
        if (::rename(temp.c_str(), real.c_str()) != 0)
            FailErrno(m_fileName, "kan het bestand niet vervangen", errno);
    } catch (...) {
        ::unlink(temp.c_str());
        out.Close();
        throw;
    }
    // The rename itself reaches the disk with the folder.
    Fd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() >= 0) (void)::fsync(folderFd.Get());
}

}  // namespace photo
