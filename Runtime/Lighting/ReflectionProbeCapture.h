#pragma once

#include <cstdint>

class RenderTexture;
struct ProbeCaptureSlot;
struct ReflectionProbe;

// Renders one probe step into the slot's capture texture with the shared
// probe camera: the cube faces of `faceMask` around a cube probe (or, for no
// probe, the sky alone around the origin), or the one orthographic view of a
// planar probe. The camera keeps the last capture's settings.
void CaptureProbe(ReflectionProbe* probe, ProbeCaptureSlot& slot, uint32_t faceMask, bool occlusionCulling);
// Blurs mip levels [firstMip, lastMip] of all six faces of the capture, when
// it has mips; the blurred levels end in the capture, the convolution texture
// serves as scratch.
void ConvolveProbeCapture(ReflectionProbe& probe, ProbeCaptureSlot& slot, int32_t firstMip, int32_t lastMip);
// Draws the source cube into every face and level of the destination (a
// copy whatever the factor: both blend inputs are the source).
void BlendProbeCubemaps(RenderTexture* source, RenderTexture* destination, float factor);

// Above 0 while a cube capture renders: the sky then gets no sun colour.
int GetProbeCaptureDepth();
