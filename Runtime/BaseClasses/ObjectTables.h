#pragma once

#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/Threads/Mutex.h"

#include <cstdint>

class MemoryPool;

// Shared state of the object base, for its own translation units.

// Guards the instance-id counter and the map wherever the loading thread may
// touch them.
Mutex& GetObjectMutex();

// The last run-time id handed out (starts at -10; ids count down by two).
int32_t& GetInstanceIDCounter();

// Marks that objects left the live-object table (an entry erased, the table
// destroyed).
void AdvanceLiveObjectTableStamp();

// The pool of event nodes; null outside the run time.
MemoryPool* GetEventNodePool();
