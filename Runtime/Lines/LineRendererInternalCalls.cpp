#include "Runtime/Lines/LineRendererInternalCalls.h"

#include "Runtime/Lines/LineRenderer.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"

#include <algorithm>
#include <cmath>

namespace LineRendererInternalCalls
{
namespace
{
LineRenderer& Self(brisol::Object* self)
{
    return *ScriptingObjectToNative<LineRenderer>(self);
}

uint8_t ToByte(float channel)
{
    // NaN compares false both ways and lands on 0.
    const float clamped = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

ColorRGBA32 ToColorRGBA32(const ColorRGBAf& color)
{
    return ColorRGBA32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}
} // namespace

void INTERNAL_CALL_SetWidth(brisol::Object* self, float startWidth, float endWidth)
{
    Self(self).SetWidth(startWidth, endWidth);
}

void INTERNAL_CALL_SetColors(brisol::Object* self, const ColorRGBAf* start, const ColorRGBAf* end)
{
    Self(self).SetColors(ToColorRGBA32(*start), ToColorRGBA32(*end));
}

void INTERNAL_CALL_SetVertexCount(brisol::Object* self, int32_t count)
{
    Self(self).SetVertexCount(count);
}

void INTERNAL_CALL_SetPosition(brisol::Object* self, int32_t index, const Vector3f* position)
{
    Self(self).SetPosition(index, *position);
}

void set_useWorldSpace(brisol::Object* self, int32_t value)
{
    Self(self).SetUseWorldSpace(ScriptingBoolToNative(value));
}
} // namespace LineRendererInternalCalls
