#pragma once

// The basic image widget: one atlas entry drawn as a single textured quad of
// one local unit, which the transform's scale makes the image's size in
// pixels. A name the atlas lacks falls back to its first entry.

#include "platform/brisol/String.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Vector4.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIWidget.h"

namespace Toolkit
{

class UISprite : public UIWidget
{
    BRISOL_CLASS(UISprite, UIWidget)

public:
    void ctor();

    OrvexEngine::Rect get_outerUV();
    brisol::Ref<UIAtlas> get_atlas() const { return atlas; }
    void set_atlas(brisol::Ref<UIAtlas> value);
    brisol::Ref<brisol::String> get_spriteName() const { return spriteName; }
    void set_spriteName(brisol::Ref<brisol::String> value);
    brisol::Ref<UIAtlasSprite> get_atlasSprite();
    void SetAtlasSprite(brisol::Ref<UIAtlasSprite> entry);

    brisol::Ref<OrvexEngine::Material> get_material() override;
    void SnapToPixels() override;
    OrvexEngine::Vector2 get_pivotShift() override;
    void OnWidgetStart() override;
    bool OnWidgetRefresh() override;
    void FillGeometry(GrowableList<OrvexEngine::Vector3>& vertices, GrowableList<OrvexEngine::Vector2>& uvs,
                      GrowableList<OrvexEngine::Color32>& colors) override;
    // Left, top, right and bottom border widths in pixels.
    virtual OrvexEngine::Vector4 get_border();
    virtual void UpdateUVs(bool force);

    brisol::Ref<UIAtlas> atlas;
    brisol::Ref<brisol::String> spriteName;
    brisol::Ref<UIAtlasSprite> atlasSprite;
    OrvexEngine::Rect outerRect;
    OrvexEngine::Rect outerUV;
    bool atlasSpriteSet;
    brisol::Ref<brisol::String> lastName;
};

} // namespace Toolkit
