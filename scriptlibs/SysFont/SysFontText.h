#pragma once

// A script component that shows one system-font text: its SysFontTexture's
// texture on a quad whose local size is the text's size in pixels (the
// transform's local scale), tinted by the font colour and placed around the
// object's origin by the pivot. The text is re-rendered only when a text
// setting changed; a colour or pivot change costs no rendering.

#include "platform/brisol/Array.h"
#include "scriptapi/Color.h"
#include "scriptapi/Material.h"
#include "scriptapi/Mesh.h"
#include "scriptapi/MeshFilter.h"
#include "scriptapi/MeshRenderer.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/SysFont/SysFontTexture.h"

#include <cstdint>

namespace SysFont
{

// Where the object's origin lies on the quad; other values centre it.
enum Pivot : int32_t
{
    kPivotTopLeft = 0,
    kPivotTop = 1,
    kPivotTopRight = 2,
    kPivotLeft = 3,
    kPivotCentre = 4,
    kPivotRight = 5,
    kPivotBottomLeft = 6,
    kPivotBottom = 7,
    kPivotBottomRight = 8,
};

class SysFontText : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SysFontText, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Awake();
    void Update();
    void OnDestroy();

    // The text settings and sizes, forwarded to the texture object.
    brisol::Ref<brisol::String> get_Text() { return Texture().get_Text(); }
    void set_Text(brisol::Ref<brisol::String> value) { Texture().set_Text(value); }
    brisol::Ref<brisol::String> get_PrimaryFontName() { return Texture().get_PrimaryFontName(); }
    void set_PrimaryFontName(brisol::Ref<brisol::String> value) { Texture().set_PrimaryFontName(value); }
    brisol::Ref<brisol::String> get_SecondaryFontName() { return Texture().get_SecondaryFontName(); }
    void set_SecondaryFontName(brisol::Ref<brisol::String> value) { Texture().set_SecondaryFontName(value); }
    brisol::Ref<brisol::String> get_FontName() { return Texture().get_FontName(); }
    void set_FontName(brisol::Ref<brisol::String> value) { Texture().set_FontName(value); }
    int32_t get_FontSize() { return Texture().get_FontSize(); }
    void set_FontSize(int32_t value) { Texture().set_FontSize(value); }
    bool get_IsBold() { return Texture().get_IsBold(); }
    void set_IsBold(bool value) { Texture().set_IsBold(value); }
    bool get_IsItalic() { return Texture().get_IsItalic(); }
    void set_IsItalic(bool value) { Texture().set_IsItalic(value); }
    int32_t get_Alignment() { return Texture().get_Alignment(); }
    void set_Alignment(int32_t value) { Texture().set_Alignment(value); }
    bool get_IsMultiLine() { return Texture().get_IsMultiLine(); }
    void set_IsMultiLine(bool value) { Texture().set_IsMultiLine(value); }
    int32_t get_MaxWidthPixels() { return Texture().get_MaxWidthPixels(); }
    void set_MaxWidthPixels(int32_t value) { Texture().set_MaxWidthPixels(value); }
    int32_t get_MaxHeightPixels() { return Texture().get_MaxHeightPixels(); }
    void set_MaxHeightPixels(int32_t value) { Texture().set_MaxHeightPixels(value); }
    int32_t get_WidthPixels() { return Texture().get_WidthPixels(); }
    int32_t get_HeightPixels() { return Texture().get_HeightPixels(); }
    int32_t get_TextWidthPixels() { return Texture().get_TextWidthPixels(); }
    int32_t get_TextHeightPixels() { return Texture().get_TextHeightPixels(); }
    brisol::Ref<OrvexEngine::Texture2D> get_Texture() { return Texture().get_Texture(); }

    OrvexEngine::Color get_FontColor() { return m_FontColor; }
    void set_FontColor(OrvexEngine::Color value);
    int32_t get_Pivot() { return m_Pivot; }
    void set_Pivot(int32_t value) { m_Pivot = value; }

    brisol::Ref<OrvexEngine::Mesh> get_QuadMesh() { return m_Mesh; }
    brisol::Ref<OrvexEngine::Material> get_Material() { return m_Material; }

private:
    // The texture object; a null one raises NullReferenceException.
    SysFontTexture& Texture();
    void UpdateRenderer();
    void UpdatePivot();
    void UpdateScale();

    brisol::Ref<SysFontTexture> m_TextureObject;
    OrvexEngine::Color m_FontColor;
    int32_t m_Pivot;
    OrvexEngine::Color m_LastColor;
    int32_t m_LastPivot;
    brisol::Ref<OrvexEngine::Transform> m_Transform;
    brisol::Ref<OrvexEngine::Material> m_OwnMaterial;
    brisol::Ref<OrvexEngine::Material> m_Material;
    brisol::Ref<brisol::ArrayOf<OrvexEngine::Vector3>> m_Vertices;
    brisol::Ref<brisol::ArrayOf<OrvexEngine::Vector2>> m_UVs;
    brisol::Ref<brisol::ArrayOf<int32_t>> m_Triangles;
    brisol::Ref<OrvexEngine::Mesh> m_Mesh;
    brisol::Ref<OrvexEngine::MeshFilter> m_MeshFilter;
    brisol::Ref<OrvexEngine::MeshRenderer> m_MeshRenderer;
};

// The library's one registration function, called at scripting start-up.
void RegisterSysFontClasses();

} // namespace SysFont
