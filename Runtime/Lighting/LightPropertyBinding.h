#pragma once

#include "Runtime/Modules/IAnimationBinding.h"

#include <array>
#include <cstdint>

// The animatable properties of a light, known by the CRC-32 of their names.
// Every write goes through the light's own setters, so records are copied
// before they change and derived values follow.
class LightPropertyBinding final : public IAnimationBinding
{
public:
    static constexpr int32_t kCustomType = 25;

    LightPropertyBinding();

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(std::string_view attribute, bool isPPtrCurve, GenericBinding& out) const override;
    int32_t BindValue(Object& component, const GenericBinding& binding, BoundCurve& out) const override;

private:
    // Index into the attribute table, or -1.
    int IndexOf(uint32_t hash) const;

    std::array<uint32_t, 12> m_Hashes;
};

// At the light class's initialisation: registers the binding with the
// animation module when there is one; the class cleanup frees it.
void InitializeLightPropertyBinding();
void CleanupLightPropertyBinding();
