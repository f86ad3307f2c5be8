#include "dbf/file_access.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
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

  private:
    int m_fd;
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
