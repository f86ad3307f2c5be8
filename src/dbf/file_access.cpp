#include "dbf/file_access.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <setjmp.h>
#include <signal.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace dbf {
namespace {

FileSystem*& Installed() {
    static FileSystem* fs = nullptr;
    return fs;
}

class PosixFile : public RandomAccessFile {
  public:
    explicit PosixFile(int fd) : m_fd(fd) {}
    ~PosixFile() override { ::close(m_fd); }

    IoResult ReadAt(uint64_t offset, void* buffer, std::size_t count) override {
        IoResult r;
        auto* out = static_cast<char*>(buffer);
        while (r.bytes < count) {
            ++PosixIoCounters().reads;
            ssize_t n =
                ::pread(m_fd, out + r.bytes, count - r.bytes, static_cast<off_t>(offset + r.bytes));
            if (n < 0) {
                if (errno == EINTR) continue;
                r.error = IoErrorFromErrno(errno, true);
                return r;
            }
            if (n == 0) break;
            r.bytes += static_cast<std::size_t>(n);
        }
        return r;
    }

    IoResult Size(uint64_t* size) override {
        IoResult r;
        struct stat st {};
        ++PosixIoCounters().sizeQueries;
        if (::fstat(m_fd, &st) != 0) {
            r.error = IoErrorFromErrno(errno, true);
            return r;
        }
        *size = static_cast<uint64_t>(st.st_size);
        return r;
    }

    int TryLockFile() override {
        ++PosixIoCounters().locks;
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return 0;
        return errno == EWOULDBLOCK ? 33 : IoErrorFromErrno(errno, false);
    }

    int UnlockFile() override {
        ++PosixIoCounters().locks;
        return ::flock(m_fd, LOCK_UN) == 0 ? 0 : IoErrorFromErrno(errno, false);
    }

  private:
    int m_fd;
};

// Copies through a shared mapping, guarded against SIGBUS: a page of a mapped file that another
// program truncated away faults instead of reading. The fault returns here as `false`, and the
// caller falls back to the system calls. Other SIGBUS signals go to the handler before ours.
thread_local sigjmp_buf* t_sigbusGuard = nullptr;
struct sigaction g_previousSigbus;

void OnSigbus(int sig, siginfo_t* info, void* context) {
    if (t_sigbusGuard != nullptr) siglongjmp(*t_sigbusGuard, 1);
    if ((g_previousSigbus.sa_flags & SA_SIGINFO) != 0 && g_previousSigbus.sa_sigaction != nullptr) {
        g_previousSigbus.sa_sigaction(sig, info, context);
    } else if (g_previousSigbus.sa_handler != SIG_IGN && g_previousSigbus.sa_handler != SIG_DFL &&
               g_previousSigbus.sa_handler != nullptr) {
        g_previousSigbus.sa_handler(sig);
    } else {
        ::signal(SIGBUS, SIG_DFL);
        ::raise(SIGBUS);
    }
}

bool GuardedCopy(void* to, const void* from, std::size_t count) {
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction sa {};
        sa.sa_sigaction = OnSigbus;
        sa.sa_flags = SA_SIGINFO | SA_NODEFER;  // no mask to restore after the jump
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGBUS, &sa, &g_previousSigbus);
    });
    sigjmp_buf env;
    if (sigsetjmp(env, 0) != 0) {
        t_sigbusGuard = nullptr;
        return false;
    }
    t_sigbusGuard = &env;
    volatile char* d = static_cast<volatile char*>(to);
    const volatile char* f = static_cast<const volatile char*>(from);
    for (std::size_t i = 0; i < count; ++i) d[i] = f[i];
    t_sigbusGuard = nullptr;
    return true;
}

// The semaphore file: a few bytes read and written under a lock on every index read section.
// Once its record has been read or written whole with the system calls, the first page is
// mapped shared, so later reads and writes of the record cost no system call; they go through
// the same page cache as every other program's reads and writes.
class PosixLockableFile : public LockableFile {
  public:
    explicit PosixLockableFile(int fd) : m_fd(fd) {}
    ~PosixLockableFile() override {
        if (m_map != nullptr) ::munmap(m_map, kMapped);
        ::close(m_fd);
    }

