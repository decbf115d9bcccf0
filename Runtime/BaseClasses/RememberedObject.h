#pragma once

#include "Runtime/BaseClasses/Object.h"

#include <cstdint>

// The object last found for an instance id, kept with the live-object table's
// stamp of before that lookup: while no object left the table since, the id
// still names that object, so asking again is two compares instead of a hash
// lookup. Only found objects are kept: an id that names nothing now may name
// an object made or loaded later. For one thread.
template <class T>
class RememberedObject
{
public:
    // The kept object when it is still the one the id names, else what
    // `lookup(instanceID)` finds now (then kept). The stamp is read before
    // the lookup: an object that another thread destroys after the lookup
    // found it must not be kept as good.
    template <class Lookup>
    T* Find(int32_t instanceID, const Lookup& lookup)
    {
        const uint64_t stamp = GetLiveObjectTableStamp();
        if (m_Object != nullptr && instanceID == m_InstanceID && m_Stamp == stamp)
            return m_Object;
        T* found = lookup(instanceID);
        m_InstanceID = instanceID;
        m_Object = found;
        m_Stamp = stamp;
        return found;
    }

private:
    int32_t m_InstanceID = 0;
    T* m_Object = nullptr;
    uint64_t m_Stamp = 0;
};
