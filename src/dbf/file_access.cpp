/*
 * Gives the engine its files in two forms behind the same interfaces: through POSIX system calls,
 * and as byte vectors held in memory. A caller takes the file system from CurrentFileSystem, opens
 * a file, then works on the returned object at explicit offsets, so no file position is shared.
 * System failures come back as error numbers, mostly translated by IoErrorFromErrno. POSIX file
 * objects own their descriptor and close it on destruction. Memory file objects share their bytes
 * with the file system's map and point back to it, so that file system must outlive them.
 */
#include "dbf/file_access.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace dbf {
namespace {

// Returns a reference to the pointer itself so that InstallFileSystem can swap it; null stands for
// the real file system.
FileSystem*& Installed() {
    static FileSystem* fs = nullptr;
    return fs;
}

class PosixFile : public RandomAccessFile {
  public:
    explicit PosixFile(int fd) : m_fd(fd) {}
    ~PosixFile() override { ::close(m_fd); }

    // pread may deliver less than asked, so the loop continues until `count` is reached or the
    // file ends. Asking for 100 bytes at offset 50 of a 120-byte file gets 70, then 0, and returns
    // 70 with error 0.
    IoResult ReadAt(uint64_t offset, void* buffer, std::size_t count) override {
        IoResult r;
        auto* out = static_cast<char*>(buffer);
        while (r.bytes < count) {
            ++PosixIoCounters().reads;
            ssize_t n =
                ::pread(m_fd, out + r.bytes, count - r.bytes, static_cast<off_t>(offset + r.bytes));
            if (n < 0) {
                // An interrupted call moved nothing, so the same range is tried again.
                if (errno == EINTR) continue;
                // Bytes from earlier passes stay counted beside the error, so a nonzero `bytes`
                // alone does not mean success.
                r.error = IoErrorFromErrno(errno, true);
                return r;
            }
            // End of file. Without this exit a short file would keep the loop running forever.
            if (n == 0) break;
            r.bytes += static_cast<std::size_t>(n);
        }
        return r;
    }

    // Asks the system on every call and caches nothing, since the file may grow. On failure
    // `*size` is left untouched.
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
        // With LOCK_NB a conflicting lock fails at once with EWOULDBLOCK; that one case becomes
        // 33, so callers can tell "held" from a real failure.
        return errno == EWOULDBLOCK ? 33 : IoErrorFromErrno(errno, false);
    }

    int UnlockFile() override {
        ++PosixIoCounters().locks;
        return ::flock(m_fd, LOCK_UN) == 0 ? 0 : IoErrorFromErrno(errno, false);
    }

  private:
    int m_fd;
};

// The semaphore file: a few bytes read and written in place under a byte-range lock.
class PosixLockableFile : public LockableFile {
  public:
    explicit PosixLockableFile(int fd) : m_fd(fd) {}
    ~PosixLockableFile() override { ::close(m_fd); }

    // One successful pread is the whole answer, unlike PosixFile::ReadAt: a short count goes back
    // to the caller as it is, and only an interruption repeats the call.
    IoResult ReadAt(uint64_t offset, void* buffer, std::size_t count) override {
        IoResult r;
        ssize_t n;
        do {
            ++PosixIoCounters().reads;
            n = ::pread(m_fd, buffer, count, static_cast<off_t>(offset));
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            r.error = IoErrorFromErrno(errno, true);
        } else {
            r.bytes = static_cast<std::size_t>(n);
        }
        return r;
    }

    IoResult WriteAt(uint64_t offset, const void* buffer, std::size_t count) override {
        IoResult r;
        ssize_t n;
        do {
            ++PosixIoCounters().writes;
            n = ::pwrite(m_fd, buffer, count, static_cast<off_t>(offset));
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            // A full disk has its own number, 101; IoErrorFromErrno would fold it into 5.
            r.error = errno == ENOSPC ? 101 : IoErrorFromErrno(errno, false);
        } else {
            r.bytes = static_cast<std::size_t>(n);
        }
        return r;
    }

    int TryLockRange(uint64_t offset, uint64_t length) override {
        return Lock(F_WRLCK, offset, length);
    }
    int UnlockRange(uint64_t offset, uint64_t length) override {
        return Lock(F_UNLCK, offset, length);
    }
    // F_OFD_GETLK overwrites `fl` with a conflicting lock, or sets its type to F_UNLCK when the
    // asked lock could be placed. Asking as a writer makes read locks count as conflicts too.
    int TestRange(uint64_t offset, uint64_t length) override {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(offset);
        fl.l_len = static_cast<off_t>(length);
        ++PosixIoCounters().locks;
        if (::fcntl(m_fd, F_OFD_GETLK, &fl) != 0) return IoErrorFromErrno(errno, false);
        return fl.l_type == F_UNLCK ? 0 : 33;
    }

  private:
    int Lock(short type, uint64_t offset, uint64_t length) {
        // The zeroed struct matters: open-file-description locks require l_pid to be 0.
        struct flock fl {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(offset);
        fl.l_len = static_cast<off_t>(length);
        ++PosixIoCounters().locks;
        if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0) return 0;
        // Systems may report a held range with either errno, so both mean 33.
        return errno == EAGAIN || errno == EACCES ? 33 : IoErrorFromErrno(errno, false);
    }

