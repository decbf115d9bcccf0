/*
 * Registers the vector's four components with the script runtime and supplies the two members that
 * need runtime objects: comparison with a boxed value and conversion to text.
 */
#include "scriptapi/Vector4.h"

#include "scriptapi/ValueText.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Vector4, "OrvexEngine", "OrvexEngine")
void Vector4::Bind(brisol::ClassBuilder<Vector4>& c)
{
    c.Field("x", &Vector4::x);
    c.Field("y", &Vector4::y);
    c.Field("z", &Vector4::z);
    c.Field("w", &Vector4::w);
}

bool Vector4::Equals(brisol::Object* other) const
{
    // A null result from Unbox means not equal; otherwise the exact comparison decides.
    const Vector4* value = brisol::Unbox<Vector4>(other);
    return value != nullptr && EqualsValue(*value);
}

brisol::Ref<brisol::String> Vector4::ToString() const
{
    const std::string text = "(" + FixedText(x, 2) + ", " + FixedText(y, 2) + ", " + FixedText(z, 2) + ", " +
                             FixedText(w, 2) + ")";
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
