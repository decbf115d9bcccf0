/*
 * Lets animation curves drive a renderer's material slots and material properties. GenerateBinding
 * parses an attribute path into one 32-bit number, BindValue stores that number in the curve's
 * target pointer, and the get and set calls decode it on each use, so no lookup by name happens
 * during playback. Slot curves replace materials in the renderer's list, while property curves
 * write to the renderer's own property sheet and leave the materials untouched. The two binding
 * objects are shared statics that live from Initialize to Cleanup.
 */
#include "Runtime/Camera/RendererAnimationBinding.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Modules/IAnimation.h"
#include "Runtime/Modules/IEnlighten.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

#include <charconv>
#include <memory>
#include <string>

namespace
{
constexpr std::string_view kMaterialSlotPrefix = "m_Materials.Array.data[";
constexpr std::string_view kMaterialPropertyPrefix = "material.";

// The material property word: the property id, the component, and whether
// the property is a colour or a float.
constexpr uint32_t kPropertyIDMask = 0x0FFFFFFFu;
// The id takes bits 0 to 27 and the component bits 28 and 29. With id 5, the green of a colour is
// 0x50000005, the z of a vector 0x20000005 and a float 0x80000005.
constexpr uint32_t kComponentShift = 28;
constexpr uint32_t kColorBit = 1u << 30;
constexpr uint32_t kFloatBit = 1u << 31;

// The animation module is given raw pointers to these two, so they must outlive their
// registration.
std::unique_ptr<RendererAnimationBinding> s_SlotBinding;
std::unique_ptr<RendererMaterialAnimationBinding> s_PropertyBinding;

uint32_t WordOf(const BoundCurve& bound)
{
    // The target holds a number, not an address, and must not be dereferenced.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bound.target));
}

Renderer& RendererOf(const BoundCurve& bound)
{
    return *static_cast<Renderer*>(bound.targetObject);
}

// Lightmap indices from here on mark a renderer outside every realtime-GI system.
constexpr uint16_t kFirstNonDynamicLightmapIndex = 0xFFFE;

const FastPropertyName& EmissionColorName()
{
    // Built on first use and then kept, so the name is resolved once.
    static const FastPropertyName name("_EmissionColor");
    return name;
}

FastPropertyName PropertyOf(uint32_t word)
{
    FastPropertyName name;
    name.index = static_cast<int32_t>(word & kPropertyIDMask);
    return name;
}

// 0..3 for a component letter of a colour (r g b a) or a vector (x y z w).
bool ComponentOf(char letter, uint32_t& component, bool& isColor)
{
    constexpr std::string_view colors = "rgba";
    constexpr std::string_view vectors = "xyzw";
    // The letter also tells the kind: b gives component 2 of a colour, z component 2 of a vector.
    // For other letters the outputs stay untouched.
    if (size_t found = colors.find(letter); found != std::string_view::npos)
    {
        component = static_cast<uint32_t>(found);
        isColor = true;
        return true;
    }
    if (size_t found = vectors.find(letter); found != std::string_view::npos)
    {
        component = static_cast<uint32_t>(found);
        isColor = false;
        return true;
    }
    return false;
}

// The property's value: the renderer's own sheet first, then the first
// material that has it.
ShaderPropertySheet::Vector CurrentVector(Renderer& renderer, FastPropertyName property)
{
    // A sheet entry counts only if it is stored as a vector; otherwise the search moves on to the
    // materials, and ends in zeros if none has the property.
    if (const ShaderPropertySheet* sheet = renderer.GetCustomProperties())
        if (int index = sheet->FindPropertyIndex(property, ShaderPropertySheet::kVector); index >= 0)
            return sheet->GetVectorAt(index);
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot)
    {
        Material* material = dynamic_cast<Material*>(FindLiveObject(renderer.GetMaterial(slot)));
        if (material != nullptr && material->HasProperty(property))
        {
            const ColorRGBAf color = material->GetColor(property);
            return {color.r, color.g, color.b, color.a};
        }
    }
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

float CurrentFloat(Renderer& renderer, FastPropertyName property)
{
    if (const ShaderPropertySheet* sheet = renderer.GetCustomProperties())
        if (int index = sheet->FindPropertyIndex(property, ShaderPropertySheet::kFloat); index >= 0)
            return sheet->GetFloatAt(index);
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot)
    {
        Material* material = dynamic_cast<Material*>(FindLiveObject(renderer.GetMaterial(slot)));
        if (material != nullptr && material->HasProperty(property))
            return material->GetFloat(property);
    }
    return 0.0f;
}
} // namespace

