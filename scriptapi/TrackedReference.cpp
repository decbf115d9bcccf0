/*
 * Compares script handles by the native pointer they carry, treating a null reference and a handle
 * with a zero pointer as the same thing. The inequality operator, the truth test and Equals all
 * reduce to op_Equality.
 */
#include "scriptapi/TrackedReference.h"

namespace OrvexEngine
{

BRISOL_REGISTER(TrackedReference, "OrvexEngine", "OrvexEngine")
void TrackedReference::Bind(brisol::ClassBuilder<TrackedReference>& c)
{
    c.Field("m_Ptr", &TrackedReference::m_Ptr, brisol::kFieldPrivate);
    c.Method<&TrackedReference::op_Equality>("op_Equality");
    c.Method<&TrackedReference::op_Inequality>("op_Inequality");
    c.Method<&TrackedReference::op_Implicit>("op_Implicit");
    c.Method<&TrackedReference::Equals>("Equals");
    c.Method<&TrackedReference::GetHashCode>("GetHashCode");
}

bool TrackedReference::op_Equality(brisol::Ref<TrackedReference> x, brisol::Ref<TrackedReference> y)
{
    // Tested first, so the branches below can dereference the side that is left.
    if (x.IsNull() && y.IsNull())
        return true;
    if (x.IsNull())
        return y->m_Ptr.value == nullptr;
    if (y.IsNull())
        return x->m_Ptr.value == nullptr;
    return x->m_Ptr.value == y->m_Ptr.value;
}

bool TrackedReference::Equals(brisol::Ref<brisol::Object> other)
{
    // Stays null for a null or foreign object, so Equals then returns true exactly when this
    // handle's own pointer is zero.
    brisol::Ref<TrackedReference> tracked;
    if (!other.IsNull() && other->GetClass()->IsSubclassOf(StaticClass(), false))
        tracked = brisol::Ref<TrackedReference>(static_cast<TrackedReference*>(other.Get()));
    return op_Equality(brisol::Ref<TrackedReference>(this), tracked);
}

} // namespace OrvexEngine
