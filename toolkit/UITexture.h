#pragma once

// A widget that draws a whole texture, or a rectangle of it, without an
// atlas. Given only a texture it makes a material of its own (of its shader,
// or the default texture shader) and owns it until another material replaces
// it or the widget is destroyed.

#include "scriptapi/Rect.h"
#include "scriptapi/Shader.h"
#include "toolkit/UIWidget.h"

namespace Toolkit
{

class UITexture : public UIWidget
{
    BRISOL_CLASS(UITexture, UIWidget)

public:
    void ctor();

    OrvexEngine::Rect get_uvRect() const { return uvRect; }
    void set_uvRect(OrvexEngine::Rect value);
    brisol::Ref<OrvexEngine::Shader> get_shader();
    void set_shader(brisol::Ref<OrvexEngine::Shader> value);
    bool get_hasDynamicMaterial() const { return !dynamicMaterial.IsNull(); }

    brisol::Ref<OrvexEngine::Material> get_material() override;
    void set_material(brisol::Ref<OrvexEngine::Material> value) override;
    void set_mainTexture(brisol::Ref<OrvexEngine::Texture> value) override;
    void SnapToPixels() override;
    bool get_keepsMaterial() override { return true; }
    void FillGeometry(GrowableList<OrvexEngine::Vector3>& vertices, GrowableList<OrvexEngine::Vector2>& uvs,
                      GrowableList<OrvexEngine::Color32>& colors) override;

    void OnDestroy();

    OrvexEngine::Rect uvRect;
    brisol::Ref<OrvexEngine::Shader> shader;
    brisol::Ref<OrvexEngine::Material> dynamicMaterial;
    bool creatingMaterial;

private:
    brisol::Ref<OrvexEngine::Material> MakeOwnMaterial();
};

} // namespace Toolkit
