#pragma once

// Atlas entries drawn as more than one quad. The sliced sprite draws a
// nine-slice: corners keep their size in pixels while edges and centre
// stretch. The tiled sprite repeats the entry's inner rectangle `tiling`
// times across the widget, the last tile cut at the edge.

#include "scriptapi/Rect.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UISprite.h"

#include <cstdint>

namespace Toolkit
{

class UISlicedSprite : public UISprite
{
    BRISOL_CLASS(UISlicedSprite, UISprite)

public:
    void ctor();

    OrvexEngine::Rect get_innerUV();
    bool get_fillCenter() const { return fillCenter; }
    void set_fillCenter(bool value);
    float get_borderScale() const { return borderScale; }
    void set_borderScale(float value);

    OrvexEngine::Vector4 get_border() override;
    OrvexEngine::Vector2 get_pivotShift() override;
    void UpdateUVs(bool force) override;
    void SnapToPixels() override;
    void FillGeometry(GrowableList<OrvexEngine::Vector3>& vertices, GrowableList<OrvexEngine::Vector2>& uvs,
                      GrowableList<OrvexEngine::Color32>& colors) override;

    bool fillCenter;
    OrvexEngine::Rect innerRect;
    OrvexEngine::Rect innerUV;
    OrvexEngine::Vector3 lastScale;
    float borderScale;
    int32_t referenceWidth;
};

class UITiledSprite : public UISlicedSprite
{
    BRISOL_CLASS(UITiledSprite, UISlicedSprite)

public:
    void ctor();

    OrvexEngine::Vector2 get_tiling() const { return tiling; }
    void set_tiling(OrvexEngine::Vector2 value);

    OrvexEngine::Vector4 get_border() override;
    void SnapToPixels() override;
    void FillGeometry(GrowableList<OrvexEngine::Vector3>& vertices, GrowableList<OrvexEngine::Vector2>& uvs,
                      GrowableList<OrvexEngine::Color32>& colors) override;

    OrvexEngine::Vector2 tiling;
};

} // namespace Toolkit
