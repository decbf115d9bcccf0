/*
 * Shows the rendered text on a quad and, on each Update, compares the current settings with those
 * last applied. A changed text setting renders the texture again and refreshes material, mesh and
 * scale; a changed colour touches only the material, and a changed pivot only the mesh. The
 * filter, renderer, material, mesh and arrays are made when first needed and then reused until
 * OnDestroy lets go of them.
 */
#include "scriptlibs/SysFont/SysFontText.h"

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Shader.h"
#include "scriptlibs/SysFont/SysFontQuad.h"

namespace SysFont
{
namespace
{
// Draws the main texture's alpha tinted by the material's colour.
constexpr const char* kShaderName = "SysFont/Text";
constexpr const char* kMeshName = "SysFontTextQuad";
// Hidden in the hierarchy: the filter and renderer the text adds.
constexpr int32_t kAddedComponentHideFlags = 2;
constexpr int32_t kOwnedObjectHideFlags = 54;
constexpr int32_t kOwnedMeshHideFlags = 52;
// Two triangles over corners 0 bottom left, 1 bottom right, 2 top left,
// 3 top right, front faces towards a camera looking along +z.
constexpr int32_t kQuadTriangles[6] = {0, 2, 1, 2, 3, 1};

using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

template <typename T>
brisol::Ref<brisol::ArrayOf<T>> NewArrayOf(size_t length)
{
    return brisol::NewArray(brisol::ClassOf<T>(), length);
}
} // namespace

BRISOL_REGISTER(SysFontText, "BilmPlugins", "SysFont")
void SysFontText::Bind(brisol::ClassBuilder<SysFontText>& c)
{
    c.Field("m_TextureObject", &SysFontText::m_TextureObject);
    c.Field("m_FontColor", &SysFontText::m_FontColor);
    c.Field("m_Pivot", &SysFontText::m_Pivot);
    c.Field("m_Transform", &SysFontText::m_Transform);
    c.Field("m_OwnMaterial", &SysFontText::m_OwnMaterial);
    c.Field("m_Material", &SysFontText::m_Material);
    c.Field("m_Vertices", &SysFontText::m_Vertices);
    c.Field("m_UVs", &SysFontText::m_UVs);
    c.Field("m_Triangles", &SysFontText::m_Triangles);
    c.Field("m_Mesh", &SysFontText::m_Mesh);
    c.Field("m_MeshFilter", &SysFontText::m_MeshFilter);
    c.Field("m_MeshRenderer", &SysFontText::m_MeshRenderer);
}

void RegisterSysFontClasses()
{
    brisol::RegisterClasses<SysFontTexture, SysFontText>();
}

void SysFontText::ctor()
{
    m_TextureObject = brisol::New<SysFontTexture>();
    m_FontColor = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    m_Pivot = kPivotCentre;
    // These two differ from the defaults above, but the first Update does not depend on that: a
    // pivot set to 0 beforehand equals m_LastPivot and is still applied, because the first render
    // goes through UpdateRenderer and so UpdatePivot.
    m_LastColor = OrvexEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    m_LastPivot = 0;
}

SysFontTexture& SysFontText::Texture()
{
    // OnDestroy clears the object, so the getters and setters that forward to it raise from then
    // on.
    if (!m_TextureObject)
        brisol::RaiseNullReference();
    return *m_TextureObject;
}

void SysFontText::set_FontColor(OrvexEngine::Color value)
{
    if (value != m_FontColor)
        m_FontColor = value;
}

void SysFontText::Awake()
{
    m_Transform = get_transform();
}

void SysFontText::Update()
{
    // The order matters: the texture is rendered first because UpdateRenderer reads its measured
    // sizes, and the main texture is assigned last because the first UpdateRenderer creates the
    // material. UpdateRenderer also records colour and pivot, so the checks below find nothing
    // left to do in the same call.
    if (Texture().NeedsUpdate())
    {
        Texture().Update();
        UpdateRenderer();
        if (m_Material)
            m_Material->set_mainTexture(get_Texture());
    }
    // Without a material the colour is not recorded as applied, so the change stays pending until
    // there is one.
    if (m_FontColor != m_LastColor && m_Material)
    {
        m_Material->set_color(m_FontColor);
        m_LastColor = m_FontColor;
    }
    if (m_Pivot != m_LastPivot)
        UpdatePivot();
}

void SysFontText::UpdateRenderer()
{
    brisol::Ref<OrvexEngine::GameObject> owner = get_gameObject();
    // A filter or renderer already on the object is used as it is; only one added here gets the
    // hide flags.
    if (!m_MeshFilter)
    {
        m_MeshFilter = GetComponent<OrvexEngine::MeshFilter>();
        if (!m_MeshFilter)
        {
            m_MeshFilter = owner->AddComponent<OrvexEngine::MeshFilter>();
            m_MeshFilter->set_hideFlags(kAddedComponentHideFlags);
        }
    }
    if (!m_MeshRenderer)
    {
        m_MeshRenderer = GetComponent<OrvexEngine::MeshRenderer>();
        if (!m_MeshRenderer)
        {
            m_MeshRenderer = owner->AddComponent<OrvexEngine::MeshRenderer>();
            m_MeshRenderer->set_hideFlags(kAddedComponentHideFlags);
        }
        // Runs only when the renderer is picked up, and replaces the shared material of a renderer
        // that was already there. m_Material is the one in use and m_OwnMaterial the one OnDestroy
        // destroys; here both name the same object.
        if (!m_OwnMaterial)
        {
            brisol::Ref<OrvexEngine::Shader> shader =
                OrvexEngine::Shader::Find(brisol::NewStringFromUTF8(kShaderName));
            m_OwnMaterial = brisol::New<OrvexEngine::Material>(shader);
        }
        m_OwnMaterial->set_hideFlags(kOwnedObjectHideFlags);
        m_Material = m_OwnMaterial;
        m_MeshRenderer->set_sharedMaterial(m_Material);
    }
    m_Material->set_color(m_FontColor);
    m_LastColor = m_FontColor;
    // The triangles are the same for every text, so they are filled once; the texture coordinates
    // are written again below after each render.
    if (!m_UVs)
    {
        m_UVs = NewArrayOf<Vector2>(4);
        m_Triangles = NewArrayOf<int32_t>(6);
        for (size_t i = 0; i < 6; ++i)
            m_Triangles->At<int32_t>(i) = kQuadTriangles[i];
    }
    const std::array<Vector2, 4> uvs =
        TextUVs(get_TextWidthPixels(), get_TextHeightPixels(), get_WidthPixels(), get_HeightPixels());
    for (size_t i = 0; i < uvs.size(); ++i)
        m_UVs->At<Vector2>(i) = uvs[i];
    // Comes after the coordinates are written, since this call hands the arrays to the mesh.
    UpdatePivot();
    UpdateScale();
}

void SysFontText::UpdatePivot()
{
    if (!m_Vertices)
        m_Vertices = NewArrayOf<Vector3>(4);
    const std::array<Vector3, 4> corners = QuadCorners(m_Pivot);
    for (size_t i = 0; i < corners.size(); ++i)
        m_Vertices->At<Vector3>(i) = corners[i];
    if (!m_Mesh)
    {
        m_Mesh = brisol::New<OrvexEngine::Mesh>();
        m_Mesh->set_name(brisol::NewStringFromUTF8(kMeshName));
        m_Mesh->set_hideFlags(kOwnedMeshHideFlags);
    }
    m_Mesh->set_vertices(m_Vertices);
    // The coordinates and triangles are made by UpdateRenderer, so both are tested before use
    // here.
    if (m_UVs)
        m_Mesh->set_uv(m_UVs);
    if (m_Triangles)
        m_Mesh->set_triangles(m_Triangles);
    m_Mesh->RecalculateBounds();
    if (m_MeshFilter)
        m_MeshFilter->set_mesh(m_Mesh);
    m_LastPivot = m_Pivot;
}

void SysFontText::UpdateScale()
{
    if (!m_Transform)
        m_Transform = get_transform();
    // The quad is one unit in size, so the scale alone sets its dimensions: text of 120 x 30 gives
    // (120, 30, z), and with a centred pivot the top right corner lies at (60, 15) in scaled
    // units. Only z survives; x and y set elsewhere are overwritten at the next render.
    const Vector3 scale = m_Transform->get_localScale();
    m_Transform->set_localScale(Vector3(static_cast<float>(get_TextWidthPixels()),
                                        static_cast<float>(get_TextHeightPixels()), scale.z));
}

void SysFontText::OnDestroy()
{
    if (m_TextureObject)
    {
        m_TextureObject->Destroy();
        m_TextureObject = nullptr;
    }
    // SafeDestroy accepts null, so a text that was never rendered passes through here as well. The
    // filter and renderer are only let go of below, not destroyed.
    SafeDestroy(m_Mesh);
    SafeDestroy(m_OwnMaterial);
    m_OwnMaterial = nullptr;
    m_Material = nullptr;
    m_Vertices = nullptr;
    m_UVs = nullptr;
    m_Triangles = nullptr;
    m_Mesh = nullptr;
    m_MeshFilter = nullptr;
    m_MeshRenderer = nullptr;
}

} // namespace SysFont
