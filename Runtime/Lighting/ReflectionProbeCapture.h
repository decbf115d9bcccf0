#pragma once

#include <cstdint>

class RenderTexture;
struct ProbeCaptureSlot;
struct ReflectionProbe;

// The capture of one probe step: renders the cube faces of `faceMask` into
// the slot's capture texture. Rendering probes into textures comes with the
// probe camera; until then a capture leaves the textures as they are.
void CaptureProbe(ReflectionProbe& probe, ProbeCaptureSlot& slot, uint32_t faceMask, bool occlusionCulling);
// Blurs mip levels [firstMip, lastMip] of all six faces of the capture.
void ConvolveProbeCapture(ReflectionProbe& probe, ProbeCaptureSlot& slot, int32_t firstMip, int32_t lastMip);
// Blends two cubes into the destination by the factor (1: a copy of the
// first), with the cube-blend shader that comes with the capture.
void BlendProbeCubemaps(RenderTexture* source, RenderTexture* destination, float factor);
