#pragma once

// A sprite that shows part of its image: a horizontal or vertical bar filled
// to a fraction, or a radial wedge of 90, 180 or 360 degrees (progress bars,
// countdown dials).

#include "scriptapi/Vector2.h"
#include "toolkit/UISprite.h"

namespace Toolkit
{

enum class FillDirection : int32_t
{
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4,
};

class UIFilledSprite : public UISprite
{
    BRISOL_CLASS(UIFilledSprite, UISprite)

public:
    void ctor();

    FillDirection get_fillDirection() const { return fillDirection; }
    void set_fillDirection(FillDirection value);
    float get_fillAmount() const { return fillAmount; }
    void set_fillAmount(float value);
    bool get_invert() const { return invert; }
    void set_invert(bool value);

    // Cuts a quad (corners top-right, bottom-right, bottom-left, top-left)
    // to a 90-degree wedge about its bottom-left corner; false: nothing to
    // draw.
    static bool AdjustRadial(OrvexEngine::Vector2 xy[4], OrvexEngine::Vector2 uv[4], float fill, bool invert);
    // Moves every corner one place up `offset` times, swapping its
    // coordinates.
    static void Rotate(OrvexEngine::Vector2 corners[4], int32_t offset);

    void FillGeometry(GrowableList<OrvexEngine::Vector3>& vertices, GrowableList<OrvexEngine::Vector2>& uvs,
                      GrowableList<OrvexEngine::Color32>& colors) override;

    FillDirection fillDirection;
    float fillAmount;
    bool invert;
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::FillDirection)
