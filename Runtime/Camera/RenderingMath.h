#pragma once

#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

// Rectangle rounding, orthographic matrices, frustum planes and the
// world/screen projections the camera, render loops, image filters and GUI share.

struct RectInt
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

// Rounds the corners to whole pixels: x and y to floor(v + 0.5), the far
// edges likewise, width and height their differences. Every edge saturates
// to the int32_t range and a NaN one is 0.
RectInt RectfToRectInt(const Rectf& rect);

// Orthographic projection of left x, right x + width, bottom y, top y +
// height, near -1, far 100.
Matrix4x4f MakeRectOrthoMatrix(const Rectf& rect);

// Left, right, bottom, top, near, far, each normalised.
void ExtractProjectionPlanes(const Matrix4x4f& matrix, Plane planes[6]);

// Screen position and depth of a world point; false, with (0, 0, 0), when
// the point lies on the camera plane.
bool ProjectToScreen(const Vector3f& point, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                     const RectInt& viewport, Vector3f& screen);

// The world point at `screen.z` in front of the camera under a screen point;
// false, with (0, 0, 0), for degenerate matrices or an empty viewport.
bool UnprojectFromScreen(const Vector3f& screen, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                         const RectInt& viewport, Vector3f& world);
