/*
 * Builds the new content in a hidden sibling file and swaps it in by rename, so a reader opening
 * the target finds either the old bytes or the new. Data is flushed and closed before the rename,
 * the folder after it. Failures up to the rename end in Fail, which throws.
 */
#include "cli/whole_file_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cli {

namespace {

[[noreturn]] void Fail(const std::string& target, int error) {
    throw std::runtime_error("Kan " + target + " niet schrijven: " + std::strerror(error));
}

}  // namespace

void WriteWholeFile(const std::string& target, std::string_view bytes) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // Same folder as the target, since rename cannot cross file systems: "a/b.txt" gives
    // "a/.~b.txt-XXXXXX".
    std::string temp = folder + "/.~" + name + "-XXXXXX";
    std::vector<char> path(temp.begin(), temp.end());
    path.push_back('\0');
    const int fd = ::mkstemp(path.data());
    if (fd < 0) Fail(target, errno);
    temp = path.data();
    // Only for use while fd is open; errno arrives by value, before close and unlink can change
    // it.
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(target, error);
    };
    // mkstemp makes the file for the owner only; a new file gets what the umask allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat old {};
    // An existing target passes on its permission bits; a new one under umask 022 gets 0644.
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~mask);
    if (::fchmod(fd, mode) != 0) fail(errno);
    // write may take fewer bytes than asked, so continue from done.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) fail(errno);
    // Not through fail, which would close fd a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail(target, error);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail(target, error);
    }
    // The rename reaches the disk with the folder.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        (void)::fsync(folderFd);
        ::close(folderFd);
    }
}

}  // namespace cli
