/*
 * Leaves the rotation maths to the engine and does only comparison and text output itself. The
 * engine calls return nothing: each method passes the addresses of its inputs, then that of a
 * local result as the last argument, and returns that local. Inputs are taken by value, so the
 * addresses point to copies and the caller's values stay untouched.
 */
#include "scriptapi/Quaternion.h"

#include "scriptapi/InternalCall.h"
#include "scriptapi/ValueText.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Quaternion, "OrvexEngine", "OrvexEngine")
void Quaternion::Bind(brisol::ClassBuilder<Quaternion>& c)
{
    c.Field("x", &Quaternion::x);
    c.Field("y", &Quaternion::y);
    c.Field("z", &Quaternion::z);
    c.Field("w", &Quaternion::w);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis)
{
    // The adjacent literals join into one signature text. Where they are split does not matter,
    // but a stray space or missing comma would change the name being asked for.
    static InternalCall<void(float, const Vector3*, Quaternion*)> icall{
        "OrvexEngine.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,OrvexEngine.Vector3&,OrvexEngine."
        "Quaternion&)"};
    // Zeroed first, so the result never holds indeterminate values, whatever the engine call
    // writes.
    Quaternion result{};
    icall(angle, &axis, &result);
    return result;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    static InternalCall<void(const Vector3*, const Vector3*, Quaternion*)> icall{
        "OrvexEngine.Quaternion::INTERNAL_CALL_LookRotation(OrvexEngine.Vector3&,OrvexEngine.Vector3&,"
        "OrvexEngine.Quaternion&)"};
    Quaternion result{};
    icall(&forward, &upwards, &result);
    return result;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    // The float goes by value between the two input pointers and the output pointer; the
    // template's parameter order must follow the signature text.
    static InternalCall<void(const Quaternion*, const Quaternion*, float, Quaternion*)> icall{
        "OrvexEngine.Quaternion::INTERNAL_CALL_Slerp(OrvexEngine.Quaternion&,OrvexEngine.Quaternion&,System."
        "Single,"
        "OrvexEngine.Quaternion&)"};
    Quaternion result{};
    icall(&a, &b, t, &result);
    return result;
}

Quaternion Quaternion::Inverse(Quaternion rotation)
{
    static InternalCall<void(const Quaternion*, Quaternion*)> icall{
        "OrvexEngine.Quaternion::INTERNAL_CALL_Inverse(OrvexEngine.Quaternion&,OrvexEngine.Quaternion&)"};
    Quaternion result{};
    icall(&rotation, &result);
    return result;
}

Vector3 Quaternion::Internal_ToEulerRad(Quaternion rotation)
{
    static InternalCall<void(const Quaternion*, Vector3*)> icall{
        "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(OrvexEngine.Quaternion&,OrvexEngine."
        "Vector3&)"};
    // The output here is a Vector3, not a Quaternion, so the pointer type in the call differs from
    // the methods above.
    Vector3 result{};
    icall(&rotation, &result);
    return result;
}

Quaternion Quaternion::Internal_FromEulerRad(Vector3 euler)
{
    static InternalCall<void(const Vector3*, Quaternion*)> icall{
        "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(OrvexEngine.Vector3&,OrvexEngine."
        "Quaternion&)"};
    Quaternion result{};
    icall(&euler, &result);
    return result;
}

// Unbox may give null, and the test for it comes first so that no component is read through a null
// pointer. Components are compared one by one, so a quaternion and its negation are unequal
// although they describe the same rotation.
bool Quaternion::Equals(brisol::Object* other) const
{
    const Quaternion* value = brisol::Unbox<Quaternion>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y) &&
           FloatEquals(z, value->z) && FloatEquals(w, value->w);
}

// Writes the components in the order x, y, z, w, inside parentheses and separated by a comma and a
// space.
brisol::Ref<brisol::String> Quaternion::ToString() const
{
    const std::string text = "(" + FixedText(x, 2) + ", " + FixedText(y, 2) + ", " + FixedText(z, 2) + ", " +
                             FixedText(w, 2) + ")";
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
