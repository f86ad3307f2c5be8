// ReplacingFile: a new version of a file, written beside it and put in its place only whole.
//
// Every file the programs write goes through it. The bytes go into a temporary file in the
// target's own folder (hidden: "." + "~" + the target's name + "-XXXXXX", unless the writer
// chooses another prefix), locked for as long as it is written. Commit gives the temporary the
// old file's owner, permissions and extended attributes (a new file gets those the umask
// allows), flushes it to disk, closes it, renames it over the target and flushes the folder.
// Every write, the flush and the close are checked: a full disk, a file size limit or an I/O
// error throws FileWriteError, and the target keeps every byte it had. Until Commit the target
// is not touched at all; a failure, Discard or the destruction of an uncommitted ReplacingFile
// removes the temporary.
//
// A writer that is killed leaves its temporary, but its lock dies with it: the next
// ReplacingFile in the same folder with the same prefix removes every such temporary that no
// running writer holds. An end that skips destructors (a termination signal, exit()) removes
// the temporaries of the process through RemoveUnfinishedTemporaries.
//
// A target that is a symbolic link stays a link: the file it names is replaced.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace files {

// A file that could not be written or put in place. The message is Dutch and names the file:
// "Kan F niet schrijven: de schijf is vol".
class FileWriteError : public std::runtime_error {
  public:
    FileWriteError(const std::string& message, int error)
        : std::runtime_error(message), m_error(error) {}
    // The system's error number, 0 when there is none.
    int Error() const { return m_error; }

  private:
    int m_error;
};

class ReplacingFile {
  public:
    // Creates the temporary for `target`, after removing the leftovers of killed writers.
    // `tempPrefix` (a file name without folder) chooses the temporaries' names; empty gives
    // "." + "~" + target name + "-". Throws FileWriteError when no temporary can be made.
    explicit ReplacingFile(const std::string& target, std::string tempPrefix = {});
    // Removes the temporary unless committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The path as given, and the file that is replaced (a link's destination).
    const std::string& Target() const { return m_target; }
    const std::string& TemporaryPath() const { return m_temp; }
    // The temporary's descriptor, for a writer that writes by itself (checked at Commit by the
    // flush only; prefer Write). -1 after Commit or Discard.
    int Descriptor() const { return m_fd; }

    // Appends to the temporary, all of it or FileWriteError.
    void Write(const void* data, std::size_t size);
    void Write(std::string_view text) { Write(text.data(), text.size()); }

    // Puts the temporary in place of the target (see above). Throws FileWriteError and removes
    // the temporary on any failure; the target is then as it was.
    void Commit();
    // Removes the temporary; nothing is replaced.
    void Discard();

    // Points in Commit where a test makes it fail (the hook throws).
    enum class Step { Synced, BeforeRename };
    void SetStepHookForTests(std::function<void(Step)> hook) { m_hook = std::move(hook); }

  private:
    [[noreturn]] void Fail(const std::string& action, int error);

    std::string m_target;       // as given
    std::string m_destination;  // the file the rename replaces
    std::string m_temp;
    int m_fd = -1;
    int m_lockHolder = -1;  // keeps the temporary locked after m_fd is closed
    std::function<void(Step)> m_hook;
};

// A function that every Write calls before it writes: a point where the program may end (the
// termination signals install theirs, which removes the temporaries on the way out). Null for
// none, the default. Returns the previous one.
using WriteSafePoint = void (*)();
WriteSafePoint SetWriteSafePoint(WriteSafePoint safePoint);

// Removes the temporaries of every ReplacingFile of this process that is neither committed nor
// discarded. For the ends that skip destructors: a termination signal's, exit().
void RemoveUnfinishedTemporaries();

}  // namespace files