bool RendererAnimationBinding::GenerateBinding(std::string_view attribute, bool isPPtrCurve,
                                               GenericBinding& out) const
{
    if (!isPPtrCurve || !attribute.starts_with(kMaterialSlotPrefix))
        return false;
    const std::string_view rest = attribute.substr(kMaterialSlotPrefix.size());
    uint32_t slot = 0;
    // For "m_Materials.Array.data[2]" the rest is "2]": the slot becomes 2 and the parse stops at
    // the bracket. A missing number, a minus sign, a value too large for 32 bits or a missing
    // bracket is refused.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), slot);
    if (error != std::errc() || end == rest.data() || end == rest.data() + rest.size() || *end != ']')
        return false;
    out.attribute = slot;
    return true;
}

int32_t RendererAnimationBinding::BindValue(Object&, const GenericBinding& binding, BoundCurve& out) const
{
    if (binding.isPPtrCurve == 0)
        return -1;
    // The slot is not checked against the renderer here, as its material count may change later;
    // the get and set calls check it each time.
    out.target = reinterpret_cast<void*>(static_cast<uintptr_t>(binding.attribute));
    return ClassID::Material;
}

void RendererAnimationBinding::SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const
{
    Renderer& renderer = RendererOf(bound);
    const uint32_t slot = WordOf(bound);
    // A slot beyond the current list is skipped, so a curve never makes the list grow.
    if (slot < static_cast<uint32_t>(renderer.GetMaterialCount()))
        renderer.SetMaterial(static_cast<int32_t>(slot), instanceID);
}

int32_t RendererAnimationBinding::GetPPtrValue(const BoundCurve& bound) const
{
    Renderer& renderer = RendererOf(bound);
    const uint32_t slot = WordOf(bound);
    return slot < static_cast<uint32_t>(renderer.GetMaterialCount())
               ? renderer.GetMaterial(static_cast<int32_t>(slot))
               : 0;
}

bool RendererMaterialAnimationBinding::GenerateBinding(std::string_view attribute, bool isPPtrCurve,
                                                       GenericBinding& out) const
{
    if (isPPtrCurve || !attribute.starts_with(kMaterialPropertyPrefix))
        return false;
    std::string_view name = attribute.substr(kMaterialPropertyPrefix.size());
    // A path without a dot is a float, as in "material._Glossiness"; a component suffix replaces
    // this word below.
    uint32_t word = kFloatBit;
    if (const size_t dot = name.find('.'); dot != std::string_view::npos)
    {
        uint32_t component = 0;
        bool isColor = false;
        // Exactly one letter may follow the first dot, so "_Color.r" passes and "_Color.rg" is
        // refused.
        if (dot + 2 != name.size() || !ComponentOf(name[dot + 1], component, isColor))
            return false;
        word = (component << kComponentShift) | (isColor ? kColorBit : 0u);
        name = name.substr(0, dot);
    }
    // Catches both "material." and "material..r", where nothing is left to name the property.
    if (name.empty())
        return false;
    // The view need not end in a zero byte, so a string is made for the C-style name. The mask
    // below keeps the index out of the component and kind bits.
    const FastPropertyName property(std::string(name).c_str());
    out.attribute = word | (static_cast<uint32_t>(property.index) & kPropertyIDMask);
    return true;
}

