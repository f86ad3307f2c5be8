// The entry points through which the index engine steers the record order of a work area.
// Empty until an index engine installs itself; then every navigation command asks InOrder
// first and uses the others only when it answers true. All act on the selected area.
#pragma once

#include <cstdint>

namespace dbf {

struct IndexHooks {
    bool (*InOrder)() = nullptr;
    int32_t (*FirstRecord)() = nullptr;  // record count + 1 when there is none
    int32_t (*LastRecord)() = nullptr;   // record count + 1 when there is none
    int32_t (*NextRecord)() = nullptr;   // the same number again when there is none
    int32_t (*PriorRecord)() = nullptr;  // the same number again when there is none
    bool (*AtEnd)() = nullptr;
    bool (*AtBeginning)() = nullptr;
    void (*SetEnd)() = nullptr;
    void (*SetBeginning)() = nullptr;
    void (*SyncToRecord)() = nullptr;
    void (*AfterMove)() = nullptr;
    void (*ReadBracket)(bool begin) = nullptr;  // calls nest
    void (*CloseIndex)() = nullptr;
};

IndexHooks& EngineIndexHooks();

}  // namespace dbf
