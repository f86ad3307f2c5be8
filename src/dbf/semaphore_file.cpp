// The semaphore file beside a shared table's index.
//
//   offset width meaning
//   0      1     user count: programs that have the index open (dBASE programs and this one)
//   1      1     access count: readers inside a read section, or 1 while a writer holds it
//   2      2     change counter, little-endian, incremented each time a writer releases
//   4      4     not used (kept as found)
//   8      255   log-in slots of this program, one byte each: 0 free, 1 held by a log-in of this
//                program, 2 held by one that is counted in the access count (inside a read
//                section); a file written by dBASE ends at offset 4: all free
//
// Locks (open-file-description byte-range locks, exclusive; they end with the open file, so
// also when its program is killed):
//   bytes 1 to 4 of the semaphore file   held by any program while it works on the record
//                                        (dBASE's lock, taken by this program in the same way)
//   byte 8 + n of the semaphore file     held by the log-in in slot n for as long as it is
//                                        logged in
//   the table file (whole-file lock)     held during log-in and log-out, so that one program's
//                                        creation of the file and another's deletion of it
//                                        never interleave
//
// The record and the slots are read and written whole, in one read and one write at offset 0,
// while bytes 1 to 4 are locked, so a program killed at any point leaves them consistent. A
// log-in takes the first free slot: it locks the slot's byte, marks the slot and adds 1 to the
// user count in one write. A slot marked while nobody holds its byte's lock belongs to a killed
// program: every log-in and log-out frees such slots and takes 1 from the user count for each
// (and 1 from the access count for a slot marked 2), so the log-ins of the dead are dropped and
// the last living program out deletes the file. A read section changes the access count and
// its slot's mark in the same write.
// A dBASE program's log-in has no slot and is counted as dBASE counts it; with every slot
// taken, this program logs in in the same way. The user count never wraps: it stays at 255,
// and only a log-out that reads 1 deletes the file.
#include "dbf/semaphore_file.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "dbf/format.h"
#include "dbf/table_file.h"
#include "dbf/termination_signals.h"
#include "dbf/work_area.h"

