#pragma once

#include "Runtime/Modules/IAnimationBinding.h"

// Object-reference curves over a renderer's material slots
// ("m_Materials.Array.data[i]"); the bound word is the slot.
class RendererAnimationBinding final : public IAnimationBinding
{
public:
    static constexpr int32_t kCustomType = 21;

    float GetFloatValue(const BoundCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const override;
    int32_t GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(std::string_view attribute, bool isPPtrCurve, GenericBinding& out) const override;
    int32_t BindValue(Object& component, const GenericBinding& binding, BoundCurve& out) const override;
};

// Float curves over a renderer's own material property values
// ("material._Glossiness", "material._Color.r"), written into the
// renderer's custom property sheet.
class RendererMaterialAnimationBinding final : public IAnimationBinding
{
public:
    static constexpr int32_t kCustomType = 22;

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(std::string_view attribute, bool isPPtrCurve, GenericBinding& out) const override;
    int32_t BindValue(Object& component, const GenericBinding& binding, BoundCurve& out) const override;
};

// At the renderer class's initialisation: both bindings are registered with
// the animation module when there is one; the class cleanup frees them.
void InitializeRendererAnimationBindings();
void CleanupRendererAnimationBindings();
