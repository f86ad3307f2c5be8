// The semaphore file beside a shared table's index.
//
//   offset width meaning
//   0      1     user count: programs that have the index open
//   1      1     access count: readers inside a read section, or 1 while a writer holds it
//   2      2     change counter, little-endian, incremented each time a writer releases
//
// The record is read and written whole at offset 0. Bytes 1 to 4 are locked while a program
// works on it; log-in and log-out also hold a lock on the table itself, so that one program's
// creation of the file and another's deletion of it never interleave.
#include "dbf/semaphore_file.h"

#include <chrono>
#include <thread>

#include "dbf/engine_error.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {
namespace {

constexpr int kLockTries = 1000;
int g_waitLimitSeconds = 100;

// A short pause between lock tries: quick at first, then up to 10 ms, so that 1000 tries
// last about ten seconds.
void PauseBeforeTry(int attempt) {
    const int micros = attempt < 10 ? 20 << attempt : 10000;
    std::this_thread::sleep_for(std::chrono::microseconds(micros < 10000 ? micros : 10000));
}

int TryRepeatedly(const auto& attempt) {
    int result = 0;
    for (int i = 0; i < kLockTries; ++i) {
        result = attempt();
        if (result == 0) return 0;
        if (result != 33) return result;
        PauseBeforeTry(i);
    }
    return result;
}

std::string ActionText(SemaphoreAction a) { return SemaphoreActionName(a); }

bool LockRegion(SemaphoreState& s, SemaphoreAction a) {
    const int result = TryRepeatedly([&] { return s.file->TryLockRange(1, 4); });
    if (result != 0) {
        ReportEngineError(1202, "10 second timeout: Cannot lock index semaphore file: " + s.name +
                                    " " + ActionText(a) +
                                    "\r\nPossible cause: Network lock limit exceeded\r\n Lock "
                                    "result code: " +
                                    std::to_string(result));
        return false;
    }
    s.regionLocked = true;
    return true;
}

bool UnlockRegion(SemaphoreState& s, SemaphoreAction a) {
    if (!s.regionLocked) return true;
    s.regionLocked = false;
    const int result = s.file->UnlockRange(1, 4);
    if (result != 0) {
        ReportEngineError(result,
                          "Cannot unlock index semaphore file: " + s.name + " " + ActionText(a));
        return false;
    }
    return true;
}

bool ReadRecord(SemaphoreState& s, SemaphoreAction a) {
    IoResult r = s.file->ReadAt(0, s.record.data(), 4);
    if (r.error != 0 || r.bytes < 4) {
        UnlockRegion(s, a);
        ReportEngineError(r.error != 0 ? r.error : 100,
                          "Cannot read: " + s.name + " " + ActionText(a));
        return false;
    }
    return true;
}

bool WriteRecord(SemaphoreState& s, SemaphoreAction a, const std::string& suffix = "") {
    IoResult r = s.file->WriteAt(0, s.record.data(), 4);
    if (r.error != 0 || r.bytes < 4) {
        UnlockRegion(s, a);
        ReportEngineError(r.error != 0 ? r.error : 101,
                          "Cannot write to: " + s.name + " " + ActionText(a) + suffix);
        return false;
    }
    return true;
}

// The table lock of log-in and log-out.
class TableLock {
  public:
    TableLock(WorkArea& area, SemaphoreAction a) : m_area(area), m_action(a) {
        const int result = TryRepeatedly([&] { return area.file->TryLockFile(); });
        if (result != 0) {
            ReportEngineError(1202, "Cannot lock database for: " + area.fileName +
                                        " Action=" + ActionText(a) + " [Database Semaphore]");
            return;
        }
        m_locked = true;
    }
    ~TableLock() { Release(); }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    bool Locked() const { return m_locked; }
    void Release() {
        if (!m_locked) return;
        m_locked = false;
        const int result = m_area.file->UnlockFile();
        if (result != 0) {
            ReportEngineError(result, "Error attempting to UNLOCK file " + m_area.fileName +
                                          " in Workarea " + std::to_string(SelectedAreaNumber()));
        }
    }

