#include "scriptapi/Color.h"

#include "scriptapi/ValueText.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Color, "OrvexEngine", "OrvexEngine")
void Color::Bind(brisol::ClassBuilder<Color>& c)
{
    c.Field("r", &Color::r);
    c.Field("g", &Color::g);
    c.Field("b", &Color::b);
    c.Field("a", &Color::a);
}

bool Color::Equals(brisol::Object* other) const
{
    const Color* value = brisol::Unbox<Color>(other);
    return value != nullptr && AsVector4().EqualsValue(value->AsVector4());
}

brisol::Ref<brisol::String> Color::ToString() const
{
    const std::string text = "Color(" + FixedText(r, 3) + ", " + FixedText(g, 3) + ", " + FixedText(b, 3) +
                             ", " + FixedText(a, 3) + ")";
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
