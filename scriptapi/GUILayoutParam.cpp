/*
 * Keeps a layout parameter as a kind and a boxed value, stored together without a check; whether
 * the box fits is found out only when FloatValue or IntValue opens it.
 */
#include "scriptapi/GUILayoutParam.h"

BRISOL_REGISTER_ENUM(OrvexEngine::GUILayoutParamKind, "OrvexEngine", "OrvexEngine", "GUILayoutParamKind")
{
    using Kind = OrvexEngine::GUILayoutParamKind;
    c.Value("FixedWidth", Kind::FixedWidth);
    c.Value("FixedHeight", Kind::FixedHeight);
    c.Value("MinWidth", Kind::MinWidth);
    c.Value("MaxWidth", Kind::MaxWidth);
    c.Value("MinHeight", Kind::MinHeight);
    c.Value("MaxHeight", Kind::MaxHeight);
    c.Value("StretchWidth", Kind::StretchWidth);
    c.Value("StretchHeight", Kind::StretchHeight);
    c.Value("Spacing", Kind::Spacing);
}

namespace OrvexEngine
{

BRISOL_REGISTER(GUILayoutParam, "OrvexEngine", "OrvexEngine")
void GUILayoutParam::Bind(brisol::ClassBuilder<GUILayoutParam>& c)
{
    c.Field("kind", &GUILayoutParam::kind);
    c.Field("value", &GUILayoutParam::value);
    // The cast spells out the constructor's parameter types, so the two must change together.
    c.Method<static_cast<void (GUILayoutParam::*)(GUILayoutParamKind, brisol::Ref<brisol::Object>)>(
        &GUILayoutParam::ctor)>(".ctor");
}

void GUILayoutParam::ctor(GUILayoutParamKind kindValue, brisol::Ref<brisol::Object> boxedValue)
{
    kind = kindValue;
    value = std::move(boxedValue);
}

// The box must hold exactly a float: a boxed int32 of 3 raises here and is not converted to 3.0.
float GUILayoutParam::FloatValue() const
{
    return brisol::UnboxOrRaise<float>(value.Get());
}

int32_t GUILayoutParam::IntValue() const
{
    return brisol::UnboxOrRaise<int32_t>(value.Get());
}

} // namespace OrvexEngine
