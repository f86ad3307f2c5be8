#include "export/site_folder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/system_error_text.h"
#include "files/tree_removal.h"

namespace site {

namespace {

namespace fs = std::filesystem;

constexpr int kRemovalThreads = 4;

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw SiteError("Kan " + what + " " + path + " niet maken: " + files::SystemErrorText(err));
}

// Whether `folder` holds nothing but, perhaps, the marker; whether it holds the marker.
void Inspect(const std::string& folder, bool* empty, bool* marked) {
    std::error_code error;
    *empty = true;
    *marked = false;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename() == kSiteMarker) {
            *marked = true;
        } else {
            *empty = false;
        }
    }
    if (error) Fail("de website in", folder, error.value());
}

}  // namespace

SiteFolder::SiteFolder(std::string target) : m_target(WithoutTrailingSlashes(std::move(target))) {
    if (m_target.empty()) throw SiteError("Geen map voor de website gegeven");
    struct stat st {};
    if (::lstat(m_target.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) throw SiteError(m_target + " is geen map");
        bool empty = false, marked = false;
        Inspect(m_target, &empty, &marked);
        if (!empty && !marked) {
            throw SiteError("De map " + m_target +
                            " is niet leeg en is geen website van Stamkijker; kies een nieuwe of "
                            "lege map");
        }
        m_targetExists = true;
    } else if (errno != ENOENT) {
        Fail("de website in", m_target, errno);
    }
    const fs::path targetPath(m_target);
    const std::string parent =
        targetPath.has_parent_path() ? targetPath.parent_path().string() : std::string(".");
    std::string pattern = parent + "/.~" + targetPath.filename().string() + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) Fail("een tijdelijke map in", parent, errno);
    m_root = buffer.data();
}

SiteFolder::~SiteFolder() {
    if (!m_committed) RemoveTemporary();
}

void SiteFolder::RemoveTemporary() noexcept {
    // An old site holds some ten thousand files: removed on several threads.
    if (!m_root.empty()) files::RemoveTree(m_root, kRemovalThreads);
}

void SiteFolder::MakeFolder(const std::string& relative) {
    const std::string path = m_root + "/" + relative;
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) Fail("de map", path, errno);
}

void SiteFolder::WriteFile(const std::string& relative, std::string_view bytes) {
    const std::string path = m_root + "/" + relative;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) Fail("het bestand", path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            Fail("het bestand", path, err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && errno != EINTR) Fail("het bestand", path, errno);
}

// For a file system without an exchanging rename: the old site aside under a name of its own,
// the new one in its place, and the old one back should that fail.
void SiteFolder::SwapInTwoSteps() {
    std::string aside = m_root + "-oud";
    if (::rename(m_target.c_str(), aside.c_str()) != 0) Fail("de website in", m_target, errno);
    if (::rename(m_root.c_str(), m_target.c_str()) != 0) {
        const int err = errno;
        ::rename(aside.c_str(), m_target.c_str());
        Fail("de website in", m_target, err);
    }
    m_root = std::move(aside);  // what RemoveTemporary removes: the old site
}

void SiteFolder::Commit() {
    WriteFile(kSiteMarker, "Deze map is een website van Stamkijker.\n");
    // One flush of the whole file system holding the folder, not one per page.
    if (const int fd = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        const int result = ::syncfs(fd);
        const int err = errno;
        ::close(fd);
        if (result != 0) Fail("de website in", m_target, err);
    }
    if (!m_targetExists) {
        if (::rename(m_root.c_str(), m_target.c_str()) != 0) Fail("de website in", m_target, errno);
        m_committed = true;
        return;
    }
    // Swapped in one step: the target is at every moment the old site or the new one.
    if (!m_exchange) {
        SwapInTwoSteps();
    } else if (::renameat2(AT_FDCWD, m_root.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) !=
               0) {
        if (errno != EINVAL && errno != ENOSYS) Fail("de website in", m_target, errno);
        SwapInTwoSteps();
    }
    // m_root now holds the old site.
    m_committed = true;
    RemoveTemporary();
}

}  // namespace site
