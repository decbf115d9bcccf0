/*
 * Draws a texture, or the part of it inside uvRect, on a unit quad and keeps a material for it.
 * That material is built on demand, either when get_material finds a main texture without one or
 * when set_mainTexture brings the first texture. Building it asks get_shader, which itself asks
 * get_material, so creatingMaterial guards the loop. dynamicMaterial marks the material the widget
 * made and therefore destroys; a material assigned from outside is left alone.
 */
#include "toolkit/UITexture.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UITools.h"

#include <algorithm>

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Material;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

uint8_t Channel(float value)
{
    // The clamp keeps the conversion to a byte in range, and the fraction is cut off: 0.5 gives
    // 127.5 and so 127.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}

} // namespace

BRISOL_REGISTER(UITexture, "Bilm", "")
void UITexture::Bind(brisol::ClassBuilder<UITexture>& c)
{
    c.Field("uvRect", &UITexture::uvRect);
    c.Field("shader", &UITexture::shader);
    c.Field("dynamicMaterial", &UITexture::dynamicMaterial);
    c.Field("creatingMaterial", &UITexture::creatingMaterial);
    c.Method<&UITexture::OnDestroy>("OnDestroy");
}

void UITexture::ctor()
{
    uvRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

void UITexture::set_uvRect(Rect value)
{
    // An equal rectangle returns early, so it does not mark the widget as changed.
    if (uvRect.x == value.x && uvRect.y == value.y && uvRect.width == value.width &&
        uvRect.height == value.height)
        return;
    uvRect = value;
    MarkChanged();
}

Ref<OrvexEngine::Shader> UITexture::get_shader()
{
    // The first shader found is kept in the field, so a material assigned later does not alter the
    // answer.
    if (!shader)
    {
        if (Ref<Material> current = get_material())
            shader = current->get_shader();
        if (!shader)
            shader = OrvexEngine::Shader::Find(brisol::NewStringFromUTF8(Literals::kDefaultTextureShaderName));
    }
    return shader;
}

void UITexture::set_shader(Ref<OrvexEngine::Shader> value)
{
    if (shader == value)
        return;
    // Stored before get_material runs, because that call may build a material and get_shader must
    // then hand it the new shader.
    shader = value;
    if (Ref<Material> current = get_material())
        current->set_shader(value);
}

Ref<Material> UITexture::MakeOwnMaterial()
{
    Ref<Material> made = brisol::New<Material>(get_shader());
    made->set_hideFlags(Literals::kGeneratedAssetHideFlags);
    return made;
}

Ref<Material> UITexture::get_material()
{
    // While creatingMaterial is set, the nested call from get_shader returns the still empty
    // material instead of building another one.
    if (creatingMaterial || material)
        return material;
    creatingMaterial = true;
    if (Ref<OrvexEngine::Texture> main = get_mainTexture())
    {
        dynamicMaterial = MakeOwnMaterial();
        dynamicMaterial->set_mainTexture(main);
        UIWidget::set_material(dynamicMaterial);
    }
    creatingMaterial = false;
    return material;
}

void UITexture::set_material(Ref<Material> value)
{
    // Handing the widget its own material back keeps it; another material, or null, destroys it
    // first.
    if (dynamicMaterial && dynamicMaterial != value)
    {
        UITools::Destroy(dynamicMaterial);
        dynamicMaterial = nullptr;
    }
    UIWidget::set_material(std::move(value));
}

void UITexture::set_mainTexture(Ref<OrvexEngine::Texture> value)
{
    // get_material builds nothing without a main texture, so the first texture gets its material
    // here, before the base setter runs.
    if (!get_material())
    {
        dynamicMaterial = MakeOwnMaterial();
        set_material(dynamicMaterial);
    }
    UIWidget::set_mainTexture(std::move(value));
}

void UITexture::OnDestroy()
{
    UIWidget::OnDestroy();
    UITools::Destroy(dynamicMaterial);
}

void UITexture::SnapToPixels()
{
    // One texel becomes one unit of local scale: a 256 by 128 texture with a uvRect 0.5 wide and 1
    // high gives 128 by 128.
    if (Ref<OrvexEngine::Texture> main = get_mainTexture())
        get_transformCache()->set_localScale(
            Vector3(uvRect.width * static_cast<float>(main->get_width()),
                    uvRect.height * static_cast<float>(main->get_height()), 1.0f));
    UIWidget::SnapToPixels();
}

void UITexture::FillGeometry(GrowableList<Vector3>& vertices, GrowableList<Vector2>& uvs,
                             GrowableList<OrvexEngine::Color32>& colors)
{
    // The quad runs from (0, 0) down to (1, -1), its size coming from the transform's scale.
    // Positions and texture coordinates must keep the same corner order: top right, bottom right,
    // bottom left, top left.
    vertices.Add(Vector3(1.0f, 0.0f, 0.0f));
    vertices.Add(Vector3(1.0f, -1.0f, 0.0f));
    vertices.Add(Vector3(0.0f, -1.0f, 0.0f));
    vertices.Add(Vector3(0.0f, 0.0f, 0.0f));
    uvs.Add(Vector2(uvRect.get_xMax(), uvRect.get_yMax()));
    uvs.Add(Vector2(uvRect.get_xMax(), uvRect.get_yMin()));
    uvs.Add(Vector2(uvRect.get_xMin(), uvRect.get_yMin()));
    uvs.Add(Vector2(uvRect.get_xMin(), uvRect.get_yMax()));
    const OrvexEngine::Color32 tint(Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    for (int corner = 0; corner < 4; ++corner)
        colors.Add(tint);
}

} // namespace Toolkit
