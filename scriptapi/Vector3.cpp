/*
 * The out-of-line part of Vector3: field binding, boxed equality, text, and Slerp, which the
 * engine computes.
 */
#include "scriptapi/Vector3.h"

#include "scriptapi/InternalCall.h"
#include "scriptapi/ValueText.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Vector3, "OrvexEngine", "OrvexEngine")
void Vector3::Bind(brisol::ClassBuilder<Vector3>& c)
{
    c.Field("x", &Vector3::x);
    c.Field("y", &Vector3::y);
    c.Field("z", &Vector3::z);
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t)
{
    static InternalCall<void(const Vector3*, const Vector3*, float, Vector3*)> icall{
        "OrvexEngine.Vector3::INTERNAL_CALL_Slerp(OrvexEngine.Vector3&,OrvexEngine.Vector3&,System.Single,"
        "OrvexEngine.Vector3&)"};
    // The engine writes its answer through this address; a and b are local copies, so their
    // addresses stay valid during the call.
    Vector3 result{};
    icall(&a, &b, t, &result);
    return result;
}

bool Vector3::Equals(brisol::Object* other) const
{
    const Vector3* value = brisol::Unbox<Vector3>(other);
    return value != nullptr && EqualsValue(*value);
}

brisol::Ref<brisol::String> Vector3::ToString() const
{
    // Two decimals each: (1, 0.5, -2) reads "(1.00, 0.50, -2.00)".
    const std::string text = "(" + FixedText(x, 2) + ", " + FixedText(y, 2) + ", " + FixedText(z, 2) + ")";
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
