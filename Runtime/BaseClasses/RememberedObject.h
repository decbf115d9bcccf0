#pragma once

#include "Runtime/BaseClasses/Object.h"

#include <cstdint>

// The object last found for an instance id, kept with the live-object table's
// stamp at that moment: while no object left the table since, the id still
// names that object, so asking again is two compares instead of a hash
// lookup. Only found objects are kept: an id that names nothing now may name
// an object made or loaded later. For one thread.
template <class T>
class RememberedObject
{
public:
    // The kept object when it is still the one the id names, else null.
    T* Recall(int32_t instanceID) const
    {
        if (m_Object == nullptr || instanceID != m_InstanceID || m_Stamp != GetLiveObjectTableStamp())
            return nullptr;
        return m_Object;
    }
    // Keeps what a lookup of the id found just now (null keeps nothing).
    void Keep(int32_t instanceID, T* object)
    {
        m_InstanceID = instanceID;
        m_Object = object;
        m_Stamp = GetLiveObjectTableStamp();
    }

private:
    int32_t m_InstanceID = 0;
    T* m_Object = nullptr;
    uint64_t m_Stamp = 0;
};
