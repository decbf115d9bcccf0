/*
 * Start builds a quad and its material on the component's own object, and Update recolours that
 * material at fixed frame intervals. The two meet only through the MeshRenderer, which Update
 * looks up again at each colour change. If the shader is not found, Start adds no components.
 */
#include "game/demo/TintCycler.h"

#include "platform/brisol/New.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Material.h"
#include "scriptapi/Mesh.h"
#include "scriptapi/MeshFilter.h"
#include "scriptapi/MeshRenderer.h"
#include "scriptapi/Shader.h"

#include <string>

namespace Game
{

namespace
{

constexpr const char* kShaderName = "Bilm/Unlit";

using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

template <typename T>
brisol::Ref<brisol::ArrayOf<T>> ArrayOf(std::initializer_list<T> values)
{
    brisol::Ref<brisol::ArrayOf<T>> array = brisol::NewArray(brisol::ClassOf<T>(), values.size());
    size_t index = 0;
    for (const T& value : values)
        array->template At<T>(index++) = value;
    return array;
}

// One unit square facing -z, texture coordinate (0, 0) at its bottom left;
// front faces wind clockwise as the camera sees them.
brisol::Ref<OrvexEngine::Mesh> BuildQuad()
{
    brisol::Ref<OrvexEngine::Mesh> mesh = brisol::New<OrvexEngine::Mesh>();
    mesh->set_vertices(ArrayOf<Vector3>({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f},
                                         {0.5f, 0.5f, 0.0f}}));
    mesh->set_uv(ArrayOf<Vector2>({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}));
    // Both triangles share the diagonal from corner 1 to corner 2. Seen from -z, 0-2-1 runs bottom
    // left, top left, bottom right, and 2-3-1 runs top left, top right, bottom right, both
    // clockwise. Reordering the vertices means reworking these indexes and the texture
    // coordinates.
    mesh->set_triangles(ArrayOf<int32_t>({0, 2, 1, 2, 3, 1}));
    return mesh;
}

} // namespace

BRISOL_REGISTER(TintCycler, "Bilm", "Game")
void TintCycler::Bind(brisol::ClassBuilder<TintCycler>& c)
{
    c.Field("tints", &TintCycler::tints);
    c.Field("framesPerTint", &TintCycler::framesPerTint);
}

void TintCycler::ctor()
{
    framesPerTint = 30;
}

void TintCycler::Start()
{
    brisol::Ref<OrvexEngine::Shader> shader = OrvexEngine::Shader::Find(brisol::NewStringFromUTF8(kShaderName));
    if (!shader)
    {
        // Damaged content: nothing to draw with.
        const std::string message = std::string("TintCycler: no shader ") + kShaderName;
        OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(message.c_str()));
        return;
    }
    brisol::Ref<OrvexEngine::GameObject> owner = get_gameObject();
    brisol::Ref<OrvexEngine::Material> material = brisol::New<OrvexEngine::Material>(shader);
    owner->AddComponent<OrvexEngine::MeshRenderer>()->set_sharedMaterial(material);
    // The filter hands its mesh to the renderer already there.
    owner->AddComponent<OrvexEngine::MeshFilter>()->set_mesh(BuildQuad());
}

void TintCycler::Update()
{
    const size_t count = tints.IsNull() ? 0 : tints->GetLength();
    // The order of the tests matters: framesPerTint is known to be positive before it divides, and
    // the frame count advances only when there are tints and a valid interval.
    if (count == 0 || framesPerTint <= 0 || m_Frame++ % framesPerTint != 0)
        return;
    // The count was already raised above, hence the minus one. With 30 frames per tint and 3
    // tints, frames 0, 30 and 60 pick tints 0, 1 and 2, and frame 90 wraps to 0.
    const size_t tint = static_cast<size_t>((m_Frame - 1) / framesPerTint) % count;
    brisol::Ref<OrvexEngine::MeshRenderer> renderer = GetComponent<OrvexEngine::MeshRenderer>();
    if (renderer)
        renderer->get_material()->set_color(tints->At<OrvexEngine::Color>(tint));
}

} // namespace Game
