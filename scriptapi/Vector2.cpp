/*
 * Binds the fields of Vector2 and gives it boxed equality and a text form with two decimals.
 */
#include "scriptapi/Vector2.h"

#include "scriptapi/ValueText.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Vector2, "OrvexEngine", "OrvexEngine")
void Vector2::Bind(brisol::ClassBuilder<Vector2>& c)
{
    c.Field("x", &Vector2::x);
    c.Field("y", &Vector2::y);
}

bool Vector2::Equals(brisol::Object* other) const
{
    // The null test has to come first, since both components are read through this pointer.
    const Vector2* value = brisol::Unbox<Vector2>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y);
}

brisol::Ref<brisol::String> Vector2::ToString() const
{
    const std::string text = "(" + FixedText(x, 2) + ", " + FixedText(y, 2) + ")";
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
