// The engine's only door to files: read-only, shared, positioned reads.
//
// Tests and fuzzers install an in-memory file system so the engine runs on bytes without
// touching the disk. Errors are the engine's I/O error numbers (2 file not found, 3 path not
// found, 4 too many open files, 5 access denied, 32 sharing violation, 100 read error).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dbf {

struct IoResult {
    std::size_t bytes = 0;  // bytes transferred
    int error = 0;          // engine I/O error number, 0 on success
};

class RandomAccessFile {
  public:
    virtual ~RandomAccessFile() = default;
    // The file's name as found: the name given, or the name on disk that differs from it only in
    // letter case.
    const std::string& FoundPath() const { return m_foundPath; }
    void SetFoundPath(std::string path) { m_foundPath = std::move(path); }
    // Reads up to `count` bytes at `offset` into `buffer`; fewer bytes only at the end of file.
    virtual IoResult ReadAt(uint64_t offset, void* buffer, std::size_t count) = 0;
    // The current size of the file; another program may make it grow at any time.
    virtual IoResult Size(uint64_t* size) = 0;
    // An exclusive lock on the whole file among the programs that share it, without waiting
    // (0, or the engine's I/O error number; 33 when another program holds it), and its release.
    // The descriptor stays read-only: the lock is a whole-file lock, not a byte range.
    virtual int TryLockFile() = 0;
    virtual int UnlockFile() = 0;

  private:
    std::string m_foundPath;
};

// A small file read and written in place, with exclusive byte-range locks that hold between
// programs (open-file-description locks).
class LockableFile {
  public:
    virtual ~LockableFile() = default;
    virtual IoResult ReadAt(uint64_t offset, void* buffer, std::size_t count) = 0;
    virtual IoResult WriteAt(uint64_t offset, const void* buffer, std::size_t count) = 0;
    // Tries once; 0, or 33 when another program holds the range, or another error number.
    // The locks belong to this open file: another open file of the same program is another
    // holder, and the locks end when the file is closed or its program dies.
    virtual int TryLockRange(uint64_t offset, uint64_t length) = 0;
    virtual int UnlockRange(uint64_t offset, uint64_t length) = 0;
    // Whether another holder has a lock in the range, without taking one: 0 when none does,
    // 33 when one does, or another error number.
    virtual int TestRange(uint64_t offset, uint64_t length) = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Opens `path` for reading, sharing it with every other program. On failure returns null
    // and sets *error. Names are matched as given first; when no such file exists, the file whose
    // name differs only in letter case, folder by folder, is taken (table sets written on systems
    // that ignore case name their memo and index files in either case). Anything but a regular
    // file is refused with 5 without waiting (a named pipe would block the open).
    virtual std::unique_ptr<RandomAccessFile> OpenShared(const std::string& path, int* error) = 0;

    virtual bool Exists(const std::string& path) = 0;
    // Whether `path` itself is a regular file (a symbolic link is not, whatever it names).
    virtual bool IsRegularFile(const std::string& path) { return Exists(path); }
    // Opens `path` for reading and writing, shared. With `createNew` the file must not exist
    // yet and is created (error 80 when it exists). Anything but a regular file is refused with
    // 5, a symbolic link too (it is never followed); a folder that cannot be written refuses the
    // creation with 5.
    virtual std::unique_ptr<LockableFile> OpenReadWrite(const std::string& path, bool createNew,
                                                        int* error) = 0;
    // 0 or the engine's I/O error number.
    virtual int Remove(const std::string& path) = 0;
};

// The file system every engine open goes through (the real one unless a test installs another).
FileSystem& CurrentFileSystem();
// Installs `fs` (not owned; null restores the real file system). Returns the previous one.
FileSystem* InstallFileSystem(FileSystem* fs);

// The real file system (POSIX).
class PosixFileSystem : public FileSystem {
  public:
    std::unique_ptr<RandomAccessFile> OpenShared(const std::string& path, int* error) override;
    bool Exists(const std::string& path) override;
    bool IsRegularFile(const std::string& path) override;
    std::unique_ptr<LockableFile> OpenReadWrite(const std::string& path, bool createNew,
                                                int* error) override;
    int Remove(const std::string& path) override;
};

// Files held in memory, for tests and fuzzers. Files can grow while open (AppendTo).
class MemoryFileSystem : public FileSystem {
  public:
    void Put(const std::string& path, std::vector<uint8_t> bytes);
    void AppendTo(const std::string& path, const std::vector<uint8_t>& bytes);
    // Rewrites a file in place, as another program would: files open on it see the new bytes.
    void Overwrite(const std::string& path, const std::vector<uint8_t>& bytes);
    std::unique_ptr<RandomAccessFile> OpenShared(const std::string& path, int* error) override;
    bool Exists(const std::string& path) override;
    std::unique_ptr<LockableFile> OpenReadWrite(const std::string& path, bool createNew,
                                                int* error) override;
    int Remove(const std::string& path) override;
    // The bytes of a file, or null.
    const std::vector<uint8_t>* Find(const std::string& path) const;

    // System calls a real file system would have made, for benchmarks and tests of I/O counts.
    uint64_t reads = 0;
    uint64_t sizeQueries = 0;

    // Decides each byte-range lock try (0 granted, 33 held by another program, or another
    // error number); empty grants every try that no other open file's lock refuses.
    std::function<int()> rangeLockResult;
    // A read-only medium: nothing can be created or opened for writing (error 5).
    bool readOnly = false;

    // Byte-range locks as the real file system keeps them, per open file.
    struct HeldRange {
        const void* file;
        const void* holder;
        uint64_t offset;
        uint64_t length;
    };
    std::vector<HeldRange> heldRanges;

  private:
    std::map<std::string, std::shared_ptr<std::vector<uint8_t>>> m_files;
};

// Counts of real system calls made by PosixFileSystem files (reads and size queries).
struct IoCounters {
    uint64_t reads = 0;
    uint64_t sizeQueries = 0;
    uint64_t writes = 0;
    uint64_t locks = 0;  // lock and unlock calls
};
IoCounters& PosixIoCounters();

// Engine I/O error number for an errno value of a failed open or read.
int IoErrorFromErrno(int err, bool reading);

// The existing path that `path` names: `path` itself when it exists, otherwise the path whose
// folders and file name each differ from the given ones only in letter case (the first in name
// order where several do). "" when there is none.
std::string FindPathIgnoringCase(const std::string& path);

}  // namespace dbf
