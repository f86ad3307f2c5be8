/*
 * Deletes a folder tree in three steps: list it, remove the files, remove the folders. Collect
 * opens the folders breadth first and fills two lists, which no longer change once the threads
 * start. The threads then unlink the entries relative to the open folder descriptors, and the
 * emptied folders go last. A failure is noted and the work goes on, so as much as possible is
 * removed.
 */
#include "files/tree_removal.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace files {

namespace {

struct Folder {
    int fd = -1;
    int parent = -1;   // index into the folder list, -1 for the top
    std::string name;  // in the parent
};

struct Entry {
    int folder;  // index into the folder list
    std::string name;
};

bool IsFolder(int dirFd, const dirent& entry) {
    if (entry.d_type == DT_DIR) return true;
    // Some file systems do not report a type; only then is a stat needed. A link to a folder does
    // not count as a folder.
    if (entry.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return ::fstatat(dirFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// Reads folder `index` (opened already), adding its subfolders (opened) and its other entries.
bool Collect(std::vector<Folder>& folders, std::size_t index, std::vector<Entry>& entries) {
    // closedir closes the descriptor it was given, so the listing gets a duplicate; the folder's
    // own one must stay open for the later unlinkat calls.
    const int dupFd = ::dup(folders[index].fd);
    if (dupFd < 0) return false;
    DIR* dir = ::fdopendir(dupFd);
    if (dir == nullptr) {
        ::close(dupFd);
        return false;
    }
    bool ok = true;
    // readdir returns null both at the end and on an error; only errno tells them apart, so it
    // must be zero before the call.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (IsFolder(folders[index].fd, *entry)) {
            const int fd = ::openat(folders[index].fd, entry->d_name,
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                folders.push_back({fd, static_cast<int>(index), name});
                continue;
            }
            if (errno != ENOTDIR && errno != ELOOP) {
                ok = false;
                continue;
            }
            // Replaced by a file or link since it was read: removed as one.
        }
        entries.push_back({static_cast<int>(index), name});
        errno = 0;
    }
    if (errno != 0) ok = false;
    ::closedir(dir);
    return ok;
}

}  // namespace

bool RemoveTree(const std::string& path, int threads) {
    struct stat st {};
    // A path that is already gone counts as removed.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0;
    const int top = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (top < 0) return false;

    std::vector<Folder> folders{{top, -1, path}};
    std::vector<Entry> entries;
    bool ok = true;
    // The list grows while it is walked, until no new subfolders turn up. Collect stands before
    // `&& ok` so that it still runs after an earlier failure.
    for (std::size_t i = 0; i < folders.size(); ++i) ok = Collect(folders, i, entries) && ok;

    std::atomic<std::size_t> next{0};
    std::atomic<bool> allRemoved{true};
    const auto work = [&] {
        // Each fetch_add hands out an index once, so no two threads take the same entry and the
        // lists need no lock.
        for (std::size_t i = next.fetch_add(1); i < entries.size(); i = next.fetch_add(1)) {
            const Entry& e = entries[i];
            if (::unlinkat(folders[static_cast<std::size_t>(e.folder)].fd, e.name.c_str(), 0) !=
                    0 &&
                errno != ENOENT) {
                allRemoved = false;
            }
        }
    };
    // One helper per 64 entries, beside the calling thread: 200 entries with `threads` 8 give
    // min(7, 3) = 3 helpers, so four threads work. Below 64 entries the caller works alone.
    const std::size_t helpers =
        threads > 1
            ? std::min<std::size_t>(static_cast<std::size_t>(threads) - 1, entries.size() / 64)
            : 0;
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < helpers; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    ok = ok && allRemoved;

    // Subfolders come after their parents in the list: removed in reverse, deepest first.
    for (std::size_t i = folders.size(); i-- > 1;) {
        // The parent has a lower index, so its descriptor is still open here. The loop ends at
        // index 1; the top folder has no parent descriptor and is removed by its path below.
        const Folder& f = folders[i];
        ::close(f.fd);
        if (::unlinkat(folders[static_cast<std::size_t>(f.parent)].fd, f.name.c_str(),
                       AT_REMOVEDIR) != 0 &&
            errno != ENOENT) {
            ok = false;
        }
    }
    ::close(top);
    if (::rmdir(path.c_str()) != 0 && errno != ENOENT) ok = false;
    return ok;
}

}  // namespace files