    IoResult ReadAt(uint64_t offset, void* buffer, std::size_t count) override {
        if (Mapped(offset, count) && GuardedCopy(buffer, m_map + offset, count)) {
            return {count, 0};
        }
        IoResult r;
        ++PosixIoCounters().reads;
        const ssize_t n = ::pread(m_fd, buffer, count, static_cast<off_t>(offset));
        if (n < 0) {
            r.error = IoErrorFromErrno(errno, true);
        } else {
            r.bytes = static_cast<std::size_t>(n);
            MapAfter(offset, r.bytes);
        }
        return r;
    }

    IoResult WriteAt(uint64_t offset, const void* buffer, std::size_t count) override {
        if (Mapped(offset, count) && GuardedCopy(m_map + offset, buffer, count)) {
            return {count, 0};
        }
        IoResult r;
        ++PosixIoCounters().writes;
        const ssize_t n = ::pwrite(m_fd, buffer, count, static_cast<off_t>(offset));
        if (n < 0) {
            r.error = errno == ENOSPC ? 101 : IoErrorFromErrno(errno, false);
        } else {
            r.bytes = static_cast<std::size_t>(n);
            MapAfter(offset, r.bytes);
        }
        return r;
    }

    int TryLockRange(uint64_t offset, uint64_t length) override {
        return Lock(F_WRLCK, offset, length);
    }
    int UnlockRange(uint64_t offset, uint64_t length) override {
        return Lock(F_UNLCK, offset, length);
    }

  private:
    static constexpr std::size_t kMapped = 4096;
    // Bytes [0, m_known) are known to exist in the file.
    bool Mapped(uint64_t offset, std::size_t count) const {
        return m_map != nullptr && offset + count <= m_known;
    }

    void MapAfter(uint64_t offset, std::size_t bytes) {
        if (offset != 0 || bytes < 4 || m_map != nullptr) return;
        void* map = ::mmap(nullptr, kMapped, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
        if (map == MAP_FAILED) return;
        m_map = static_cast<char*>(map);
        m_known = bytes;
    }

    int Lock(short type, uint64_t offset, uint64_t length) {
        struct flock fl {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(offset);
        fl.l_len = static_cast<off_t>(length);
        ++PosixIoCounters().locks;
        if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0) return 0;
        return errno == EAGAIN || errno == EACCES ? 33 : IoErrorFromErrno(errno, false);
    }

    int m_fd;
    char* m_map = nullptr;
    uint64_t m_known = 0;
};

int OpenRegular(const std::string& path, int* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = IoErrorFromErrno(errno, false);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = 5;
        return -1;
    }
    return fd;
}

// The name in `path`'s folder that equals its last component but for letter case, or "".
std::string CaseInsensitiveMatch(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return "";
    std::string best;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, base.c_str()) == 0 && (best.empty() || best > e->d_name)) {
            best = e->d_name;
        }
    }
    ::closedir(d);
    if (best.empty()) return "";
    return slash == std::string::npos ? best : path.substr(0, slash + 1) + best;
}

class MemoryLockableFile : public LockableFile {
  public:
    explicit MemoryLockableFile(std::shared_ptr<std::vector<uint8_t>> bytes)
        : m_bytes(std::move(bytes)) {}

    IoResult ReadAt(uint64_t offset, void* buffer, std::size_t count) override {
        IoResult r;
        if (offset >= m_bytes->size()) return r;
        r.bytes = std::min<uint64_t>(count, m_bytes->size() - offset);
        std::memcpy(buffer, m_bytes->data() + offset, r.bytes);
        return r;
    }

    IoResult WriteAt(uint64_t offset, const void* buffer, std::size_t count) override {
        if (m_bytes->size() < offset + count) m_bytes->resize(offset + count);
        std::memcpy(m_bytes->data() + offset, buffer, count);
        return {count, 0};
    }

    // One program: every lock is granted.
    int TryLockRange(uint64_t, uint64_t) override { return 0; }
    int UnlockRange(uint64_t, uint64_t) override { return 0; }

  private:
    std::shared_ptr<std::vector<uint8_t>> m_bytes;
};

class MemoryFile : public RandomAccessFile {
  public:
    MemoryFile(std::shared_ptr<std::vector<uint8_t>> bytes, MemoryFileSystem* owner)
        : m_bytes(std::move(bytes)), m_owner(owner) {}

