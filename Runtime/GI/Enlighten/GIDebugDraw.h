#pragma once

#include "Runtime/Math/Vector3.h"

class EnlightenSceneMapping;
class Renderer;
class Texture2D;

// Overlay colours of the debug views.
constexpr float kGIDebugScaledFrameColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kGIDebugActualSizeFrameColour[4] = {0.949f, 0.7216f, 0.2667f, 1.0f};
constexpr float kGIDebugLayoutColour[4] = {0.4902f, 0.6902f, 0.9804f, 0.3725f};

// Draws a GI texture of kind `textype` in a frame at the bottom left of the
// current target: at its own size for screenFraction <= 0, otherwise as large
// as that fraction of the target allows with its aspect kept, and then with
// the renderer's lightmap UVs on top (uvMode 1 realtime, 0 static, -1 none)
// when it is a MeshRenderer. The device's viewport and matrices are as they
// were afterwards. Nothing is drawn with a shader that cannot be found.
void DrawDebugTexture(Texture2D& texture, int uvMode, Renderer* renderer, int textype, float screenFraction,
                      const EnlightenSceneMapping& mapping);

// The twelve edges of the box, grown by 1 % of its extents, in the layout
// colour, with the world matrix at identity meanwhile.
void DrawBoundsBox(const Vector3f& centre, const Vector3f& extents);
