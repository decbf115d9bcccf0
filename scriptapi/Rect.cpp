/*
 * Registers the rectangle's four stored fields and supplies its boxed equality and its text.
 */
#include "scriptapi/Rect.h"

#include "scriptapi/ValueText.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Rect, "OrvexEngine", "OrvexEngine")
void Rect::Bind(brisol::ClassBuilder<Rect>& c)
{
    c.Field("x", &Rect::x);
    c.Field("y", &Rect::y);
    c.Field("width", &Rect::width);
    c.Field("height", &Rect::height);
}

bool Rect::Equals(brisol::Object* other) const
{
    // The unboxed pointer is tested for null before a field is read, so an object that yields no
    // Rect compares unequal.
    const Rect* value = brisol::Unbox<Rect>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y) &&
           FloatEquals(width, value->width) && FloatEquals(height, value->height);
}

brisol::Ref<brisol::String> Rect::ToString() const
{
    // Two decimals per field: x 1, y 2, width 3.5, height 4 reads "Rect(x 1.00, y 2.00, width
    // 3.50, height 4.00)".
    const std::string text = "Rect(x " + FixedText(x, 2) + ", y " + FixedText(y, 2) + ", width " +
                             FixedText(width, 2) + ", height " + FixedText(height, 2) + ")";
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