  private:
    WorkArea& m_area;
    SemaphoreAction m_action;
    bool m_locked = false;
};

bool Login(WorkArea& area) {
    if (area.semaphore) return true;
    const SemaphoreAction a = SemaphoreAction::kLogin;
    auto s = std::make_unique<SemaphoreState>();
    s->name = SemaphoreFileName(area.fileName);
    TableLock tableLock(area, a);
    if (!tableLock.Locked()) return false;
    FileSystem& fs = CurrentFileSystem();
    int err = 0;
    bool created = false;
    if (!fs.Exists(s->name)) {
        s->file = fs.OpenReadWrite(s->name, true, &err);
        created = s->file != nullptr;
    }
    if (created) {
        s->record = {0, 0, 0, 0};
        if (!WriteRecord(*s, a, " [Database Semaphore]")) return false;
        if (!LockRegion(*s, a)) return false;
    } else {
        if (err != 0 && err != 80) {
            ReportEngineError(err, "Cannot open/create: " + s->name + " " + ActionText(a));
            return false;
        }
        s->file = fs.OpenReadWrite(s->name, false, &err);
        if (!s->file) {
            ReportEngineError(err, "Cannot open: " + s->name + " " + ActionText(a));
            return false;
        }
        if (!LockRegion(*s, a) || !ReadRecord(*s, a)) return false;
    }
    s->record[0] = static_cast<uint8_t>(s->record[0] + 1);
    s->usersAtLogin = s->record[0];
    if (!WriteRecord(*s, a)) return false;
    if (!UnlockRegion(*s, a)) return false;
    s->lastChangeSeen = created ? 0 : s->ChangeCounter();
    area.semaphore = std::move(s);
    tableLock.Release();
    return true;
}

bool Logout(WorkArea& area) {
    const SemaphoreAction a = SemaphoreAction::kLogout;
    std::unique_ptr<SemaphoreState> s = std::move(area.semaphore);
    TableLock tableLock(area, a);
    if (!tableLock.Locked()) return false;
    if (!LockRegion(*s, a) || !ReadRecord(*s, a)) return false;
    if (s->reader && s->record[1] > 0) s->record[1] = static_cast<uint8_t>(s->record[1] - 1);
    if (s->record[0] > 0) s->record[0] = static_cast<uint8_t>(s->record[0] - 1);
    if (!WriteRecord(*s, a)) return false;
    if (!UnlockRegion(*s, a)) return false;
    const bool last = s->record[0] == 0;
    s->file.reset();
    if (last) CurrentFileSystem().Remove(s->name);
    tableLock.Release();
    return true;
}

bool ChangeReaders(SemaphoreState& s, SemaphoreAction a) {
    const bool inc = a == SemaphoreAction::kIncRead;
    if (s.writeDepth > 0 || s.reader == inc) return true;
    if (!LockRegion(s, a)) return false;
    s.reader = inc;
    if (!ReadRecord(s, a)) return false;
    auto& access = s.record[1];
    if (inc && access != 127) access = static_cast<uint8_t>(access + 1);
    if (!inc && access > 0) access = static_cast<uint8_t>(access - 1);
    if (!WriteRecord(s, a)) return false;
    return UnlockRegion(s, a);
}

bool LockForWriting(SemaphoreState& s, SemaphoreAction a) {
    if (s.writeDepth++ > 0) return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(g_waitLimitSeconds);
    for (;;) {
        if (!LockRegion(s, a) || !ReadRecord(s, a)) return false;
        const int othersReading = s.record[1] - (s.reader ? 1 : 0);
        if (othersReading <= 0) break;
        UnlockRegion(s, a);
        if (std::chrono::steady_clock::now() >= until) {
            s.writeDepth = 0;
            ReportEngineError(1202, std::to_string(g_waitLimitSeconds) +
                                        " second timeout, cannot read: " + s.name +
                                        "\r\nPossible cause: Other user's program has terminated "
                                        "abnormally.\r\nCure: Log all users of this application "
                                        "off the network,\r\nthen delete " +
                                        s.name);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    s.record[1] = 1;
    return WriteRecord(s, a);  // the region stays locked while writing
}

bool UnlockForWriting(SemaphoreState& s, SemaphoreAction a) {
    if (s.writeDepth <= 0) {
        ReportEngineError(
            254, "Unbalanced Lock/Unlock for semaphore file: " + s.name + " " + ActionText(a));
        return false;
    }
    if (--s.writeDepth > 0) return true;
    const uint16_t next = static_cast<uint16_t>(s.ChangeCounter() + 1);
    s.record[2] = static_cast<uint8_t>(next & 0xFF);
    s.record[3] = static_cast<uint8_t>(next >> 8);
    s.record[1] = 0;
    s.lastChangeSeen = next;
    if (!WriteRecord(s, a)) return false;
    return UnlockRegion(s, a);
}

}  // namespace

const char* SemaphoreActionName(SemaphoreAction action) {
    switch (action) {
        case SemaphoreAction::kLogin:
            return "LOGIN";
        case SemaphoreAction::kLogout:
            return "LOGOUT";
        case SemaphoreAction::kIncRead:
            return "INCREAD";
        case SemaphoreAction::kDecRead:
            return "DECREAD";
        case SemaphoreAction::kLockSemaphore:
            return "LOCKSEMAPHORE";
        case SemaphoreAction::kUnlockSemaphore:
            return "UNLOCKSEMAPHORE";
    }
    return "";
}

std::string SemaphoreFileName(const std::string& tableFileName) {
    return WithoutExtension(tableFileName) + ".@S@";
}

void SetSemaphoreWaitLimit(int seconds) { g_waitLimitSeconds = seconds; }

bool HandleSemafore(SemaphoreAction action) {
    const int n = SelectedAreaNumber();
    if (n >= 35) {
        ReportEngineError(254,
                          "Work area [" + std::to_string(n) + "] out of range. [HandleSemafore]");
        return false;
    }
    WorkArea* area = SelectedArea();
    if (area == nullptr || area->exclusive) return true;
    if (action == SemaphoreAction::kLogin) return Login(*area);
    if (!area->semaphore) return true;
    switch (action) {
        case SemaphoreAction::kLogout:
            return Logout(*area);
        case SemaphoreAction::kIncRead:
        case SemaphoreAction::kDecRead:
            return ChangeReaders(*area->semaphore, action);
        case SemaphoreAction::kLockSemaphore:
            return LockForWriting(*area->semaphore, action);
        case SemaphoreAction::kUnlockSemaphore:
            return UnlockForWriting(*area->semaphore, action);
        default:
            return true;
    }
}

}  // namespace dbf