namespace dbf {
namespace {

constexpr int kLockTries = 1000;
constexpr std::size_t kSlotsOffset = 8;
constexpr std::size_t kSlotCount = 255;
constexpr std::size_t kImageSize = kSlotsOffset + kSlotCount;
constexpr uint8_t kMostUsers = 255;
constexpr uint8_t kLoggedIn = 1;
constexpr uint8_t kReading = 2;

// The record and the slots as read.
using Image = std::array<uint8_t, kImageSize>;
constexpr int kWaitLimitSeconds = 100;

// Never destroyed: the closing of the tables at process exit still logs out through it.
LockWait& Wait() {
    static LockWait& wait = *new LockWait;
    return wait;
}

std::chrono::steady_clock::time_point Now() {
    return Wait().now ? Wait().now() : std::chrono::steady_clock::now();
}

void Pause(std::chrono::microseconds d) {
    if (Wait().pause) {
        Wait().pause(d);
    } else {
        std::this_thread::sleep_for(d);
    }
}

// A short pause between lock tries: quick at first, then 10 ms, so that 1000 tries last about
// ten seconds.
std::chrono::microseconds PauseBeforeTry(int attempt) {
    return std::chrono::microseconds(attempt < 9 ? 20 << attempt : 10000);
}

// Tries `attempt` until it grants (0), fails otherwise than with 33, the tries run out, or a
// termination signal is pending. The last result.
int TryRepeatedly(const auto& attempt) {
    int result = 0;
    for (int i = 0; i < kLockTries; ++i) {
        result = attempt();
        if (result != 33) return result;
        if (PendingTerminationSignal() != 0) return result;
        Pause(PauseBeforeTry(i));
    }
    return result;
}

std::string ActionText(SemaphoreAction a) { return SemaphoreActionName(a); }

Status LockRegion(SemaphoreState& s, SemaphoreAction a) {
    const int result = TryRepeatedly(
        [&] { return s.file->TryLockRange(kSemaphoreLockOffset, kSemaphoreLockLength); });
    if (result != 0) {
        return Status(ErrorCode::kSemaphore,
                      "10 second timeout: Cannot lock index semaphore file: " + s.name + " " +
                          ActionText(a) +
                          "\r\nPossible cause: Network lock limit exceeded\r\n Lock "
                          "result code: " +
                          std::to_string(result));
    }
    s.regionLocked = true;
    return {};
}

Status UnlockRegion(SemaphoreState& s, SemaphoreAction a) {
    if (!s.regionLocked) return {};
    s.regionLocked = false;
    const int result = s.file->UnlockRange(kSemaphoreLockOffset, kSemaphoreLockLength);
    if (result != 0) {
        return Status::Number(
            result, "Cannot unlock index semaphore file: " + s.name + " " + ActionText(a));
    }
    return {};
}

// On a failure the region is released first; a failure of that release is not what went wrong.
Status FailUnlocked(SemaphoreState& s, SemaphoreAction a, Status failure) {
    [[maybe_unused]] const Status ignored = UnlockRegion(s, a);
    return failure;
}

Status ReadRecord(SemaphoreState& s, SemaphoreAction a) {
    IoResult r = s.file->ReadAt(0, s.record.data(), kSemaphoreRecordSize);
    if (r.error != 0 || r.bytes < kSemaphoreRecordSize) {
        return FailUnlocked(
            s, a,
            Status::Number(r.error != 0 ? r.error : static_cast<int>(ErrorCode::kDiskRead),
                           "Cannot read: " + s.name + " " + ActionText(a)));
    }
    return {};
}

Status WriteRecord(SemaphoreState& s, SemaphoreAction a, const std::string& text) {
    IoResult r = s.file->WriteAt(0, s.record.data(), kSemaphoreRecordSize);
    if (r.error != 0 || r.bytes < kSemaphoreRecordSize) {
        return FailUnlocked(
            s, a,
            Status::Number(r.error != 0 ? r.error : static_cast<int>(ErrorCode::kDiskWrite), text));
    }
    return {};
}

Status WriteRecord(SemaphoreState& s, SemaphoreAction a) {
    return WriteRecord(s, a, "Cannot write to: " + s.name + " " + ActionText(a));
}

// The record and the first `length` bytes of the file (all the slots by default), with the
// region locked; a file that ends early has free slots.
Status ReadImage(SemaphoreState& s, SemaphoreAction a, Image& image,
                 std::size_t length = kImageSize) {
    image.fill(0);
    IoResult r = s.file->ReadAt(0, image.data(), length);
    if (r.error != 0 || r.bytes < kSemaphoreRecordSize) {
        return FailUnlocked(
            s, a,
            Status::Number(r.error != 0 ? r.error : static_cast<int>(ErrorCode::kDiskRead),
                           "Cannot read: " + s.name + " " + ActionText(a)));
    }
    std::copy_n(image.begin(), kSemaphoreRecordSize, s.record.begin());
    return {};
}

Status WriteImage(SemaphoreState& s, SemaphoreAction a, Image& image,
                  std::size_t length = kImageSize) {
    std::copy_n(s.record.begin(), kSemaphoreRecordSize, image.begin());
    IoResult r = s.file->WriteAt(0, image.data(), length);
    if (r.error != 0 || r.bytes < length) {
        return FailUnlocked(
            s, a,
            Status::Number(r.error != 0 ? r.error : static_cast<int>(ErrorCode::kDiskWrite),
                           "Cannot write to: " + s.name + " " + ActionText(a)));
    }
    return {};
}

// Frees the slots of killed programs (marked, but their byte is locked by nobody) and takes
// their log-ins off the user count. The slot of this log-in is not looked at: its own lock
// does not show.
void DropTheDead(SemaphoreState& s, Image& image) {
    for (std::size_t n = 0; n < kSlotCount; ++n) {
        if (image[kSlotsOffset + n] == 0 || static_cast<int>(n) == s.slot) continue;
        if (s.file->TestRange(kSlotsOffset + n, 1) != 0) continue;  // alive, or unknown
        if (image[kSlotsOffset + n] == kReading && s.record[1] > 0) {
            s.record[1] = static_cast<uint8_t>(s.record[1] - 1);
        }
        image[kSlotsOffset + n] = 0;
        if (s.record[0] > 0) s.record[0] = static_cast<uint8_t>(s.record[0] - 1);
    }
}

// Takes the first free slot for this log-in, or none when every slot is taken.
void TakeSlot(SemaphoreState& s, Image& image) {
    for (std::size_t n = 0; n < kSlotCount; ++n) {
        if (image[kSlotsOffset + n] != 0) continue;
        if (s.file->TryLockRange(kSlotsOffset + n, 1) != 0) continue;
        image[kSlotsOffset + n] = kLoggedIn;
        s.slot = static_cast<int>(n);
        return;
    }
}

// The table lock of log-in and log-out: one program's creation of the semaphore file and
// another's deletion of it never interleave. Release() tells whether the release failed; the
// destructor releases without a word (a failure is then not the first error).
class TableLock {
  public:
    explicit TableLock(WorkArea& area) : m_area(area) {}
    ~TableLock() {
        if (m_locked) m_area.File().UnlockFile();
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    Status Acquire(SemaphoreAction a) {
        const int result = TryRepeatedly([&] { return m_area.File().TryLockFile(); });
        if (result != 0) {
            return Status(ErrorCode::kSemaphore, "Cannot lock database for: " + m_area.FileName() +
                                                     " Action=" + ActionText(a) +
                                                     " [Database Semaphore]");
        }
        m_locked = true;
        return {};
    }

    Status Release() {
        if (!m_locked) return {};
        m_locked = false;
        const int result = m_area.File().UnlockFile();
        if (result != 0) {
            return Status::Number(result, "Error attempting to UNLOCK file " + m_area.FileName() +
                                              " in Workarea " + std::to_string(m_area.Number()));
        }
        return {};
    }

  private:
    WorkArea& m_area;
    bool m_locked = false;
};

Status Login(WorkArea& area) {
    if (area.Semaphore() || area.IndexUnguarded()) return {};
    const SemaphoreAction a = SemaphoreAction::kLogin;
    auto s = std::make_unique<SemaphoreState>();
    // Named after the table as found on disk, so that programs naming it in another letter case
    // share one semaphore file.
    s->name = SemaphoreFileName(area.DiskName().empty() ? area.FileName() : area.DiskName());
    TableLock tableLock(area);
    if (Status st = tableLock.Acquire(a); !st.ok()) return st;
    FileSystem& fs = CurrentFileSystem();
    int err = 0;
    bool created = false;
    // A read-only medium, or a semaphore file that can be read but not written (a stale one on
    // a CD, another user's, a link): nobody can change the index through it, and nobody can count
    // readers in it. The index goes without the semaphore file.
    const auto goUnguarded = [&] {
        area.SetIndexUnguarded(true);
        return tableLock.Release();
    };
    const int denied = static_cast<int>(ErrorCode::kAccessDenied);
    if (!fs.Exists(s->name)) {
        s->file = fs.OpenReadWrite(s->name, true, &err);
        created = s->file != nullptr;
        if (!created && err == denied) return goUnguarded();
    }
    if (created) {
        s->record = {0, 0, 0, 0};
        if (Status st = WriteRecord(*s, a,
                                    "Cannot write to: " + s->name + " Action=" + ActionText(a) +
                                        " [Database Semaphore]");
            !st.ok()) {
            return st;
        }
        if (Status st = LockRegion(*s, a); !st.ok()) return st;
    } else {
        if (err != 0 && err != static_cast<int>(ErrorCode::kFileExists)) {
            return Status::Number(err, "Cannot open/create: " + s->name + " " + ActionText(a));
        }
        s->file = fs.OpenReadWrite(s->name, false, &err);
        int readError = 0;
        // A link or anything but a regular file is never written through: the same.
        if (!s->file && err == denied &&
            (!fs.IsRegularFile(s->name) || fs.OpenShared(s->name, &readError))) {
            return goUnguarded();
        }
        if (!s->file) return Status::Number(err, "Cannot open: " + s->name + " " + ActionText(a));
        if (Status st = LockRegion(*s, a); !st.ok()) return st;
    }
    Image image{};
    if (Status st = ReadImage(*s, a, image); !st.ok()) return st;
    DropTheDead(*s, image);
    TakeSlot(*s, image);
    if (s->record[0] < kMostUsers) s->record[0] = static_cast<uint8_t>(s->record[0] + 1);
    s->usersAtLogin = s->record[0];
    if (Status st = WriteImage(*s, a, image); !st.ok()) return st;
    if (Status st = UnlockRegion(*s, a); !st.ok()) return st;
    s->lastChangeSeen = created ? 0 : s->ChangeCounter();
    area.SetSemaphore(std::move(s));
    return tableLock.Release();
}

Status Logout(WorkArea& area) {
    const SemaphoreAction a = SemaphoreAction::kLogout;
    std::unique_ptr<SemaphoreState> s = area.TakeSemaphore();
    TableLock tableLock(area);
    if (Status st = tableLock.Acquire(a); !st.ok()) return st;
    if (Status st = LockRegion(*s, a); !st.ok()) return st;
    Image image{};
    if (Status st = ReadImage(*s, a, image); !st.ok()) return st;
    DropTheDead(*s, image);
    if (s->slot >= 0) image[kSlotsOffset + static_cast<std::size_t>(s->slot)] = 0;
    if (s->reader && s->record[1] > 0) s->record[1] = static_cast<uint8_t>(s->record[1] - 1);
    // The last one out: the count it read was 1 and no other living log-in of this program
    // holds a slot (a count made too low by hand never deletes the file under them).
    const bool last = s->record[0] == 1 && std::all_of(image.begin() + kSlotsOffset, image.end(),
                                                       [](uint8_t mark) { return mark == 0; });
    if (s->record[0] > 0) s->record[0] = static_cast<uint8_t>(s->record[0] - 1);
    if (Status st = WriteImage(*s, a, image); !st.ok()) return st;
    if (Status st = UnlockRegion(*s, a); !st.ok()) return st;
    s->file.reset();
    if (last) CurrentFileSystem().Remove(s->name);
    return tableLock.Release();
}

Status ChangeReaders(SemaphoreState& s, SemaphoreAction a) {
    const bool inc = a == SemaphoreAction::kIncRead;
    if (s.writeDepth > 0 || s.reader == inc) return {};
    if (Status st = LockRegion(s, a); !st.ok()) return st;
    // The record and this log-in's slot in one read and one write (no more system calls than
    // the record alone): the slot says "reading" exactly while the access count holds it.
    const std::size_t length =
        s.slot < 0 ? kSemaphoreRecordSize : kSlotsOffset + static_cast<std::size_t>(s.slot) + 1;
    Image image{};
    if (Status st = ReadImage(s, a, image, length); !st.ok()) return st;
    auto& access = s.record[1];
    if (inc && access != 127) access = static_cast<uint8_t>(access + 1);
    if (!inc && access > 0) access = static_cast<uint8_t>(access - 1);
    if (s.slot >= 0) image[length - 1] = inc ? kReading : kLoggedIn;
    if (Status st = WriteImage(s, a, image, length); !st.ok()) return st;
    // Counted once the record holds the change: a failed section leaves the flag as it was.
    s.reader = inc;
    return UnlockRegion(s, a);
}

Status LockForWriting(SemaphoreState& s, SemaphoreAction a) {
    if (s.writeDepth > 0) {
        ++s.writeDepth;
        return {};
    }
    const auto until = Now() + std::chrono::seconds(kWaitLimitSeconds);
    for (;;) {
        if (Status st = LockRegion(s, a); !st.ok()) return st;
        if (Status st = ReadRecord(s, a); !st.ok()) return st;
        const int othersReading = s.record[1] - (s.reader ? 1 : 0);
        if (othersReading <= 0) break;
        if (Status st = UnlockRegion(s, a); !st.ok()) return st;
        if (Now() >= until || PendingTerminationSignal() != 0) {
            return Status(ErrorCode::kSemaphore,
                          std::to_string(kWaitLimitSeconds) +
                              " second timeout, cannot read: " + s.name +
                              "\r\nPossible cause: Other user's program has terminated "
                              "abnormally.\r\nCure: Log all users of this application off the "
                              "network,\r\nthen delete " +
                              s.name);
        }
        Pause(std::chrono::milliseconds(10));
    }
    s.record[1] = 1;
    if (Status st = WriteRecord(s, a); !st.ok()) return st;
    s.writeDepth = 1;
    return {};  // the region stays locked while writing
}

Status UnlockForWriting(SemaphoreState& s, SemaphoreAction a) {
    if (s.writeDepth <= 0) {
        return Status(ErrorCode::kInternal,
                      "Unbalanced Lock/Unlock for semaphore file: " + s.name + " " + ActionText(a));
    }
    if (--s.writeDepth > 0) return {};
    const uint16_t next = static_cast<uint16_t>(s.ChangeCounter() + 1);
    s.record[2] = static_cast<uint8_t>(next & 0xFF);
    s.record[3] = static_cast<uint8_t>(next >> 8);
    s.record[1] = 0;
    s.lastChangeSeen = next;
    if (Status st = WriteRecord(s, a); !st.ok()) return st;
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

LockWait SetLockWait(LockWait wait) { return std::exchange(Wait(), std::move(wait)); }

Status HandleSemafore(WorkArea& area, SemaphoreAction action) {
    if (area.Number() >= 35) {
        return Status(ErrorCode::kInternal, "Work area [" + std::to_string(area.Number()) +
                                                "] out of range. [HandleSemafore]");
    }
    if (area.IsExclusive()) return {};
    if (action == SemaphoreAction::kLogin) return Login(area);
    if (!area.Semaphore()) {
        if (action == SemaphoreAction::kLogout) area.SetIndexUnguarded(false);
        return {};
    }
    switch (action) {
        case SemaphoreAction::kLogout:
            return Logout(area);
        case SemaphoreAction::kIncRead:
        case SemaphoreAction::kDecRead:
            return ChangeReaders(*area.Semaphore(), action);
        case SemaphoreAction::kLockSemaphore:
            return LockForWriting(*area.Semaphore(), action);
        case SemaphoreAction::kUnlockSemaphore:
            return UnlockForWriting(*area.Semaphore(), action);
        default:
            return {};
    }
}

}  // namespace dbf
