/*
 * Clears the current viewport and draws full-viewport quads through the device's immediate mode.
 * Clear picks between the device's own clear and ClearWithQuad, which draws with one pass of the
 * built-in clear shader. Both quads span 0 to 1 in x and y; ClearWithQuad loads the matrices for
 * that itself, while DrawTexturedQuad leaves them to its caller.
 */
#include "Runtime/Camera/GraphicsHelper.h"

#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/Camera/SavedDeviceDrawState.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

namespace
{
// One pass for each combination of the three clear flags.
constexpr int kClearPassCount = 8;

Shaderform::Pass* ClearPass(Shader& shader, uint32_t clearFlags)
{
    Shaderform::RuntimeShader* runtime = shader.ParseIfNeeded();
    if (runtime == nullptr || runtime->subShaders.empty())
        return nullptr;
    Shaderform::SubShader& subShader = runtime->GetActiveSubShader();
    if (subShader.passCount != kClearPassCount)
        return nullptr;
    // The mask keeps the index within the 8 passes checked above: flags 5, colour and stencil,
    // take passes[5].
    return subShader.passes[clearFlags & 7];
}
} // namespace

void GraphicsHelper::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil,
                           const ShaderPropertySheet* properties)
{
    GfxDevice& device = GetGfxDevice();
    const int* viewport = device.GetViewport();
    // A viewport of the target's full size but moved off the origin also counts as partial. The
    // device's clear is kept for the exact match, so that pixels outside a smaller viewport are
    // not cleared.
    const bool wholeTarget = viewport[0] == 0 && viewport[1] == 0 &&
                             viewport[2] == device.GetCurrentTargetWidth() &&
                             viewport[3] == device.GetCurrentTargetHeight();
    if (wholeTarget)
    {
        const float rgba[4] = {color.r, color.g, color.b, color.a};
        device.Clear(clearFlags, rgba, depth, stencil);
    }
    else
        ClearWithQuad(clearFlags, color, properties);
}

void GraphicsHelper::ClearWithQuad(uint32_t clearFlags, const ColorRGBAf& color,
                                   const ShaderPropertySheet* properties)
{
    Shader* shader = Shader::GetClearShader();
    Shaderform::Pass* pass = shader != nullptr ? ClearPass(*shader, clearFlags) : nullptr;
    if (pass == nullptr)
        return;
    // Applying the pass yields the channels that ImmediateBegin needs below, so it has to come
    // first.
    const BindingSlotSet* channels = pass->ApplyPass(0, properties, GetGlobalShaderState(), shader);
    GfxDevice& device = GetGfxDevice();
    // Stays alive until the function returns, so it spans the wireframe and matrix changes and the
    // draw.
    SavedDeviceDrawState saved(device);
    device.SetWireframe(false);
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    LoadOrthoProjection(-1.0f, 100.0f, false, device);
    device.SetWorldMatrix(kIdentity);
    device.ImmediateBegin(kPrimitiveQuads, channels);
    device.ImmediateColor(color.r, color.g, color.b, color.a);
    device.ImmediateVertex(0.0f, 0.0f, -100.0f);
    device.ImmediateVertex(0.0f, 1.0f, -100.0f);
    device.ImmediateVertex(1.0f, 1.0f, -100.0f);
    device.ImmediateVertex(1.0f, 0.0f, -100.0f);
    device.ImmediateEnd();
}

void DrawTexturedQuad(GfxDevice& device, const BindingSlotSet* channels, bool flipV, float uMax, float vMax)
{
    // With flipV and a vMax of 0.5 the bottom corners get v 0.5 and the top ones 0; without it, 0
    // and 0.5.
    const float bottom = flipV ? vMax : 0.0f;
    const float top = flipV ? 0.0f : vMax;
    device.ImmediateBegin(kPrimitiveQuads, channels);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateTexCoordAll(0.0f, bottom, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, 0.1f);
    device.ImmediateTexCoordAll(0.0f, top, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(uMax, top, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(uMax, bottom, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, 0.1f);
    device.ImmediateEnd();
}
