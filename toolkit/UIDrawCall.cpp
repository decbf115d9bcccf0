/*
 * Turns the quad vertices given to Upload into a rendered mesh and keeps the renderer's materials
 * in step with the clip mode and the depth pass. Upload checks the lists, finds or adds the filter
 * and renderer, then fills the mesh that NextMesh picks. The mode setters only raise
 * needsMaterialUpdate; the next OnWillRenderObject lowers it, runs RefreshMaterials and writes the
 * clip values into the clipped copy. Upload runs RefreshMaterials itself only when it has just
 * added a renderer.
 */
#include "toolkit/UIDrawCall.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Shader.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UITools.h"

#include <string>

BRISOL_REGISTER_ENUM(Toolkit::ClipMode, "Bilm", "", "ClipMode")
{
    c.Value("None", Toolkit::ClipMode::None);
    c.Value("ClipA", Toolkit::ClipMode::ClipA);
    c.Value("ClipB", Toolkit::ClipMode::ClipB);
    c.Value("SoftEdge", Toolkit::ClipMode::SoftEdge);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Material;
using OrvexEngine::Mesh;
using OrvexEngine::Vector2;
using OrvexEngine::Vector4;

namespace
{

// The largest vertex count one draw call takes; 16-bit indices would reach
// 65536, but the batches stay clear of the limit.
constexpr int32_t kMaxVertices = 65000;

Ref<brisol::String> Text(const std::string& utf8)
{
    return brisol::NewStringFromUTF8(utf8.c_str());
}

void LogCount(const char* message, int32_t count)
{
    OrvexEngine::Debug::LogError(Text(message + std::to_string(count)));
}

// Cuts the suffix wherever it occurs, not only at the end. It must not be empty, because an empty
// one would match at the same position forever.
std::string StripSuffix(std::string name, const std::string& suffix)
{
    for (size_t found = name.find(suffix); found != std::string::npos; found = name.find(suffix, found))
        name.erase(found, suffix.size());
    return name;
}

// None would fall into the default too, so RefreshMaterials asks only when a clip mode is set.
const char* SuffixOf(ClipMode mode)
{
    switch (mode)
    {
    case ClipMode::ClipA:
        return Literals::kClipASuffix;
    case ClipMode::ClipB:
        return Literals::kClipBSuffix;
    default:
        return Literals::kSoftEdgeSuffix;
    }
}

Ref<Material> NewGeneratedMaterial(Ref<Material> made)
{
    made->set_hideFlags(Literals::kGeneratedAssetHideFlags);
    return made;
}

} // namespace

// Maps the rectangle to -1..1 on each axis as position * scale + offset. With centre x 100 and
// half width 200, scale.x is 0.005 and offset.x is -0.5, so the right edge at 300 gives 1 and the
// left edge at -100 gives -1.
ClipShaderParameters ClipShaderParameters::For(Vector4 clipArea, Vector2 clipFeather)
{
    ClipShaderParameters parameters;
    parameters.offset = Vector2(-clipArea.x / clipArea.z, -clipArea.y / clipArea.w);
    parameters.scale = Vector2(1.0f / clipArea.z, 1.0f / clipArea.w);
    // Sharpness is half size over feather: half width 200 with feather 20 gives 10. An axis
    // without feather keeps 1000, which avoids dividing by zero and leaves a nearly hard edge.
    Vector2 sharpness(1000.0f, 1000.0f);
    if (clipFeather.x > 0.0f)
        sharpness.x = clipArea.z / clipFeather.x;
    if (clipFeather.y > 0.0f)
        sharpness.y = clipArea.w / clipFeather.y;
    parameters.sharpness = Vector4(sharpness.x, sharpness.y, 0.0f, 0.0f);
    return parameters;
}

BRISOL_REGISTER(UIDrawCall, "Bilm", "")
void UIDrawCall::Bind(brisol::ClassBuilder<UIDrawCall>& c)
{
    c.Field("transformCache", &UIDrawCall::transformCache);
    c.Field("material", &UIDrawCall::material);
    c.Field("meshA", &UIDrawCall::meshA);
    c.Field("meshB", &UIDrawCall::meshB);
    c.Field("meshFilter", &UIDrawCall::meshFilter);
    c.Field("meshRenderer", &UIDrawCall::meshRenderer);
    c.Field("clipMode", &UIDrawCall::clipMode);
    c.Field("clipArea", &UIDrawCall::clipArea);
    c.Field("clipFeather", &UIDrawCall::clipFeather);
    c.Field("clippedMaterial", &UIDrawCall::clippedMaterial);
    c.Field("depthMaterial", &UIDrawCall::depthMaterial);
    c.Field("indices", &UIDrawCall::indices);
    c.Field("depthPrepass", &UIDrawCall::depthPrepass);
    c.Field("needsMaterialUpdate", &UIDrawCall::needsMaterialUpdate);
    c.Field("useMeshB", &UIDrawCall::useMeshB);
    c.Method<&UIDrawCall::OnWillRenderObject>("OnWillRenderObject");
    c.Method<&UIDrawCall::OnDestroy>("OnDestroy");
}

// The raised flag makes the first render set up the materials, and the first upload goes to meshB.
void UIDrawCall::ctor()
{
    needsMaterialUpdate = true;
    useMeshB = true;
}

Ref<OrvexEngine::Transform> UIDrawCall::get_transformCache()
{
    if (!transformCache)
        transformCache = get_transform();
    return transformCache;
}

// The shader lookup waits for the next render, so several changes between two renders cost one
// refresh.
void UIDrawCall::set_clipMode(ClipMode value)
{
    if (clipMode == value)
        return;
    clipMode = value;
    needsMaterialUpdate = true;
}

void UIDrawCall::set_depthPrepass(bool value)
{
    if (depthPrepass == value)
        return;
    depthPrepass = value;
    needsMaterialUpdate = true;
}

// Four vertices make a quad of two triangles, so 8 vertices count as 4 triangles. Before the first
// successful upload the answer is 0.
int32_t UIDrawCall::get_triangleCount()
{
    return m_Latest ? m_Latest->get_vertexCount() / 2 : 0;
}

// Empties the mesh on show, so that a refused upload leaves nothing drawn instead of the previous
// geometry.
void UIDrawCall::ClearFilterMesh()
{
    if (meshFilter)
        if (Ref<Mesh> shown = meshFilter->get_sharedMesh())
            shown->Clear();
}

void UIDrawCall::Upload(GrowableList<OrvexEngine::Vector3>& vertices,
                        GrowableList<OrvexEngine::Vector3>* normals,
                        GrowableList<OrvexEngine::Vector4>* tangents, GrowableList<OrvexEngine::Vector2>& uvs,
                        GrowableList<OrvexEngine::Color32>& colors)
{
    const int32_t count = vertices.count;
    // Each vertex needs its uv and colour, and the index pattern below works on whole quads, hence
    // the multiple of four.
    if (count <= 0 || count != uvs.count || count != colors.count || count % 4 != 0)
    {
        ClearFilterMesh();
        LogCount(Literals::kBadVertexCountMessage, count);
        return;
    }
    Ref<OrvexEngine::GameObject> owner = get_gameObject();
    if (!meshFilter)
        meshFilter = GetComponent<OrvexEngine::MeshFilter>();
    if (!meshFilter)
        meshFilter = owner->AddComponent<OrvexEngine::MeshFilter>();
    if (!meshRenderer)
        meshRenderer = GetComponent<OrvexEngine::MeshRenderer>();
    // RefreshMaterials cannot assign anything while there is no renderer, so a newly added one
    // gets its materials here.
    if (!meshRenderer)
    {
        meshRenderer = owner->AddComponent<OrvexEngine::MeshRenderer>();
        RefreshMaterials();
    }
    // The bound itself is refused; as counts come in fours, 64996 is the largest that passes.
    if (count >= kMaxVertices)
    {
        ClearFilterMesh();
        LogCount(Literals::kTooManyVerticesMessage, count);
        return;
    }

    bool rebuild = false;
    const size_t indexCount = static_cast<size_t>(count / 2 * 3);
    // The index pattern depends on the vertex count alone, so the array is kept until the count
    // changes. Eight vertices give 12 indices: 0 1 2 2 3 0, then 4 5 6 6 7 4.
    if (indices.IsNull() || indices->GetLength() != indexCount)
    {
        indices = brisol::NewArray(brisol::ClassOf<int32_t>(), indexCount);
        int32_t* index = reinterpret_cast<int32_t*>(indices->GetData());
        for (int32_t first = 0; first < count; first += 4)
        {
            *index++ = first;
            *index++ = first + 1;
            *index++ = first + 2;
            *index++ = first + 2;
            *index++ = first + 3;
            *index++ = first;
        }
        rebuild = true;
    }

    // NextMesh may raise rebuild even when the index array was kept, so it has to run before the
    // triangles are decided on.
    Ref<Mesh> mesh = NextMesh(rebuild, count);
    mesh->set_vertices(vertices.ToArray());
    if (normals != nullptr)
        mesh->set_normals(normals->ToArray());
    if (tangents != nullptr)
        mesh->set_tangents(tangents->ToArray());
    mesh->set_uv(uvs.ToArray());
    mesh->set_colors32(colors.ToArray());
    // Triangles go in after the vertices they refer to, and are skipped when the mesh already
    // holds the same pattern.
    if (rebuild)
        mesh->set_triangles(indices);
    mesh->RecalculateBounds();
    meshFilter->set_mesh(mesh);
    m_Latest = mesh;
}

// Flips between the two meshes on each call. Raises rebuild when the chosen mesh lacks triangles
// for vertexCount, and never lowers it.
Ref<Mesh> UIDrawCall::NextMesh(bool& rebuild, int32_t vertexCount)
{
    Ref<Mesh>& slot = useMeshB ? meshB : meshA;
    const char* name = useMeshB ? Literals::kMeshNameB : Literals::kMeshNameA;
    useMeshB = !useMeshB;
    if (!slot)
    {
        slot = brisol::New<Mesh>();
        slot->set_hideFlags(Literals::kGeneratedAssetHideFlags);
        const std::string materialName = material ? material->get_name()->ToUTF8() : std::string();
        slot->set_name(Text(name + materialName));
        rebuild = true;
        return slot;
    }
    // The other mesh may date from an upload of another size. Going from 4 to 8 vertices, the
    // first upload makes new indices; the second finds them ready, but its mesh still has 4
    // vertices and needs the triangles too.
    if (!rebuild && slot->get_vertexCount() == vertexCount)
        return slot;
    rebuild = true;
    // Clearing first keeps old triangles from pointing past a shorter vertex array.
    slot->Clear();
    return slot;
}

void UIDrawCall::RefreshMaterials()
{
    if (clipMode != ClipMode::None)
    {
        std::string base = material ? material->get_shader()->get_name()->ToUTF8() : std::string();
        // The material's shader may already be a clipping variant; stripping all three suffixes
        // stops a second one from being appended.
        for (const char* suffix : {Literals::kClipASuffix, Literals::kClipBSuffix, Literals::kSoftEdgeSuffix})
            base = StripSuffix(base, suffix);
        Ref<OrvexEngine::Shader> shader = OrvexEngine::Shader::Find(Text(base + SuffixOf(clipMode)));
        // Without the variant the mode itself falls back to None, so get_clipMode reports it and a
        // later set_clipMode can try again.
        if (!shader)
            clipMode = ClipMode::None;
        else
        {
            // Works on a copy, because the clip rectangle is written into the material's texture
            // transform and must not reach the source material.
            clippedMaterial = NewGeneratedMaterial(brisol::New<Material>(material));
            clippedMaterial->set_shader(shader);
        }
    }
    else if (clippedMaterial)
    {
        UITools::Destroy(clippedMaterial);
        clippedMaterial = nullptr;
    }

    if (depthPrepass)
    {
        if (!depthMaterial)
        {
            // Made once and kept while the pass is on; the main texture is taken over only at this
            // moment.
            depthMaterial = NewGeneratedMaterial(
                brisol::New<Material>(OrvexEngine::Shader::Find(Text(Literals::kDepthShaderName))));
            if (material)
                depthMaterial->set_mainTexture(material->get_mainTexture());
        }
    }
    else if (depthMaterial)
    {
        UITools::Destroy(depthMaterial);
        depthMaterial = nullptr;
    }

    if (!meshRenderer)
        return;
    Ref<Material> drawing = clippedMaterial ? clippedMaterial : material;
    if (depthMaterial)
    {
        // The depth material must stay in slot 0 and the visible one in slot 1. The array is
        // replaced only when its length or slot 1 differs.
        Ref<brisol::ArrayOf<Ref<Material>>> current = meshRenderer->get_sharedMaterials();
        const bool already = !current.IsNull() && current->GetLength() == 2 &&
                             Ref<Material>::FromObject(current->GetObject(1).Get()) == drawing;
        if (!already)
        {
            Ref<brisol::ArrayOf<Ref<Material>>> both = brisol::NewArray(brisol::ClassOf<Ref<Material>>(), 2);
            both->SetObject(0, depthMaterial.Get());
            both->SetObject(1, drawing.Get());
            meshRenderer->set_sharedMaterials(both);
        }
    }
    else if (meshRenderer->get_sharedMaterial() != drawing)
        meshRenderer->set_sharedMaterial(drawing);
}

void UIDrawCall::OnWillRenderObject()
{
    if (needsMaterialUpdate)
    {
        // Lowered before the refresh, so a change made afterwards raises it again for the next
        // render.
        needsMaterialUpdate = false;
        RefreshMaterials();
    }
    if (!clippedMaterial)
        return;
    // Computed on each render, so changes to clipArea or clipFeather need no flag.
    const ClipShaderParameters parameters = ClipShaderParameters::For(clipArea, clipFeather);
    clippedMaterial->set_mainTextureOffset(parameters.offset);
    clippedMaterial->set_mainTextureScale(parameters.scale);
    clippedMaterial->SetVector(Text(Literals::kClipSharpnessProperty), parameters.sharpness);
}

// Frees only what this class created; the source material is left alone.
void UIDrawCall::OnDestroy()
{
    UITools::DestroyImmediate(meshA);
    UITools::DestroyImmediate(meshB);
    UITools::DestroyImmediate(clippedMaterial);
    UITools::DestroyImmediate(depthMaterial);
}

} // namespace Toolkit
