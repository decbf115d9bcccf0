/*
 * Turns calls on script renderer objects into calls on the native Renderer, resolving the object
 * afresh each time and keeping no state of its own. Getters wrap materials for the script side,
 * either as the renderer's own instances or as the stored ones. Setters reduce each script
 * material to an instance id, and the shared and non-shared setters end in the same two helpers,
 * so both store exactly the same thing.
 */
#include "Runtime/Camera/RendererInternalCalls.h"

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <vector>

namespace RendererInternalCalls
{
namespace
{
Renderer& Self(brisol::Object* self)
{
    return *ScriptingObjectToNative<Renderer>(self);
}

int32_t MaterialID(brisol::Object* material)
{
    // dynamic_cast yields null both for a null pointer and for an object of another type, so
    // either one becomes id 0, the empty slot.
    const auto* native = dynamic_cast<const Material*>(ScriptingObjectGetNativePtr(material));
    return native != nullptr ? native->GetInstanceID() : 0;
}

ScriptingArrayRef MaterialArray(const std::vector<::Object*>& materials)
{
    const MonoManager* manager = GetMonoManager();
    ScriptingClassPtr elementClass =
        manager == nullptr ? nullptr : manager->GetScriptingClassForClassID(ClassID::Material);
    return ScriptingArrayFromNativeObjects(elementClass, materials);
}

// The stored reference's material, loaded when it is not in memory yet.
Material* SharedMaterial(const Renderer& renderer, int32_t index)
{
    return PPtr<Material>(renderer.GetMaterial(index)).Dereference();
}

void SetOne(Renderer& renderer, brisol::Object* material)
{
    // Grows an empty list to one slot but never shrinks a longer one: a count of 0 becomes 1,
    // while a count of 3 stays 3 and slots 1 and 2 keep their materials.
    renderer.SetMaterialCount(std::max(renderer.GetMaterialCount(), 1));
    renderer.SetMaterial(0, MaterialID(material));
}

void SetAll(Renderer& renderer, brisol::Array* materials)
{
    if (materials == nullptr)
        RaiseNullException("material array is null");
    const size_t count = ScriptingArrayGetLength(materials);
    // The count is set before the slots are filled so that each index written exists. An array of
    // length 0 leaves the renderer with no slots, and a null element empties its slot without
    // shifting the later ones.
    renderer.SetMaterialCount(static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i)
        renderer.SetMaterial(static_cast<int32_t>(i), MaterialID(materials->GetObject(i).Get()));
}
} // namespace

int32_t get_enabled(brisol::Object* self)
{
    return ScriptingBoolFromNative(Self(self).GetEnabled());
}

void set_enabled(brisol::Object* self, int32_t value)
{
    Self(self).SetEnabled(ScriptingBoolToNative(value));
}

ScriptingObjectRef get_material(brisol::Object* self)
{
    return ScriptingWrapperFor(Self(self).GetMaterialInstance(0));
}

ScriptingArrayRef get_materials(brisol::Object* self)
{
    Renderer& renderer = Self(self);
    std::vector<::Object*> materials;
    for (int32_t i = 0; i < renderer.GetMaterialCount(); ++i)
        materials.push_back(renderer.GetMaterialInstance(i));
    return MaterialArray(materials);
}

ScriptingObjectRef get_sharedMaterial(brisol::Object* self)
{
    Renderer& renderer = Self(self);
    // With no slots there is no index 0 to read, so null is wrapped instead.
    return ScriptingWrapperFor(renderer.GetMaterialCount() > 0 ? SharedMaterial(renderer, 0) : nullptr);
}

ScriptingArrayRef get_sharedMaterials(brisol::Object* self)
{
    Renderer& renderer = Self(self);
    std::vector<::Object*> materials;
    for (int32_t i = 0; i < renderer.GetMaterialCount(); ++i)
        materials.push_back(SharedMaterial(renderer, i));
    return MaterialArray(materials);
}

void set_material(brisol::Object* self, brisol::Object* material)
{
    SetOne(Self(self), material);
}

void set_sharedMaterial(brisol::Object* self, brisol::Object* material)
{
    SetOne(Self(self), material);
}

void set_materials(brisol::Object* self, brisol::Array* materials)
{
    SetAll(Self(self), materials);
}

void set_sharedMaterials(brisol::Object* self, brisol::Array* materials)
{
    SetAll(Self(self), materials);
}

void INTERNAL_get_bounds(brisol::Object* self, AABB* value)
{
    // Empty bounds read as all zeros, centre included.
    GameObject* gameObject = Self(self).GetGameObjectPtr();
    if (gameObject == nullptr)
        *value = AABB::zero;
    else
        GetRendererWorldBounds(*gameObject, *value);
}

int32_t get_isVisible(brisol::Object* self)
{
    return ScriptingBoolFromNative(Self(self).IsVisible());
}

} // namespace RendererInternalCalls