    int m_fd;
};

// Opens without waiting (a named pipe would block a plain open until a writer came) and
// accepts regular files only.
int OpenRegularFile(const std::string& path, int flags, int* error) {
    // The mode counts only when `flags` holds O_CREAT, and the process's umask reduces it.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        *error = errno == EEXIST ? 80 : IoErrorFromErrno(errno, false);
        return -1;
    }
    struct stat st {};
    // The check is made on the open descriptor, not on the path, so the file examined is the very
    // one that will be used.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = 5;
        return -1;
    }
    return fd;
}

// The entry of folder `dir` whose name equals `name` but for letter case (the first in name
// order), or "".
std::string EntryIgnoringCase(const std::string& dir, const std::string& name) {
    // An empty `dir` means the root, because FindPathIgnoringCase starts absolute paths from "".
    DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str());
    if (d == nullptr) return "";
    std::string best;
    while (dirent* e = ::readdir(d)) {
        // readdir gives no dependable order, so the smallest match in byte order is kept: of
        // "Items.dbt" and "ITEMS.dbt" the second wins.
        if (::strcasecmp(e->d_name, name.c_str()) == 0 && (best.empty() || best > e->d_name)) {
            best = e->d_name;
        }
    }
    ::closedir(d);
    return best;
}

// Imitates byte-range locks through the owner's heldRanges: the address of the shared bytes
// identifies the file, and this object's address identifies the holder.
class MemoryLockableFile : public LockableFile {
  public:
    MemoryLockableFile(std::shared_ptr<std::vector<uint8_t>> bytes, MemoryFileSystem* owner)
        : m_bytes(std::move(bytes)), m_owner(owner) {}

    IoResult ReadAt(uint64_t offset, void* buffer, std::size_t count) override {
        IoResult r;
        // Reading at or past the end is no error, just 0 bytes; the test also keeps the unsigned
        // subtraction below from wrapping.
        if (offset >= m_bytes->size()) return r;
        r.bytes = std::min<uint64_t>(count, m_bytes->size() - offset);
        std::memcpy(buffer, m_bytes->data() + offset, r.bytes);
        return r;
    }

    IoResult WriteAt(uint64_t offset, const void* buffer, std::size_t count) override {
        // Writing past the end grows the file and fills the gap with zeros: 4 bytes at offset 10
        // of a 6-byte file leave 14 bytes, 6 to 9 zero.
        if (m_bytes->size() < offset + count) m_bytes->resize(offset + count);
        std::memcpy(m_bytes->data() + offset, buffer, count);
        return {count, 0};
    }

    // Closing drops this holder's locks, as closing a real descriptor does. Leftover entries would
    // block other holders, or seem to belong to a later object at the same address.
    ~MemoryLockableFile() override {
        auto& held = m_owner->heldRanges;
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [this](const auto& h) { return h.holder == this; }),
                   held.end());
    }

    int TryLockRange(uint64_t offset, uint64_t length) override {
        // A test's scripted refusal comes first; a scripted 0 still has to pass the check against
        // other holders.
        if (m_owner->rangeLockResult) {
            if (const int result = m_owner->rangeLockResult(); result != 0) return result;
        }
        if (TestRange(offset, length) != 0) return 33;
        m_owner->heldRanges.push_back({m_bytes.get(), this, offset, length});
        return 0;
    }
    int UnlockRange(uint64_t offset, uint64_t length) override {
        auto& held = m_owner->heldRanges;
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [&](const auto& h) {
                                      // Only entries with exactly this offset and length go; a
                                      // range that merely overlaps stays held.
                                      return h.holder == this && h.offset == offset &&
                                             h.length == length;
                                  }),
                   held.end());
        return 0;
    }
    int TestRange(uint64_t offset, uint64_t length) override {
        for (const auto& h : m_owner->heldRanges) {
            // Ranges are half-open. With offset 1 and length 4 held by another, a test at offset 4
            // conflicts, while one at offset 5 does not (5 < 1 + 4 is false).
            if (h.file == m_bytes.get() && h.holder != this && h.offset < offset + length &&
                offset < h.offset + h.length) {
                return 33;
            }
        }
        return 0;
    }

  private:
    std::shared_ptr<std::vector<uint8_t>> m_bytes;
    MemoryFileSystem* m_owner;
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
    // Never destroyed: the closing of the tables at process exit still uses it.
    static PosixFileSystem& posix = *new PosixFileSystem;
    // Looked up on each call, so an installation affects later opens, while files already open
    // stay with the system that made them.
    FileSystem* fs = Installed();
    return fs != nullptr ? *fs : posix;
}

FileSystem* InstallFileSystem(FileSystem* fs) { return std::exchange(Installed(), fs); }

