#pragma once
// A view that ignores touches and holds a vertical gradient from one colour
// at its top to another at its bottom, in a frame of its own (the gradient
// layer's). Nothing is drawn.

#include "platform/foundation/ViewTree.h"

#include <array>

namespace adnexa
{
class MPGradientView : public foundation::View
{
public:
    MPGradientView(foundation::Rect frame, std::array<float, 4> top, std::array<float, 4> bottom)
        : View(frame), topColour(top), bottomColour(bottom), gradientFrame(frame)
    {
        userInteractionEnabled = false;
    }

    std::array<float, 4> topColour;
    std::array<float, 4> bottomColour;
    foundation::Rect gradientFrame;
};
} // namespace adnexa
