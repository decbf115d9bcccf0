/*
 * Lets animation curves read and write a light's properties as floats. The constructor hashes the
 * property names with CRC-32; GenerateBinding hashes a requested name the same way, and BindValue
 * stores that hash in the bound curve. GetFloatValue and SetFloatValue turn it back into an
 * attribute index on each call. One binding object serves all lights and lives from
 * InitializeLightPropertyBinding to CleanupLightPropertyBinding.
 */
#include "Runtime/Lighting/LightPropertyBinding.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Modules/IAnimation.h"

#include <cstring>
#include <memory>

namespace
{
// The values index kAttributeNames and the hashes built from it, so both lists must keep the same
// order.
enum LightAttribute
{
    // The four channels must stay adjacent and in this order: SetFloatValue tests them as a range
    // and subtracts kColorR.
    kColorR,
    kColorG,
    kColorB,
    kColorA,
    kCookieSize,
    kDrawHalo,
    kIntensity,
    kRange,
    kShadowStrength,
    kShadowBias,
    kShadowNormalBias,
    kSpotAngle,
};

// Needs at least as many names as m_Hashes has entries, because the constructor reads one for
// each.
constexpr const char* kAttributeNames[] = {
    "m_Color.r",
    "m_Color.g",
    "m_Color.b",
    "m_Color.a",
    "m_CookieSize",
    "m_DrawHalo",
    "m_Intensity",
    "m_Range",
    "m_Shadows.m_Strength",
    "m_Shadows.m_Bias",
    "m_Shadows.m_NormalBias",
    "m_SpotAngle",
};

std::unique_ptr<LightPropertyBinding> s_Binding;

// The attribute hash travels in the bound curve's target word.
uint32_t AttributeOf(const BoundCurve& bound)
{
    // The pointer is only a carrier for the 32-bit number and must not be dereferenced.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bound.target));
}

Light& LightOf(const BoundCurve& bound)
{
    // The cast is unchecked, so the curve must have been bound to a Light.
    return *static_cast<Light*>(bound.targetObject);
}
} // namespace

LightPropertyBinding::LightPropertyBinding()
{
    for (size_t index = 0; index < m_Hashes.size(); ++index)
    {
        const char* name = kAttributeNames[index];
        // Covers the characters without the terminating zero, as GenerateBinding does; otherwise
        // the two hashes would not match.
        m_Hashes[index] = Crc32Finish(Crc32Update(Crc32Begin(), name, std::strlen(name)));
    }
}

int LightPropertyBinding::IndexOf(uint32_t hash) const
{
    for (size_t index = 0; index < m_Hashes.size(); ++index)
        if (m_Hashes[index] == hash)
            return static_cast<int>(index);
    return -1;
}

bool LightPropertyBinding::GenerateBinding(std::string_view attribute, bool, GenericBinding& out) const
{
    // The hash is written even when the name turns out to be unknown and the result is false.
    out.attribute = Crc32Finish(Crc32Update(Crc32Begin(), attribute.data(), attribute.size()));
    return IndexOf(out.attribute) != -1;
}

int32_t LightPropertyBinding::BindValue(Object&, const GenericBinding& binding, BoundCurve& out) const
{
    // Curves of object references have no float value to bind, and are refused before the output
    // is touched.
    if (binding.isPPtrCurve != 0)
        return -1;
    out.target = reinterpret_cast<void*>(static_cast<uintptr_t>(binding.attribute));
    const int index = IndexOf(binding.attribute);
    if (index == -1)
        return -1;
    // The halo switch is the one attribute bound as a bool.
    return index == kDrawHalo ? kBindValueTypeBool : kBindValueTypeFloat;
}

float LightPropertyBinding::GetFloatValue(const BoundCurve& bound) const
{
    const SharedLightData& data = LightOf(bound).GetSharedLightData();
    switch (IndexOf(AttributeOf(bound)))
    {
    case kColorR:
        return data.m_Color.r;
    case kColorG:
        return data.m_Color.g;
    case kColorB:
        return data.m_Color.b;
    case kColorA:
        return data.m_Color.a;
    case kCookieSize:
        return data.m_CookieSize;
    case kDrawHalo:
        return data.m_DrawHalo ? 1.0f : 0.0f;
    case kIntensity:
        return data.m_Intensity;
    case kRange:
        return data.m_Range;
    case kShadowStrength:
        return data.m_Shadows.m_Strength;
    case kShadowBias:
        return data.m_Shadows.m_Bias;
    case kShadowNormalBias:
        return data.m_Shadows.m_NormalBias;
    case kSpotAngle:
        return data.m_SpotAngle;
    // An unknown hash reads as 0; SetFloatValue ignores it.
    default:
        return 0.0f;
    }
}

void LightPropertyBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    Light& light = LightOf(bound);
    const SharedLightData& data = light.GetSharedLightData();
    const int index = IndexOf(AttributeOf(bound));
    if (index >= kColorR && index <= kColorA)
    {
        // A curve drives one channel, but the setter takes a whole colour, so the others are
        // carried over. Writing 0.25 to m_Color.b turns (1, 0.5, 0, 1) into (1, 0.5, 0.25, 1).
        ColorRGBAf color = data.m_Color;
        float* channels[] = {&color.r, &color.g, &color.b, &color.a};
        *channels[index - kColorR] = value;
        light.SetColor(color);
        return;
    }
    const ShadowSettings& shadows = data.m_Shadows;
    switch (index)
    {
    case kCookieSize:
        light.SetCookieSize(value);
        break;
    case kDrawHalo:
        // Any value but 0 switches the halo on, so 0.5 reads back as 1.
        light.SetDrawHaloOnly(value != 0.0f);
        break;
    case kIntensity:
        light.SetIntensity(value);
        break;
    case kRange:
        light.SetRangeUnvalidated(value);
        break;
    case kShadowStrength:
        // The setter takes all three shadow values; the two not animated are passed back as they
        // stand.
        light.SetShadowStrengthAndBiases(value, shadows.m_Bias, shadows.m_NormalBias);
        break;
    case kShadowBias:
        light.SetShadowStrengthAndBiases(shadows.m_Strength, value, shadows.m_NormalBias);
        break;
    case kShadowNormalBias:
        light.SetShadowStrengthAndBiases(shadows.m_Strength, shadows.m_Bias, value);
        break;
    case kSpotAngle:
        light.SetSpotAngle(value);
        break;
    default:
        break;
    }
}

void InitializeLightPropertyBinding()
{
    IAnimation* animation = GetIAnimation();
    // Without the animation interface there is nothing to register with, and no binding is
    // created.
    if (animation == nullptr)
        return;
    s_Binding = std::make_unique<LightPropertyBinding>();
    // Passes a plain pointer; s_Binding keeps ownership.
    animation->RegisterAnimationBinding(ClassID::Light, LightPropertyBinding::kCustomType, s_Binding.get());
}

void CleanupLightPropertyBinding()
{
    // Unregistering comes before the reset, while the object behind the pointer still exists.
    if (IAnimation* animation = GetIAnimation())
        animation->UnregisterAnimationBinding(LightPropertyBinding::kCustomType, s_Binding.get());
    s_Binding.reset();
}
