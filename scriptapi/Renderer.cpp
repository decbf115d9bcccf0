/*
 * Each accessor forwards to an engine function named by its script signature, through a static
 * InternalCall that takes the object itself as first argument. Values change form at this
 * boundary: booleans travel as int32_t, bounds come back through a pointer, and materials arrive
 * as general script references that are cast before scripts get them. The class keeps no renderer
 * state of its own, so each read asks the engine again.
 */
#include "scriptapi/Renderer.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/InternalCallFronts.h"
#include "scriptapi/Material.h"

namespace OrvexEngine
{

namespace
{

using MaterialGet = InternalCall<ScriptingObjectRef(brisol::Object*)>;
using MaterialSet = InternalCall<void(brisol::Object*, brisol::Object*)>;
using MaterialsGet = InternalCall<ScriptingArrayRef(brisol::Object*)>;
using MaterialsSet = InternalCall<void(brisol::Object*, brisol::Array*)>;

// The check is on the array's element class, not on each element. A null array stays null; an
// array whose element class is neither Material nor derived from it raises InvalidCastException.
Ref<brisol::ArrayOf<Ref<Material>>> AsMaterials(const ScriptingArrayRef& materials)
{
    return CastToArrayOf(materials, brisol::ClassOf<Material>());
}

} // namespace

BRISOL_REGISTER(Renderer, "OrvexEngine", "OrvexEngine")
void Renderer::Bind(brisol::ClassBuilder<Renderer>& c)
{
    c.Method<&Renderer::get_enabled>("get_enabled");
    c.Method<&Renderer::set_enabled>("set_enabled");
    c.Method<&Renderer::get_material>("get_material");
    c.Method<&Renderer::set_material>("set_material");
    c.Method<&Renderer::get_sharedMaterial>("get_sharedMaterial");
    c.Method<&Renderer::set_sharedMaterial>("set_sharedMaterial");
    c.Method<&Renderer::get_materials>("get_materials");
    c.Method<&Renderer::set_materials>("set_materials");
    c.Method<&Renderer::get_sharedMaterials>("get_sharedMaterials");
    c.Method<&Renderer::set_sharedMaterials>("set_sharedMaterials");
    c.Method<&Renderer::get_bounds>("get_bounds");
    c.Method<&Renderer::get_isVisible>("get_isVisible");
}

bool Renderer::get_enabled()
{
    // The static is built on the first call and then shared by all renderers, which is why the
    // object has to be passed each time.
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Renderer::get_enabled()"};
    return icall(this) != 0;
}

void Renderer::set_enabled(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.Renderer::set_enabled(System.Boolean)"};
    icall(this, value ? 1 : 0);
}

Ref<Material> Renderer::get_material()
{
    // This call has the same C++ type as the one in get_sharedMaterial, so only the signature
    // string separates them: a mix-up would compile and return the wrong kind of material.
    static MaterialGet icall{"OrvexEngine.Renderer::get_material()"};
    return CastTo<Material>(icall(this));
}

void Renderer::set_material(Ref<Material> value)
{
    static MaterialSet icall{"OrvexEngine.Renderer::set_material(OrvexEngine.Material)"};
    icall(this, value.Get());
}

Ref<Material> Renderer::get_sharedMaterial()
{
    static MaterialGet icall{"OrvexEngine.Renderer::get_sharedMaterial()"};
    return CastTo<Material>(icall(this));
}

void Renderer::set_sharedMaterial(Ref<Material> value)
{
    static MaterialSet icall{"OrvexEngine.Renderer::set_sharedMaterial(OrvexEngine.Material)"};
    icall(this, value.Get());
}

Ref<brisol::ArrayOf<Ref<Material>>> Renderer::get_materials()
{
    static MaterialsGet icall{"OrvexEngine.Renderer::get_materials()"};
    return AsMaterials(icall(this));
}

void Renderer::set_materials(Ref<brisol::ArrayOf<Ref<Material>>> value)
{
    static MaterialsSet icall{"OrvexEngine.Renderer::set_materials(OrvexEngine.Material[])"};
    // Null is not tested in this method, so the exception the header promises for a null array has
    // to come from below it.
    icall(this, value.Get());
}

Ref<brisol::ArrayOf<Ref<Material>>> Renderer::get_sharedMaterials()
{
    static MaterialsGet icall{"OrvexEngine.Renderer::get_sharedMaterials()"};
    return AsMaterials(icall(this));
}

void Renderer::set_sharedMaterials(Ref<brisol::ArrayOf<Ref<Material>>> value)
{
    static MaterialsSet icall{"OrvexEngine.Renderer::set_sharedMaterials(OrvexEngine.Material[])"};
    icall(this, value.Get());
}

Bounds Renderer::get_bounds()
{
    // The engine function returns void and writes the bounds through its second argument;
    // InternalGet turns that into a returned value.
    static InternalCall<void(brisol::Object*, Bounds*)> icall{
        "OrvexEngine.Renderer::INTERNAL_get_bounds(OrvexEngine.Bounds&)"};
    return InternalGet<Bounds>(icall, this);
}

bool Renderer::get_isVisible()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Renderer::get_isVisible()"};
    return icall(this) != 0;
}

} // namespace OrvexEngine
