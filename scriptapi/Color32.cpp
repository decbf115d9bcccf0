#include "scriptapi/Color32.h"

#include "scriptapi/ValueText.h"

#include <cmath>

namespace OrvexEngine
{

BRISOL_REGISTER(Color32, "OrvexEngine", "OrvexEngine")
void Color32::Bind(brisol::ClassBuilder<Color32>& c)
{
    c.Field("r", &Color32::r);
    c.Field("g", &Color32::g);
    c.Field("b", &Color32::b);
    c.Field("a", &Color32::a);
}

namespace
{

// Clamp01 lets a NaN through, and a NaN float-to-byte cast is undefined.
uint8_t ComponentToByte(float component)
{
    const float scaled = Mathf::Clamp01(component) * 255.0f;
    return std::isnan(scaled) ? 0 : static_cast<uint8_t>(scaled);
}

} // namespace

Color32::Color32(Color c)
    : r(ComponentToByte(c.r)), g(ComponentToByte(c.g)), b(ComponentToByte(c.b)), a(ComponentToByte(c.a))
{
}

brisol::Ref<brisol::String> Color32::ToString() const
{
    const std::string text = "Color32(" + IntegerText(r) + ", " + IntegerText(g) + ", " + IntegerText(b) +
                             ", " + IntegerText(a) + ")";
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
