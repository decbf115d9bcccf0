#pragma once

// OrvexEngine.Renderer: what makes a game object visible. `material` and
// `materials` hand out the renderer's own instances of its materials (made on
// first read, named with " (Instance)"); the shared forms are the stored
// materials as they are.

#include "platform/brisol/Array.h"
#include "scriptapi/Bounds.h"
#include "scriptapi/Component.h"

namespace OrvexEngine
{

class Material;

class Renderer : public Component
{
    BRISOL_CLASS(Renderer, Component)

public:
    bool get_enabled();
    void set_enabled(bool value);
    Ref<Material> get_material();
    // Slot 0 takes the material; a renderer without slots gets one.
    void set_material(Ref<Material> value);
    Ref<Material> get_sharedMaterial();
    void set_sharedMaterial(Ref<Material> value);
    Ref<brisol::ArrayOf<Ref<Material>>> get_materials();
    // NullReferenceException "material array is null" for null.
    void set_materials(Ref<brisol::ArrayOf<Ref<Material>>> value);
    Ref<brisol::ArrayOf<Ref<Material>>> get_sharedMaterials();
    void set_sharedMaterials(Ref<brisol::ArrayOf<Ref<Material>>> value);
    // World space; all zeros when the renderer has no extent.
    Bounds get_bounds();
    bool get_isVisible();
};

} // namespace OrvexEngine