int32_t RendererMaterialAnimationBinding::BindValue(Object&, const GenericBinding& binding,
                                                    BoundCurve& out) const
{
    if (binding.isPPtrCurve != 0)
        return -1;
    out.target = reinterpret_cast<void*>(static_cast<uintptr_t>(binding.attribute));
    return kBindValueTypeFloat;
}

void RendererMaterialAnimationBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    Renderer& renderer = RendererOf(bound);
    const uint32_t word = WordOf(bound);
    const FastPropertyName property = PropertyOf(word);
    // Emission is handed over only for a dynamic lightmap index below 0xFFFE, so 0xFFFD still
    // qualifies while 0xFFFE and 0xFFFF do not.
    bool handEmissionToGI = false;
    if ((word & kFloatBit) != 0)
    {
        renderer.GetOrCreateCustomProperties().SetFloat(property, value);
    }
    else
    {
        // Components the curve does not animate keep the value shown now.
        const ShaderPropertySheet::Vector current = CurrentVector(renderer, property);
        const int component = static_cast<int>((word >> kComponentShift) & 3u);
        const ShaderPropertySheet::Mode mode =
            (word & kColorBit) != 0 ? ShaderPropertySheet::kModeGamma : ShaderPropertySheet::kModePlain;
        renderer.GetOrCreateCustomProperties().SetVectorComponent(property, component, value, current, mode);
        handEmissionToGI = component == 2 && property.index == EmissionColorName().index &&
                           renderer.GetLightmapIndexDynamic() < kFirstNonDynamicLightmapIndex;
    }
    // The write above left the renderer as the sheet's only holder, so this call returns that same
    // sheet and the hash covers the new value.
    renderer.GetOrCreateCustomProperties().ComputeHash();
    // Curves write r, g, b and a one by one; the colour is handed over once
    // per change, when its blue arrives.
    if (IEnlighten* gi = GetIEnlighten(); handEmissionToGI && gi != nullptr)
    {
        // Read again after the write, so that the colour includes the blue just set; the copy
        // taken earlier still has the old one.
        const ShaderPropertySheet::Vector colour = CurrentVector(renderer, property);
        gi->SetRendererEmission(renderer, ColorRGBAf(colour[0], colour[1], colour[2], colour[3]));
    }
}

float RendererMaterialAnimationBinding::GetFloatValue(const BoundCurve& bound) const
{
    Renderer& renderer = RendererOf(bound);
    const uint32_t word = WordOf(bound);
    if ((word & kFloatBit) != 0)
        return CurrentFloat(renderer, PropertyOf(word));
    // The kind bits for colour and vector make no difference when reading: both are four floats,
    // indexed by the component.
    return CurrentVector(renderer, PropertyOf(word))[(word >> kComponentShift) & 3u];
}

void InitializeRendererAnimationBindings()
{
    IAnimation* animation = GetIAnimation();
    // Without an animation module both statics stay null, and the cleanup below copes with that.
    if (animation == nullptr)
        return;
    s_SlotBinding = std::make_unique<RendererAnimationBinding>();
    s_PropertyBinding = std::make_unique<RendererMaterialAnimationBinding>();
    animation->RegisterAnimationBinding(ClassID::Renderer, RendererAnimationBinding::kCustomType,
                                        s_SlotBinding.get());
    animation->RegisterAnimationBinding(ClassID::Renderer, RendererMaterialAnimationBinding::kCustomType,
                                        s_PropertyBinding.get());
}

void CleanupRendererAnimationBindings()
{
    // Unregistering needs the same pointers that were registered, so the objects are freed only
    // afterwards.
    if (IAnimation* animation = GetIAnimation())
    {
        animation->UnregisterAnimationBinding(RendererAnimationBinding::kCustomType, s_SlotBinding.get());
        animation->UnregisterAnimationBinding(RendererMaterialAnimationBinding::kCustomType,
                                              s_PropertyBinding.get());
    }
    s_SlotBinding.reset();
    s_PropertyBinding.reset();
}
