#pragma once
// The class registrations and the running objects behind CLSIDFromProgID and GetActiveObject.
// Internal to the platform layer. Any thread may call the automation functions, so it holds a lock.

#include "platform/com/Unknown.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform::detail {

struct RunningObjectTable {
    struct ClassRegistration {
        std::u16string progId;
        CLSID clsid;
    };
    struct RunningObject {
        DWORD registration;
        CLSID clsid;
        IUnknown* object;
        bool strong;
    };

    RunningObjectTable() = default;
    RunningObjectTable(const RunningObjectTable&) = delete;
    RunningObjectTable& operator=(const RunningObjectTable&) = delete;
    // A desktop that goes away lets go of the objects it still holds strongly, as if each had been
    // revoked.
    ~RunningObjectTable();

    std::mutex lock;
    std::vector<ClassRegistration> classes;
    std::vector<RunningObject> running;
    DWORD nextRegistration = 1;
};

}  // namespace platform::detail
