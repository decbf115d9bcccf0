#pragma once

#include <cstdint>

// Process-wide objects that need the memory manager are created and destroyed
// through this registry: start-up callbacks run in ascending order when the
// runtime initialises, cleanup callbacks in reverse table order when it shuts
// down. Static initialisers register before main runs.

using InitCleanupFunction = void (*)(void* userData);

class InitCleanupRegistry
{
public:
    static constexpr int kMaxRecords = 350;

    constexpr InitCleanupRegistry() = default;

    // Either function may be null. Exceeding kMaxRecords stops the process:
    // a registration lost at load would leave an engine singleton unbuilt.
    void Register(InitCleanupFunction startup, InitCleanupFunction cleanup, int32_t order, void* userData);

    // Sorts the table by order (records of equal order run in no set order),
    // then runs every start-up function that has not run yet. Records added
    // while this runs are run by the same pass.
    void RunStartupCallbacks();
    // Runs every cleanup function from the last record to the first, whether
    // or not its start-up function ran.
    void RunCleanupCallbacks();

    int Count() const { return m_Count; }

private:
    struct Record
    {
        int32_t order;
        void* userData;
        InitCleanupFunction startup;
        InitCleanupFunction cleanup;
        bool done;
    };

    Record m_Records[kMaxRecords] = {};
    int m_Count = 0;
};

// The engine's registry; usable from any static initialiser.
InitCleanupRegistry& GetInitCleanupRegistry();

void RegisterInitCleanupCallbacks(InitCleanupFunction startup, InitCleanupFunction cleanup, int32_t order,
                                  void* userData);
void RunStartupCallbacks();
void RunCleanupCallbacks();
