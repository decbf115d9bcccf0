#pragma once
// Small helpers on buttons, colours and views: a button's touch-area insets,
// a colour from "#RRGGBB", the frame's components, and a picture of a view.

#include "platform/foundation/Button.h"
#include "platform/foundation/ImageCodec.h"

#include <string>

namespace adnexa
{
foundation::EdgeInsets mp_TouchAreaInsets(const foundation::Button& button);
void setMp_TouchAreaInsets(foundation::Button& button, const foundation::EdgeInsets& insets);

struct MPColor
{
    float red = 0, green = 0, blue = 0, alpha = 0;
};
// The hexadecimal number after the first character (the "#"): red from bits
// 16 to 23, green 8 to 15, blue 0 to 7, each over 255; unreadable digits give 0.
MPColor mp_colorFromHexString(const std::string& hex, float alpha);

float mp_x(const foundation::View& view);
float mp_y(const foundation::View& view);
float mp_width(const foundation::View& view);
float mp_height(const foundation::View& view);
void setMp_x(foundation::View& view, float x);
void setMp_y(foundation::View& view, float y);
void setXandY(foundation::View& view, float x, float y);
void setMp_width(foundation::View& view, float width);
void setMp_height(foundation::View& view, float height);

// The view at its bounds' size and its window's screen scale (the main
// screen's without a window), not opaque: each visible view's background
// colour, subviews over their superview, with the views' alpha. Nothing else
// of a view is drawn here. The presentation layer is the model here, so
// `usePresentationLayer` changes nothing.
foundation::RgbaImage mp_snapshot(const foundation::View& view, bool usePresentationLayer);
} // namespace adnexa