    IoResult ReadAt(uint64_t offset, void* buffer, std::size_t count) override {
        ++m_owner->reads;
        IoResult r;
        if (offset >= m_bytes->size()) return r;
        r.bytes = std::min<uint64_t>(count, m_bytes->size() - offset);
        std::memcpy(buffer, m_bytes->data() + offset, r.bytes);
        return r;
    }

    IoResult Size(uint64_t* size) override {
        ++m_owner->sizeQueries;
        *size = m_bytes->size();
        return {};
    }

    int TryLockFile() override { return 0; }
    int UnlockFile() override { return 0; }

  private:
    std::shared_ptr<std::vector<uint8_t>> m_bytes;
    MemoryFileSystem* m_owner;
};

}  // namespace

FileSystem& CurrentFileSystem() {
    static PosixFileSystem posix;
    FileSystem* fs = Installed();
    return fs != nullptr ? *fs : posix;
}

FileSystem* InstallFileSystem(FileSystem* fs) { return std::exchange(Installed(), fs); }

std::unique_ptr<RandomAccessFile> PosixFileSystem::OpenShared(const std::string& path, int* error) {
    int fd = OpenRegular(path, error);
    if (fd < 0 && *error == 2) {
        std::string other = CaseInsensitiveMatch(path);
        if (!other.empty()) fd = OpenRegular(other, error);
    }
    if (fd < 0) return nullptr;
    *error = 0;
    return std::make_unique<PosixFile>(fd);
}

bool PosixFileSystem::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::unique_ptr<LockableFile> PosixFileSystem::OpenReadWrite(const std::string& path,
                                                             bool createNew, int* error) {
    const int flags = O_RDWR | O_CLOEXEC | (createNew ? O_CREAT | O_EXCL : 0);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        *error = errno == EEXIST ? 80 : IoErrorFromErrno(errno, false);
        return nullptr;
    }
    *error = 0;
    return std::make_unique<PosixLockableFile>(fd);
}

int PosixFileSystem::Remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : IoErrorFromErrno(errno, false);
}

bool MemoryFileSystem::Exists(const std::string& path) { return m_files.count(path) > 0; }

std::unique_ptr<LockableFile> MemoryFileSystem::OpenReadWrite(const std::string& path,
                                                              bool createNew, int* error) {
    auto it = m_files.find(path);
    if (createNew) {
        if (it != m_files.end()) {
            *error = 80;
            return nullptr;
        }
        it = m_files.emplace(path, std::make_shared<std::vector<uint8_t>>()).first;
    } else if (it == m_files.end()) {
        *error = 2;
        return nullptr;
    }
    *error = 0;
    return std::make_unique<MemoryLockableFile>(it->second);
}

int MemoryFileSystem::Remove(const std::string& path) { return m_files.erase(path) > 0 ? 0 : 2; }

const std::vector<uint8_t>* MemoryFileSystem::Find(const std::string& path) const {
    auto it = m_files.find(path);
    return it == m_files.end() ? nullptr : it->second.get();
}

void MemoryFileSystem::Put(const std::string& path, std::vector<uint8_t> bytes) {
    m_files[path] = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
}

void MemoryFileSystem::AppendTo(const std::string& path, const std::vector<uint8_t>& bytes) {
    auto& file = m_files[path];
    if (!file) file = std::make_shared<std::vector<uint8_t>>();
    file->insert(file->end(), bytes.begin(), bytes.end());
}

std::unique_ptr<RandomAccessFile> MemoryFileSystem::OpenShared(const std::string& path,
                                                               int* error) {
    auto it = m_files.find(path);
    if (it == m_files.end()) {
        for (auto i = m_files.begin(); i != m_files.end(); ++i) {
            if (::strcasecmp(i->first.c_str(), path.c_str()) == 0) {
                it = i;
                break;
            }
        }
    }
    if (it == m_files.end()) {
        *error = 2;
        return nullptr;
    }
    *error = 0;
    return std::make_unique<MemoryFile>(it->second, this);
}

IoCounters& PosixIoCounters() {
    static IoCounters counters;
    return counters;
}

int IoErrorFromErrno(int err, bool reading) {
    switch (err) {
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return reading ? 100 : 5;
        case EBUSY:
        case ETXTBSY:
            return 32;
        case ENOMEM:
            return 8;
        default:
            return reading ? 100 : 5;
    }
}

}  // namespace dbf
