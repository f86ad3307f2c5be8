#include "files/replacing_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "files/system_error_text.h"

namespace files {
namespace {

constexpr std::string_view kTempPattern = "XXXXXX";

std::atomic<WriteSafePoint> g_writeSafePoint{nullptr};

// The temporaries this process has not finished, for the ends that skip destructors.
struct Unfinished {
    std::mutex mutex;
    std::vector<std::string> paths;
};

Unfinished& UnfinishedFiles() {
    static Unfinished unfinished;
    return unfinished;
}

void Remember(const std::string& path) {
    // The list first: the clean-up registered after it runs before it is destroyed.
    Unfinished& u = UnfinishedFiles();
    static const bool atExit = std::atexit(RemoveUnfinishedTemporaries) == 0;
    (void)atExit;
    std::lock_guard lock(u.mutex);
    u.paths.push_back(path);
}

void Forget(const std::string& path) {
    Unfinished& u = UnfinishedFiles();
    std::lock_guard lock(u.mutex);
    const auto it = std::find(u.paths.begin(), u.paths.end(), path);
    if (it != u.paths.end()) u.paths.erase(it);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    return name.size() == prefix.size() + kTempPattern.size() && name.starts_with(prefix);
}

// Removes the temporaries that writers ended mid-write (killed, power cut) left in `folder`.
// A writer holds an exclusive lock on its temporary for the whole write, and a lock ends with
// the process that held it: a temporary that can be locked has no writer any more, however
// young it is, and one that cannot is another writer's and stays.
void RemoveStaleTemporaries(const std::string& folder, std::string_view prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, prefix)) continue;
        const int fd =
            ::openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat opened, named;
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            // Only the file that was locked goes, not one that took its name since.
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(opened, named)) {
            (void)::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// The permissions a new file gets: 0666 less the umask. The umask is read, not set, so that no
// other thread's file is made under a changed one.
mode_t NewFileMode() {
    mode_t mask = 022;
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return 0666 & ~mask;
}

// Copies the old file's extended attributes (an access control list among them) to its new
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

// Gives the new file what the old one had: owner (where the system allows it, as root; otherwise
// the writer owns it; first, as a change of owner may clear the set-id bits), permissions and
// extended attributes. A new target gets the permissions of any new file.
int TakeOverAttributes(const std::string& destination, int fd) {
    struct stat st;
    if (::stat(destination.c_str(), &st) != 0) {
        return ::fchmod(fd, NewFileMode()) == 0 ? 0 : errno;
    }
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
        (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    }
    if (::fchmod(fd, st.st_mode & 07777) != 0) return errno;
    // The attributes need the old file open; one this user cannot read keeps none.
    const int old = ::open(destination.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (old >= 0) {
        CopyExtendedAttributes(old, fd);
        ::close(old);
    }
    return 0;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target, std::string tempPrefix)
    : m_target(target), m_destination(target) {
    // The file a symbolic link names is the one replaced, so the link stays.
    char resolved[PATH_MAX];
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        ::realpath(target.c_str(), resolved) != nullptr) {
        m_destination = resolved;
    }
    // Only a file is replaced: never a folder, a device or a pipe that happens to carry the name.
    if (::stat(m_destination.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) Fail("niet schrijven", EISDIR);
        throw FileWriteError("Kan " + m_target + " niet schrijven: geen gewoon bestand", 0);
    }
    if (tempPrefix.empty()) tempPrefix = ".~" + NameOf(m_destination) + "-";
    const std::string folder = FolderOf(m_destination);
    RemoveStaleTemporaries(folder, tempPrefix);

    // Another writer's clean-up may take the fresh name for a leftover before the lock is held
    // (it then holds the lock itself, or has removed the name): then a new name is made.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        std::string name = folder + "/" + tempPrefix + std::string(kTempPattern);
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) Fail("niet schrijven", errno);
        struct stat mine, named;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &mine) == 0 &&
            ::stat(name.c_str(), &named) == 0 && SameFile(mine, named)) {
            m_fd = fd;
            m_temp = std::move(name);
        } else {
            ::close(fd);
        }
    }
    if (m_fd < 0) Fail("niet schrijven", EEXIST);
    Remember(m_temp);
    // A second handle keeps the lock after the temporary is closed, until it has its final name
    // or is removed.
    m_lockHolder = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (m_lockHolder < 0) Fail("niet schrijven", errno);
}

ReplacingFile::~ReplacingFile() { Discard(); }

void ReplacingFile::Fail(const std::string& action, int error) {
    Discard();
    throw FileWriteError("Kan " + m_target + " " + action + ": " + SystemErrorText(error), error);
}

WriteSafePoint SetWriteSafePoint(WriteSafePoint safePoint) {
    return g_writeSafePoint.exchange(safePoint);
}

void ReplacingFile::Write(const void* data, std::size_t size) {
    if (const WriteSafePoint safePoint = g_writeSafePoint.load()) safePoint();
    if (m_fd < 0) Fail("niet schrijven", EBADF);
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = ::write(m_fd, p, size);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) Fail("niet schrijven", errno);
        if (put == 0) Fail("niet schrijven", ENOSPC);
        p += put;
        size -= static_cast<std::size_t>(put);
    }
}

void ReplacingFile::Commit() {
    if (m_fd < 0) Fail("niet schrijven", EBADF);
    try {
        if (const int err = TakeOverAttributes(m_destination, m_fd); err != 0) {
            Fail("niet schrijven", err);
        }
        // A writer that wrote through the descriptor itself may have met a full disk without
        // looking; what the kernel holds dirty is checked here.
        if (::fsync(m_fd) != 0) Fail("niet schrijven", errno);
        if (m_hook) m_hook(Step::Synced);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) Fail("niet schrijven", errno);
        if (m_hook) m_hook(Step::BeforeRename);
        if (::rename(m_temp.c_str(), m_destination.c_str()) != 0) Fail("niet vervangen", errno);
    } catch (...) {
        Discard();
        throw;
    }
    Forget(m_temp);
    m_temp.clear();
    ::close(m_lockHolder);
    m_lockHolder = -1;
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FolderOf(m_destination).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
}

void ReplacingFile::Discard() {
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        Forget(m_temp);
        m_temp.clear();
    }
    if (m_fd >= 0) ::close(m_fd);
    if (m_lockHolder >= 0) ::close(m_lockHolder);
    m_fd = m_lockHolder = -1;
}

void RemoveUnfinishedTemporaries() {
    Unfinished& u = UnfinishedFiles();
    std::lock_guard lock(u.mutex);
    for (const std::string& path : u.paths) ::unlink(path.c_str());
    u.paths.clear();
}

}  // namespace files
