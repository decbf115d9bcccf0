/*
 * Builds new RGBA images pixel by pixel from a size and one or two colours. Solid and gradient
 * fills give a whole row one colour. The frame measures how far a pixel's centre lies from a
 * rounded rectangle's outline and turns that distance into two blends: edge colour towards fill
 * colour, and the outline's alpha. No state is kept between calls.
 */
#include "tools/orvex-atlas/AtlasFills.h"

#include <algorithm>
#include <cmath>

namespace atlas
{

namespace
{

uint8_t Mix(uint8_t a, uint8_t b, double t)
{
    return static_cast<uint8_t>(std::nearbyint(a + (b - a) * t));
}

Rgba Mix(Rgba a, Rgba b, double t)
{
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Signed distance from a point to the rounded rectangle (negative inside).
double RoundedDistance(double px, double py, double halfWidth, double halfHeight, double radius)
{
    const double qx = std::abs(px) - (halfWidth - radius);
    const double qy = std::abs(py) - (halfHeight - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

} // namespace

Image SolidFill(int32_t width, int32_t height, Rgba colour)
{
    Image image(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.Set(x, y, colour);
    return image;
}

Image GradientFill(int32_t width, int32_t height, Rgba top, Rgba bottom)
{
    Image image(width, height);
    for (int32_t y = 0; y < height; ++y)
    {
        // A single row has no last row to blend towards, so it takes `top` and the division by
        // zero is avoided.
        const Rgba row = Mix(top, bottom, height > 1 ? static_cast<double>(y) / (height - 1) : 0.0);
        for (int32_t x = 0; x < width; ++x)
            image.Set(x, y, row);
    }
    return image;
}

Image RoundedFrame(int32_t width, int32_t height, int32_t radius, int32_t thickness, Rgba edge, Rgba fill)
{
    Image image(width, height);
    const double halfWidth = width * 0.5;
    const double halfHeight = height * 0.5;
    // A radius beyond half a side would make the straight sides negative in length.
    const double corner = std::min({static_cast<double>(radius), halfWidth, halfHeight});
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const double d = RoundedDistance(x + 0.5 - halfWidth, y + 0.5 - halfHeight, halfWidth, halfHeight, corner);
            const double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            // With thickness 1, the outermost pixel of a straight side has d = -0.5, so coverage
            // is 1 and inside is 0: pure edge. The next pixel in has d = -1.5 and inside 1: pure
            // fill.
            const double inside = std::clamp(-0.5 - d - thickness + 1.0, 0.0, 1.0);
            Rgba colour = Mix(edge, fill, inside);
            colour.a = static_cast<uint8_t>(std::nearbyint(colour.a * coverage));
            image.Set(x, y, colour);
        }
    return image;
}

} // namespace atlas
