#pragma once

// OrvexEngine.GUILayoutParam: one adjustment a script passes with a layout
// request (a fixed or limiting size, a stretch weight, a group's spacing).
// Only GUILayout's factories make them.

#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine
{

// Sizes (0 to 5) carry a boxed float, weights and spacing (6, 7, 13) a boxed
// int32. 8 to 12 are never made and every consumer ignores them.
enum class GUILayoutParamKind : int32_t
{
    FixedWidth = 0,
    FixedHeight = 1,
    MinWidth = 2,
    MaxWidth = 3,
    MinHeight = 4,
    MaxHeight = 5,
    StretchWidth = 6,
    StretchHeight = 7,
    Spacing = 13,
};

class GUILayoutParam : public brisol::Object
{
    BRISOL_CLASS(GUILayoutParam, brisol::Object)

public:
    void ctor(GUILayoutParamKind kind, brisol::Ref<brisol::Object> value);

    // Raise InvalidCastException when the box holds another type.
    float FloatValue() const;
    int32_t IntValue() const;

    GUILayoutParamKind kind = GUILayoutParamKind::FixedWidth;
    brisol::Ref<brisol::Object> value;
};

// What layout calls take: a possibly null array of parameters.
using GUILayoutParams = brisol::Ref<brisol::ArrayOf<brisol::Ref<GUILayoutParam>>>;

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::GUILayoutParamKind)
