/*
 * Reads and writes single components of a view's frame, passes a button's touch-area insets
 * through, turns a hex string into a colour and draws a view tree into an RGBA picture. The frame
 * setters read the whole frame, change their part and write it back, so the other components keep
 * their values. For a picture, mp_snapshot sizes and clears the buffer, and Paint then walks the
 * tree from the back to the front, handing position and opacity down.
 */
#include "publisher/AdnexaSDK/Internal/MPViewHelpers.h"

#include "platform/foundation/Screen.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace adnexa
{
namespace
{
// Paints `view`'s background over the pixels, then its subviews; (x, y) is the
// view's origin in the picture's points.
void Paint(const foundation::View& view, float x, float y, float opacity, float scale, foundation::RgbaImage& image)
{
    // Returning here leaves out the subviews too, whereas a view that merely has a clear
    // background still paints its subviews below.
    if (view.hidden || view.alpha <= 0.0f)
        return;
    const float alpha = opacity * view.alpha;
    const foundation::Rect bounds = view.GetBounds();
    // Opacities multiply down the tree: a background of 0.8 in a view of alpha 0.5 under a parent
    // of alpha 0.5 covers 0.2.
    const float coverage = view.backgroundColor[3] * alpha;
    if (coverage > 0.0f)
    {
        // Edges round outwards and are then cut to the picture, which keeps the pixel index in
        // range. At scale 2, x = 10.25 and width 5 give columns 20 up to, not including, 31.
        const int left = std::max(0, static_cast<int>(std::floor(x * scale)));
        const int top = std::max(0, static_cast<int>(std::floor(y * scale)));
        const int right = std::min(image.width, static_cast<int>(std::ceil((x + bounds.width) * scale)));
        const int bottom = std::min(image.height, static_cast<int>(std::ceil((y + bounds.height) * scale)));
        for (int row = top; row < bottom; ++row)
        {
            for (int column = left; column < right; ++column)
            {
                uint8_t* pixel = &image.rgba[(static_cast<size_t>(row) * image.width + column) * 4];
                const float below = pixel[3] / 255.0f;
                const float out = coverage + below * (1.0f - coverage);
                for (int channel = 0; channel < 3; ++channel)
                {
                    // The picture stores colour not multiplied by alpha, so the weighted sum is
                    // divided by the resulting alpha. The lower bound keeps a tiny alpha from
                    // blowing up the division.
                    const float mixed = (view.backgroundColor[channel] * coverage +
                                         pixel[channel] / 255.0f * below * (1.0f - coverage)) /
                                        std::max(out, 1e-6f);
                    pixel[channel] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
                }
                pixel[3] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    for (const std::shared_ptr<foundation::View>& subview : view.GetSubviews())
    {
        const foundation::Rect frame = subview->GetFrame();
        // Subview frames are in the coordinates of this view's bounds, so a bounds origin of y =
        // 100 puts a subview at 120 only 20 points below this view's top.
        Paint(*subview, x + frame.x - bounds.x, y + frame.y - bounds.y, alpha, scale, image);
    }
}
} // namespace

foundation::EdgeInsets mp_TouchAreaInsets(const foundation::Button& button)
{
    return button.touchAreaInsets;
}

void setMp_TouchAreaInsets(foundation::Button& button, const foundation::EdgeInsets& insets)
{
    button.touchAreaInsets = insets;
}

MPColor mp_colorFromHexString(const std::string& hex, float alpha)
{
    // "#FF8000" reads as 0xFF8000: red 1, green 128 / 255, blue 0. The empty check comes first
    // because the pointer steps over one character; an empty string gives black with the given
    // alpha.
    const unsigned long value = hex.empty() ? 0 : std::strtoul(hex.c_str() + 1, nullptr, 16);
    return MPColor{static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(value & 0xFF) / 255.0f, alpha};
}

float mp_x(const foundation::View& view)
{
    return view.GetFrame().x;
}
float mp_y(const foundation::View& view)
{
    return view.GetFrame().y;
}
float mp_width(const foundation::View& view)
{
    return view.GetFrame().width;
}
float mp_height(const foundation::View& view)
{
    return view.GetFrame().height;
}

void setMp_x(foundation::View& view, float x)
{
    setXandY(view, x, view.GetFrame().y);
}

void setMp_y(foundation::View& view, float y)
{
    setXandY(view, view.GetFrame().x, y);
}

// Sets both coordinates with one SetFrame call; setMp_x and setMp_y come through here with the
// other coordinate unchanged.
void setXandY(foundation::View& view, float x, float y)
{
    foundation::Rect frame = view.GetFrame();
    frame.x = x;
    frame.y = y;
    view.SetFrame(frame);
}

void setMp_width(foundation::View& view, float width)
{
    foundation::Rect frame = view.GetFrame();
    frame.width = width;
    view.SetFrame(frame);
}

void setMp_height(foundation::View& view, float height)
{
    foundation::Rect frame = view.GetFrame();
    frame.height = height;
    view.SetFrame(frame);
}

foundation::RgbaImage mp_snapshot(const foundation::View& view, bool)
{
    const foundation::Window* window = view.GetWindow();
    const float scale = window != nullptr && window->screen != nullptr ? window->screen->GetScale() : MPScreenScale();
    const foundation::Rect bounds = view.GetBounds();
    foundation::RgbaImage image;
    // A view of 320 by 50 points at scale 2 gives 640 by 100 pixels. Negative sizes become 0, and
    // the picture is then empty.
    image.width = std::max(0, static_cast<int>(std::lround(bounds.width * scale)));
    image.height = std::max(0, static_cast<int>(std::lround(bounds.height * scale)));
    // Paint indexes four bytes per pixel and blends with what is there, so the buffer must have
    // its full size and start out transparent.
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    // Starting at (0, 0) leaves the view's own place in its superview out of the picture.
    Paint(view, 0, 0, 1.0f, scale, image);
    return image;
}
} // namespace adnexa
