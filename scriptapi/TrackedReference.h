#pragma once

// OrvexEngine.TrackedReference: the base of engine handles that are no
// engine objects (animation states). Equality and the truth test look at the
// native pointer, which the engine zeroes when the native object goes.

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine
{

class TrackedReference : public brisol::Object
{
    BRISOL_CLASS(TrackedReference, brisol::Object)

public:
    // Both null; one null and the other's pointer zero; or the same pointer.
    static bool op_Equality(brisol::Ref<TrackedReference> x, brisol::Ref<TrackedReference> y);
    static bool op_Inequality(brisol::Ref<TrackedReference> x, brisol::Ref<TrackedReference> y)
    {
        return !op_Equality(std::move(x), std::move(y));
    }
    static bool op_Implicit(brisol::Ref<TrackedReference> exists)
    {
        return !op_Equality(std::move(exists), nullptr);
    }
    // An object of another class counts as null.
    bool Equals(brisol::Ref<brisol::Object> other);
    int32_t GetHashCode() const { return static_cast<int32_t>(reinterpret_cast<intptr_t>(m_Ptr.value)); }

    // Set and zeroed by the engine.
    brisol::IntPtr m_Ptr;
};

} // namespace OrvexEngine
