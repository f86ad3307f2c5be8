// The semaphore file of a shared index: it counts the programs that have the index open and the
// readers inside a read section, and carries the change counter that tells readers to read the
// tag anchors again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "dbf/file_access.h"

namespace dbf {

enum class SemaphoreAction {
    kLogin,
    kLogout,
    kIncRead,
    kDecRead,
    kLockSemaphore,
    kUnlockSemaphore
};

const char* SemaphoreActionName(SemaphoreAction action);

// Per table, while its index is open in shared mode.
struct SemaphoreState {
    std::unique_ptr<LockableFile> file;
    std::string name;
    std::array<uint8_t, 4> record{};  // users, access count, change counter (LE)
    int usersAtLogin = 0;
    uint16_t lastChangeSeen = 0;
    bool regionLocked = false;
    bool reader = false;
    int writeDepth = 0;

    uint16_t ChangeCounter() const { return static_cast<uint16_t>(record[2] | (record[3] << 8)); }
};

// The semaphore file's name for a table file: its extension replaced by ".@S@".
std::string SemaphoreFileName(const std::string& tableFileName);

// Acts for the selected table. Nothing for a table opened for exclusive use, nothing for the
// actions after LOGIN when no log-in happened. Errors are reported through the error entry;
// returns false when one was reported.
bool HandleSemafore(SemaphoreAction action);

// The write-lock wait limit in seconds (default 100).
void SetSemaphoreWaitLimit(int seconds);

}  // namespace dbf
