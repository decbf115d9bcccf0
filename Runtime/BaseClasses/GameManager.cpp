/*
 * Scans the whole manager table, since one manager may sit in several slots.
 */
#include "Runtime/BaseClasses/GameManager.h"

#include "Runtime/BaseClasses/ManagerTable.h"

void GameManager::Cleanup()
{
    for (int32_t index = 0; index < kManagerCount; ++index)
    {
        if (GetManagerByIndex(index) == this)
            SetManagerInTable(index, nullptr);
    }
}