// The search ignoring case runs only after "not found" numbers (2 or 3); a refusal such as 5 is
// final. If the search finds nothing, the first open's error stands.
std::unique_ptr<RandomAccessFile> PosixFileSystem::OpenShared(const std::string& path, int* error) {
    std::string found = path;
    int fd = OpenRegularFile(path, O_RDONLY, error);
    if (fd < 0 && (*error == 2 || *error == 3)) {
        std::string other = FindPathIgnoringCase(path);
        if (!other.empty() && other != path) {
            found = std::move(other);
            fd = OpenRegularFile(found, O_RDONLY, error);
        }
    }
    if (fd < 0) return nullptr;
    *error = 0;
    auto file = std::make_unique<PosixFile>(fd);
    file->SetFoundPath(std::move(found));
    return file;
}

// stat follows links, so a link to a missing file does not exist here, while a folder does.
bool PosixFileSystem::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// O_CREAT with O_EXCL makes the existence check and the creation one step, so of two programs
// creating the same file only one succeeds.
std::unique_ptr<LockableFile> PosixFileSystem::OpenReadWrite(const std::string& path,
                                                             bool createNew, int* error) {
    // A link is never followed: what it names may lie outside the family's folder.
    const int fd =
        OpenRegularFile(path, O_RDWR | O_NOFOLLOW | (createNew ? O_CREAT | O_EXCL : 0), error);
    // O_NOFOLLOW fails on a link with ELOOP, which maps to 3; it becomes 5 here, the number for
    // anything but a regular file.
    if (fd < 0 && *error == 3 && !IsRegularFile(path)) *error = 5;
    if (fd < 0) return nullptr;
    *error = 0;
    return std::make_unique<PosixLockableFile>(fd);
}

int PosixFileSystem::Remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : IoErrorFromErrno(errno, false);
}

bool MemoryFileSystem::Exists(const std::string& path) { return m_files.count(path) > 0; }

std::unique_ptr<LockableFile> MemoryFileSystem::OpenReadWrite(const std::string& path,
                                                              bool createNew, int* error) {
    // Tested before the lookup, so even a missing file answers 5 on a read-only medium.
    if (readOnly) {
        *error = 5;
        return nullptr;
    }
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
    return std::make_unique<MemoryLockableFile>(it->second, this);
}

// Files still open keep their bytes through their shared pointer, much as an unlinked POSIX file
// lives on until closed.
int MemoryFileSystem::Remove(const std::string& path) { return m_files.erase(path) > 0 ? 0 : 2; }

const std::vector<uint8_t>* MemoryFileSystem::Find(const std::string& path) const {
    auto it = m_files.find(path);
    return it == m_files.end() ? nullptr : it->second.get();
}

// Puts a new vector in the map: files already open on the path keep the old bytes, unlike with
// Overwrite and AppendTo, which change the shared vector.
void MemoryFileSystem::Put(const std::string& path, std::vector<uint8_t> bytes) {
    m_files[path] = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
}

void MemoryFileSystem::Overwrite(const std::string& path, const std::vector<uint8_t>& bytes) {
    auto& file = m_files[path];
    // operator[] has just added a null pointer if the path was new.
    if (!file) file = std::make_shared<std::vector<uint8_t>>();
    *file = bytes;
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
        // Compares whole paths, folders included; the map's order makes the first match the
        // smallest name.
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
    auto file = std::make_unique<MemoryFile>(it->second, this);
    file->SetFoundPath(it->first);
    return file;
}

// One set of counters for the whole process. Calls are counted before they are made, so failed and
// interrupted ones are included.
IoCounters& PosixIoCounters() {
    static IoCounters counters;
    return counters;
}

// Rebuilds the path one component at a time, reading a folder only where the name as written
// fails. With "data/items.dbf" on a case-sensitive disk, "Data/ITEMS.dbf" goes from "." to
// "./data" to "./data/items.dbf" and returns "data/items.dbf".
std::string FindPathIgnoringCase(const std::string& path) {
    struct stat st {};
    if (path.empty()) return "";
    if (::stat(path.c_str(), &st) == 0) return path;
    // Folder by folder from the first component that does not exist as written.
    std::string found = path[0] == '/' ? "" : ".";
    std::size_t at = path[0] == '/' ? 1 : 0;
    while (at <= path.size()) {
        std::size_t next = path.find('/', at);
        if (next == std::string::npos) next = path.size();
        const std::string name = path.substr(at, next - at);
        // After the last component this is size + 1, which ends the loop; a trailing slash gives
        // one more, empty name, skipped below.
        at = next + 1;
        if (name.empty() || name == ".") continue;
        std::string candidate = found + "/" + name;
        if (name != ".." && ::stat(candidate.c_str(), &st) != 0) {
            const std::string entry = EntryIgnoringCase(found, name);
            if (entry.empty()) return "";
            candidate = found + "/" + entry;
        }
        found = std::move(candidate);
    }
    // Removes the "./" added at the start, so a relative path comes back in the form it was given.
    if (path[0] != '/' && found.rfind("./", 0) == 0) found.erase(0, 2);
    return found;
}

// `reading` separates a failed read from a refused open or change: EACCES, or an errno not listed,
// gives 100 when true and 5 when false. EEXIST and ENOSPC have no case here; callers that need 80
// or 101 test for them first.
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
