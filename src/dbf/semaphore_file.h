// The semaphore file of a shared index: it counts the programs that have the index open and the
// readers inside a read section, and carries the change counter that tells readers to read the
// tag anchors again.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dbf/bytes.h"
#include "dbf/file_access.h"
#include "dbf/status.h"

namespace dbf {

class WorkArea;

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
    int slot = -1;  // this log-in's slot, -1 without one
    uint16_t lastChangeSeen = 0;
    bool regionLocked = false;
    bool reader = false;
    int writeDepth = 0;

    uint16_t ChangeCounter() const { return Le16(record.data() + 2); }
};

// The semaphore file's name for a table file: its extension replaced by ".@S@".
std::string SemaphoreFileName(const std::string& tableFileName);

// Acts for the table in `area`. Nothing for a table opened for exclusive use, nothing for the
// actions after LOGIN when no log-in happened. A LOGIN that finds no semaphore file and cannot
// create one because the table's folder cannot be written (a read-only medium), or finds one it
// can read but not open for writing, logs in without one and marks the area's index unguarded.
Status HandleSemafore(WorkArea& area, SemaphoreAction action);

// How the lock tries wait: `pause` after each refused try (1000 tries in all, about 10 seconds),
// `now` for the write-lock wait limit. Tests install their own clock; empty members keep the
// real ones. Returns the previous setting. A pending termination signal ends every wait.
struct LockWait {
    std::function<void(std::chrono::microseconds)> pause;
    std::function<std::chrono::steady_clock::time_point()> now;
};
LockWait SetLockWait(LockWait wait);

}  // namespace dbf
