/*
 * Holds the parts of the box type that need the runtime or the engine: field registration, boxed
 * comparison, text and the native squared distance.
 */
#include "scriptapi/Bounds.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Bounds, "OrvexEngine", "OrvexEngine")
void Bounds::Bind(brisol::ClassBuilder<Bounds>& c)
{
    c.Field("center", &Bounds::center);
    c.Field("extents", &Bounds::extents);
}

float Bounds::Internal_SqrDistance(Bounds bounds, Vector3 point)
{
    static InternalCall<float(const Bounds*, const Vector3*)> icall{
        "OrvexEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance(OrvexEngine.Bounds&,OrvexEngine.Vector3&)"};
    return icall(&bounds, &point);
}

bool Bounds::Equals(brisol::Object* other) const
{
    // A null from Unbox gives false before either vector is read.
    const Bounds* value = brisol::Unbox<Bounds>(other);
    return value != nullptr && center.EqualsValue(value->center) && extents.EqualsValue(value->extents);
}

brisol::Ref<brisol::String> Bounds::ToString() const
{
    // The string Refs are temporaries that live to the end of this statement, so the pointers from
    // Get() are still valid while they are converted.
    const std::string text = "Bounds(center " + brisol::StringToUTF8(center.ToString().Get()) + ", extents " +
                             brisol::StringToUTF8(extents.ToString().Get()) + ")";
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
