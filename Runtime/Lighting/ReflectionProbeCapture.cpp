#include "Runtime/Lighting/ReflectionProbeCapture.h"

void CaptureProbe(ReflectionProbe&, ProbeCaptureSlot&, uint32_t, bool)
{
}

void ConvolveProbeCapture(ReflectionProbe&, ProbeCaptureSlot&, int32_t, int32_t)
{
}

void BlendProbeCubemaps(RenderTexture*, RenderTexture*, float) {}
