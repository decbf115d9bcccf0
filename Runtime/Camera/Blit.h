#pragma once

#include "Runtime/Math/Vector2.h"

class Material;
class RenderTexture;
class Texture;

// Draws a quad over the whole target with every pass of the material (pass
// -1) or one pass, the source (when given) bound as the material's
// `_MainTex` with the scale and offset. The destination (null: the back
// buffer, at the cube face, -1 none) becomes the target when setTarget is
// set or when the current target needs it (a multisampled render texture,
// random-write targets); otherwise drawing goes to the current target. A
// pass the material does not have is reported and nothing is drawn. The
// device's matrices are as they were afterwards.
void Blit(Texture* source, RenderTexture* destination, Material& material, int pass, bool setTarget,
          int cubeFace, const Vector2f& textureScale, const Vector2f& textureOffset);

// The engine's copy material, made from "Hidden/BlitCopy" on first use;
// null, with an error, while that shader cannot be found (asked again on the
// next call).
Material* GetBlitCopyMaterial();

// Copies the source into the destination with the copy material; with no
// source (the back buffer) into a render texture, the current camera's
// rectangle of the back buffer (the whole of the intermediate target it
// draws into; without a camera, the destination's size) is grabbed.
void BlitOrGrab(Texture* source, RenderTexture* destination);
