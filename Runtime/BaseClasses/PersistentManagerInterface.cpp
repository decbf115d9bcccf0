/*
 * Holds the installed manager in one file-local pointer; setting it replaces the previous pointer
 * without deleting that manager.
 */
#include "Runtime/BaseClasses/PersistentManagerInterface.h"

namespace
{
PersistentManagerInterface* s_PersistentManager = nullptr;
}

PersistentManagerInterface* GetPersistentManagerInterface()
{
    return s_PersistentManager;
}

void SetPersistentManagerInterface(PersistentManagerInterface* manager)
{
    s_PersistentManager = manager;
}
