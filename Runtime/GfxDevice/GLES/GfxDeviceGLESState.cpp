// Render states, transforms, viewport and scissor, and what every draw
// prepares: each sends OpenGL only what differs from what it last applied.

#include "Runtime/GfxDevice/GLES/ConstantBufferSetGLES.h"
#include "Runtime/GfxDevice/GLES/GLTranslationTables.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/MemoryBarriersGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The GL layer's capability indexes.
constexpr int kCapBlend = 0;
constexpr int kCapDepthTest = 6;
constexpr int kCapFramebufferSRGB = 8;
constexpr int kCapPolygonOffsetFill = 11;
constexpr int kCapAlphaToCoverage = 18;
constexpr int kCapScissor = 23;

// Relies on the enum's order: the advanced operations must stay contiguous between these two
// values.
bool IsAdvancedBlendOp(int op)
{
    return op >= kBlendOpMultiply && op <= kBlendOpHSLLuminosity;
}

bool IsMinMaxBlendOp(int op)
{
    return op == kBlendOpMin || op == kBlendOpMax;
}

// The legacy built-in matrices, in the order programs bind them.
enum LegacyMatrix
{
    // The values index the program's table of matrix parameters, so they must keep matching its
    // order: entry 2, for example, is the object-to-world matrix.
    kMatrixMVP = 0,
    kMatrixModelView = 1,
    kMatrixObjectToWorld = 2,
    kMatrixWorldToObject = 3,
    kMatrixTransposeModelView = 4,
    kMatrixInverseTransposeModelView = 5,
};

// Keeps one record per distinct descriptor, so equal states share one address and the setters can
// compare pointers instead of fields. The unique_ptr keeps that address fixed while the map grows;
// make runs only on a miss.
template <typename Record, typename Descriptor>
const Record* FindOrCreate(std::map<Descriptor, std::unique_ptr<Record>, RecordLess<Descriptor>>& cache,
                           const Descriptor& descriptor, Record (*make)(const Descriptor&))
{
    auto found = cache.find(descriptor);
    if (found == cache.end())
        found = cache.emplace(descriptor, std::make_unique<Record>(make(descriptor))).first;
    return found->second.get();
}

StencilStateGLES MakeStencilStateGLES(const GfxStencilState& source)
{
    return StencilStateGLES{source};
}

RasterStateGLES MakeRasterStateGLES(const GfxRasterState& source)
{
    return RasterStateGLES{source};
}
} // namespace

BlendStateGLES MakeBlendStateGLES(const GfxBlendState& source)
{
    BlendStateGLES state{};
    state.source = source;
    state.srcColor = TranslateBlendFactor(source.srcBlend);
    state.dstColor = TranslateBlendFactor(source.dstBlend);
    state.srcAlpha = TranslateBlendFactor(source.srcBlendAlpha);
    state.dstAlpha = TranslateBlendFactor(source.dstBlendAlpha);
    state.colorEquation = TranslateBlendEquation(source.blendOp);
    state.alphaEquation = TranslateBlendEquation(source.blendOpAlpha);
    // One operation of the kind, colour or alpha, is enough to set the flag. SetBlendState reads
    // the flags to check the device's capabilities before it sends the equation.
    if (IsMinMaxBlendOp(source.blendOp) || IsMinMaxBlendOp(source.blendOpAlpha))
        state.flags |= kBlendUsesMinMax;
    if (IsAdvancedBlendOp(source.blendOp) || IsAdvancedBlendOp(source.blendOpAlpha))
        state.flags |= kBlendUsesAdvanced;
    return state;
}

DepthStateGLES MakeDepthStateGLES(const GfxDepthState& source)
{
    return DepthStateGLES{source, TranslateCompareFunction(source.depthFunc)};
}

const BlendStateGLES* GfxDeviceGLES::FindOrCreateBlend(const GfxBlendState& state)
{
    return FindOrCreate(m_BlendStates, state, &MakeBlendStateGLES);
}

const RasterStateGLES* GfxDeviceGLES::FindOrCreateRaster(const GfxRasterState& state)
{
    return FindOrCreate(m_RasterStates, state, &MakeRasterStateGLES);
}

// The handle is simply the address of the cached record, which AsGLES turns back in the setters.
// Creating the same state twice returns the same handle, and the cache keeps ownership.
DeviceBlendState* GfxDeviceGLES::CreateBlendState(const GfxBlendState& state)
{
    return reinterpret_cast<DeviceBlendState*>(const_cast<BlendStateGLES*>(FindOrCreateBlend(state)));
}

DeviceDepthState* GfxDeviceGLES::CreateDepthState(const GfxDepthState& state)
{
    return reinterpret_cast<DeviceDepthState*>(
        const_cast<DepthStateGLES*>(FindOrCreate(m_DepthStates, state, &MakeDepthStateGLES)));
}

DeviceStencilState* GfxDeviceGLES::CreateStencilState(const GfxStencilState& state)
{
    return reinterpret_cast<DeviceStencilState*>(
        const_cast<StencilStateGLES*>(FindOrCreate(m_StencilStates, state, &MakeStencilStateGLES)));
}

DeviceRasterState* GfxDeviceGLES::CreateRasterState(const GfxRasterState& state)
{
    return reinterpret_cast<DeviceRasterState*>(const_cast<RasterStateGLES*>(FindOrCreateRaster(state)));
}

// Picks the record that suits the current target, then sends the parts that differ from the last
// applied one. A null handle changes nothing.
void GfxDeviceGLES::SetBlendState(const DeviceBlendState* handle)
{
    const BlendStateGLES* state = AsGLES(handle);
    if (state == nullptr)
        return;
    const RenderSurfaceBase* color = GetActiveRenderColorSurface(0);
    if (color != nullptr && (color->flags & kSurfaceNoStorage) != 0)
    {
        // A target without colour storage takes no colour writes.
        GfxBlendState masked = state->source;
        // The copy keeps the blend settings and loses only its write mask. It goes through the
        // same cache, so repeated calls find the same record and stop at the comparison below.
        masked.renderTargetWriteMask = 0;
        state = FindOrCreateBlend(masked);
    }
    else if (state->source.renderTargetWriteMask == 0)
        state = m_ColorWritesOff;
    // Compared after the substitutions above: two different handles that end in the same record
    // cost no GL call.
    const BlendStateGLES* old = m_CurrentBlend;
    if (state == old)
        return;
    m_CurrentBlend = state;

    const uint8_t mask = state->source.renderTargetWriteMask;
    // The mask holds red in bit 8, green in 4, blue in 2 and alpha in 1. A mask of 14 is 8 + 4 +
    // 2, so it writes the colours and leaves alpha alone.
    if (old == nullptr || old->source.renderTargetWriteMask != mask)
        m_Api.gl.ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);

    // A state that does not blend never sends its factors or equations. After such a state GL
    // still holds older ones, so the old record cannot be used for comparison and everything is
    // sent.
    const bool oldBlends = old != nullptr && old->Blends();
    if (state->Blends())
    {
        m_Api.Enable(kCapBlend);
        if (!oldBlends || old->srcColor != state->srcColor || old->dstColor != state->dstColor ||
            old->srcAlpha != state->srcAlpha || old->dstAlpha != state->dstAlpha)
            m_Api.gl.BlendFuncSeparate(state->srcColor, state->dstColor, state->srcAlpha, state->dstAlpha);
        if (!oldBlends || old->colorEquation != state->colorEquation ||
            old->alphaEquation != state->alphaEquation)
        {
            // GL accepts the advanced equations only through BlendEquation, which sets colour and
            // alpha together, not through the separate form.
            if ((state->flags & kBlendUsesAdvanced) != 0)
            {
                if (m_Caps.hasBlendAdvanced)
                    m_Api.gl.BlendEquation(state->colorEquation);
            }
            else if ((state->flags & kBlendUsesMinMax) == 0 || m_Caps.hasBlendMinMax)
                m_Api.gl.BlendEquationSeparate(state->colorEquation, state->alphaEquation);
        }
    }
    else
        m_Api.Disable(kCapBlend);

    if (state->source.alphaToMask != 0)
        m_Api.Enable(kCapAlphaToCoverage);
    else
        m_Api.Disable(kCapAlphaToCoverage);
}

void GfxDeviceGLES::SetDepthState(const DeviceDepthState* handle)
{
    const DepthStateGLES* state = AsGLES(handle);
    if (state == nullptr)
        return;
    // Without a depth surface the default depth state replaces the requested one, whatever the
    // handle asks for.
    if (GetActiveRenderDepthSurface() == nullptr)
        state = m_DefaultDepth;
    const DepthStateGLES* old = m_CurrentDepth;
    if (state == old)
        return;
    m_CurrentDepth = state;
    if (old == nullptr || old->source.depthFunc != state->source.depthFunc)
    {
        // The disabled function has no GL counterpart: it switches the test off, which in GL also
        // stops depth writes. The function is therefore sent only with the test on.
        if (state->source.depthFunc != kFuncDisabled)
        {
            m_Api.Enable(kCapDepthTest);
            m_Api.gl.DepthFunc(state->function);
        }
        else
            m_Api.Disable(kCapDepthTest);
    }
    if (old == nullptr || old->source.depthWrite != state->source.depthWrite)
        m_Api.gl.DepthMask(state->source.depthWrite != 0 ? GL_TRUE : GL_FALSE);
}

void GfxDeviceGLES::SetStencilState(const DeviceStencilState* handle, int stencilRef)
{
    const StencilStateGLES* state = AsGLES(handle);
    // The reference value is part of the comparison: the same record with a new reference is sent
    // again in full.
    if (state == nullptr || (state == m_CurrentStencil && stencilRef == m_CurrentStencilRef))
        return;
    m_CurrentStencil = state;
    m_CurrentStencilRef = stencilRef;
    m_StencilRef = stencilRef;
    const GfxStencilState& s = state->source;
    // The fields are filled by position: enable and masks, then function, pass, fail and
    // depth-fail for front faces, then the same four for back faces. Their order has to match
    // GLApi::StencilState.
    m_Api.SetStencilState(GLApi::StencilState{s.stencilEnable, s.readMask, s.writeMask, s.stencilFuncFront,
                                              s.stencilPassOpFront, s.stencilFailOpFront,
                                              s.stencilZFailOpFront, s.stencilFuncBack, s.stencilPassOpBack,
                                              s.stencilFailOpBack, s.stencilZFailOpBack},
                          stencilRef);
}

void GfxDeviceGLES::SetStateObjects(const DeviceStateObjects& objects, int stencilRef, bool withStencilState)
{
    // The device's own setters, called directly: one dispatch for the four.
    GfxDeviceGLES::SetBlendState(objects.blend);
    GfxDeviceGLES::SetDepthState(objects.depth);
    GfxDeviceGLES::SetRasterState(objects.raster);
    // Without a stencil state only the reference value changes, and objects.stencil is not looked
    // at.
    if (withStencilState)
        GfxDeviceGLES::SetStencilState(objects.stencil, stencilRef);
    else
        SetStencilRefOnly(stencilRef);
}

void GfxDeviceGLES::SetRasterState(const DeviceRasterState* handle)
{
    const RasterStateGLES* state = AsGLES(handle);
    if (state == nullptr)
        return;
    // Keeps the state as asked for, before user bias and forced culling, so that SetForceCullMode
    // and the restore after a blit can apply it afresh.
    m_RequestedRaster = state;
    ApplyRasterState(state);
}

void GfxDeviceGLES::ApplyRasterState(const RasterStateGLES* requested)
{
    // Works on a copy: the record belongs to the cache under its own values and must not change.
    GfxRasterState source = requested->source;
    const bool userBias = m_UserDepthBias != 0.0f || m_UserSlopeDepthBias != 0.0f;
    if (userBias)
    {
        // Clamped before the conversion: a float outside the integer range
        // has no integer value.
        const float bias =
            std::clamp(m_UserDepthBias + static_cast<float>(source.depthBias), -2147483520.0f, 2147483520.0f);
        // 2147483520 is the largest float below 2^31, so the cast cannot overflow. A NaN passes
        // through std::clamp and becomes 0 here. The fraction is cut off: a user bias of 2.5 on a
        // record bias of 1 gives 3.5 and so 3.
        source.depthBias = std::isnan(bias) ? 0 : static_cast<int32_t>(bias);
        source.slopeScaledDepthBias += m_UserSlopeDepthBias;
    }
    // -1 means that no cull mode is forced and the record's own applies.
    if (m_ForcedCullMode != -1)
        source.cullMode = m_ForcedCullMode;
    // The record the handle names is the one kept for its own values.
    const RasterStateGLES* state =
        userBias || m_ForcedCullMode != -1 ? FindOrCreateRaster(source) : requested;
    const RasterStateGLES* old = m_CurrentRaster;
    if (state == old)
        return;
    m_CurrentRaster = state;
    if (old == nullptr || old->source.cullMode != source.cullMode)
        m_Api.SetCullMode(source.cullMode);
    if (old == nullptr || old->source.depthBias != source.depthBias ||
        old->source.slopeScaledDepthBias != source.slopeScaledDepthBias)
    {
        // GL takes the slope factor first and the constant units second. The capability stays on
        // only while at least one of them is not zero.
        m_Api.gl.PolygonOffset(source.slopeScaledDepthBias, static_cast<float>(source.depthBias));
        if (source.depthBias != 0 || source.slopeScaledDepthBias != 0.0f)
            m_Api.Enable(kCapPolygonOffsetFill);
        else
            m_Api.Disable(kCapPolygonOffsetFill);
    }
}

void GfxDeviceGLES::SetForceCullMode(int cullMode)
{
    if (cullMode == m_ForcedCullMode)
        return;
    m_ForcedCullMode = cullMode;
    // Starts again from the requested state, so going back to -1 restores the record's own cull
    // mode. Before the first SetRasterState there is nothing to apply; the forced mode takes
    // effect with that call.
    if (m_RequestedRaster != nullptr)
        ApplyRasterState(m_RequestedRaster);
}

void GfxDeviceGLES::ApplyFrontFace()
{
    // The two flags cancel each other: both off or both on give clockwise front faces, exactly one
    // on gives counter-clockwise.
    m_Api.gl.FrontFace(m_UserBackfaceMode == m_TransformFlip ? GL_CW : GL_CCW);
}

void GfxDeviceGLES::SetUserBackfaceMode(bool enable)
{
    if (enable == m_UserBackfaceMode)
        return;
    m_UserBackfaceMode = enable;
    ApplyFrontFace();
}

void GfxDeviceGLES::SetBackfaceFromTransform(bool flip)
{
    if (flip == m_TransformFlip)
        return;
    m_TransformFlip = flip;
    ApplyFrontFace();
}

void GfxDeviceGLES::SetSRGBWrite(bool enable)
{
    // The request is stored apart from what is applied, because the current targets may hold it
    // back.
    m_SRGBWriteRequested = enable;
    ApplySRGBWrite();
}

void GfxDeviceGLES::ApplySRGBWrite()
{
    const bool applied = m_SRGBWriteRequested && (!m_Caps.sRGBWriteNeedsSRGBTarget || m_TargetsAllowSRGB);
    if (!m_Caps.hasSRGBReadWrite || applied == m_SRGBWriteApplied)
        return;
    // Recorded even when GL offers no switch for it; the capability is touched only where the
    // device has write control.
    m_SRGBWriteApplied = applied;
    if (!m_Caps.gles.hasSRGBWriteControl)
        return;
    if (applied)
        m_Api.Enable(kCapFramebufferSRGB);
    else
        m_Api.Disable(kCapFramebufferSRGB);
}

bool GfxDeviceGLES::GetSRGBWrite()
{
    // Reports the request, not the applied state: it can be true while the current targets keep
    // the conversion off.
    return m_Caps.hasSRGBReadWrite && m_Caps.gles.hasSRGBWriteControl && m_SRGBWriteRequested;
}

// --- Transforms.

void GfxDeviceGLES::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World.GetPtr(), matrix, sizeof(float) * 16);
    // Bit 1 of m_TransformDirty stands for the world matrix, 2 for the view and 4 for the
    // projection.
    m_TransformDirty |= 1;
}

void GfxDeviceGLES::SetViewMatrix(const float matrix[16])
{
    float* view = m_BuiltinParams.matrices[kShaderMatView];
    std::memcpy(view, matrix, sizeof(float) * 16);
    Matrix4x4f viewProjection;
    // The product uses the projection held at this moment, and SetProjectionMatrix does not
    // refresh it. For a matching pair, set the projection before the view.
    MultiplyMatrices4x4(Matrix4x4f(m_BuiltinParams.matrices[kShaderMatProj]), Matrix4x4f(view),
                        viewProjection);
    std::memcpy(m_BuiltinParams.matrices[kShaderMatViewProj], viewProjection.GetPtr(), sizeof(float) * 16);
    // A new view resets the world matrix, so SetWorldMatrix has to come after this call. Both are
    // marked as changed: 1 + 2 = 3.
    m_World.SetIdentity();
    m_TransformDirty |= 3;
}

const float* GfxDeviceGLES::GetViewMatrix() const
{
    return m_BuiltinParams.matrices[kShaderMatView];
}

void GfxDeviceGLES::SetProjectionMatrix(const float matrix[16])
{
    std::memcpy(m_Projection.GetPtr(), matrix, sizeof(float) * 16);
    std::memcpy(m_BuiltinParams.matrices[kShaderMatProj], matrix, sizeof(float) * 16);
    // Only the projection bit is set, as the model-view matrix does not depend on it and need not
    // be computed again.
    m_TransformDirty |= 4;
}

// Brings the model-view matrix, view times world, up to date and returns it; the projection is not
// part of the result. The product is computed only after the world or view has changed.
const float* GfxDeviceGLES::UpdateWorldViewProjection()
{
    if ((m_TransformDirty & 3) != 0)
    {
        MultiplyMatrices4x4(Matrix4x4f(m_BuiltinParams.matrices[kShaderMatView]), m_World, m_ModelView);
        // Clears only the two bits handled here: a value of 7 becomes 4, so a pending projection
        // change stays marked.
        m_TransformDirty &= ~3u;
    }
    return m_ModelView.GetPtr();
}

void GfxDeviceGLES::SetViewport(const int rect[4])
{
    // Remembered even before initialisation; BlitToSurfaces also reads it to put the viewport back
    // after its draw.
    std::memcpy(m_Viewport, rect, sizeof(m_Viewport));
    if (m_Initialised)
        Framebuffers().SetViewport(GLRect{rect[0], rect[1], rect[2], rect[3]});
}

void GfxDeviceGLES::SetScissorRect(const int rect[4])
{
    // The capability is switched on only when the test was off; later calls just move the
    // rectangle.
    if (!m_ScissorEnabled)
    {
        m_Api.Enable(kCapScissor);
        m_ScissorEnabled = true;
    }
    std::memcpy(m_Scissor, rect, sizeof(m_Scissor));
    if (m_Initialised)
        Framebuffers().SetScissor(GLRect{rect[0], rect[1], rect[2], rect[3]});
}

void GfxDeviceGLES::DisableScissor()
{
    // The stored rectangle is kept, so it can be used to switch the test on again.
    if (!m_ScissorEnabled)
        return;
    m_Api.Disable(kCapScissor);
    m_ScissorEnabled = false;
}

// --- Draw preparation.

void GfxDeviceGLES::BeforeDrawCall()
{
    ApplyPendingTargets();
    // Copied before UpdateWorldViewProjection clears the world and view bits;
    // UploadBuiltinMatrices still needs them to choose what to send.
    const uint32_t dirty = m_TransformDirty;
    UpdateWorldViewProjection();
    if (m_BoundParameters != nullptr && dirty != 0)
        UploadBuiltinMatrices(dirty);
    // Cleared even when no parameters are bound. Nothing is lost, since SetShadersThreadable sets
    // all three bits for a newly met program.
    m_TransformDirty = 0;
    if (m_ConstantBuffers != nullptr)
        m_ConstantBuffers->Commit();
    // Comes after the matrix upload and the commit, because the matrices may have been written
    // into constant buffers and must be in them before the commit.
    BindRandomWriteTargets();
    if (m_Barriers != nullptr)
        m_Barriers->IssuePending();
}

// Sends the matrices that depend on a changed input and that the bound program uses. Needs bound
// parameters and an up-to-date m_ModelView, both of which BeforeDrawCall ensures.
void GfxDeviceGLES::UploadBuiltinMatrices(uint32_t dirty)
{
    const GfxDevice::BuiltinMatrixParam* params = m_BoundParameters->GetBuiltinMatrixParams();
    const Matrix4x4f projection(m_BuiltinParams.matrices[kShaderMatProj]);
    auto send = [&](int which, const Matrix4x4f& value)
    {
        const GfxDevice::BuiltinMatrixParam& param = params[which];
        // A negative value marks a plain uniform, for which location is the GL uniform location.
        // Otherwise the matrix goes into a constant buffer.
        if (param.constantBuffer < 0)
        {
            m_Api.gl.UniformMatrix4fv(param.location, 1, GL_FALSE, value.GetPtr());
            return;
        }
        // The low 16 bits are the buffer's index in the parameters, and the remaining high bits
        // are passed on to Find. 0x00400002 gives index 2 and 64 for Find.
        const int bufferIndex = param.constantBuffer & 0xFFFF;
        const auto& buffers = m_BoundParameters->GetConstantBuffers();
        if (static_cast<size_t>(bufferIndex) >= buffers.size())
            return;
        const int entry = m_ConstantBuffers->Find(buffers[static_cast<size_t>(bufferIndex)].name.index, -1,
                                                  param.constantBuffer >> 16);
        if (entry >= 0)
            m_ConstantBuffers->SetData(entry, param.location, value.GetPtr(), sizeof(float) * 16);
    };
    // A negative location means the program does not use the matrix; testing it first also spares
    // the transposes and inversions below.
    auto bound = [&](int which) { return params[which].location >= 0; };

    // Depends on all three inputs. After a change of projection alone, dirty is 4 and this is the
    // only matrix sent.
    if ((dirty & 7) != 0 && bound(kMatrixMVP))
        send(kMatrixMVP, projection * m_ModelView);
    if ((dirty & 3) != 0)
    {
        if (bound(kMatrixModelView))
            send(kMatrixModelView, m_ModelView);
        if (bound(kMatrixTransposeModelView))
        {
            Matrix4x4f transposed;
            TransposeMatrix4x4(m_ModelView, transposed);
            send(kMatrixTransposeModelView, transposed);
        }
        if (bound(kMatrixInverseTransposeModelView))
        {
            Matrix4x4f inverse;
            InvertMatrix4x4Affine(m_ModelView, inverse);
            // Transposes in place, with the same matrix as source and destination, so
            // TransposeMatrix4x4 must go on supporting that.
            TransposeMatrix4x4(inverse, inverse);
            send(kMatrixInverseTransposeModelView, inverse);
        }
    }
    // These two depend on the world matrix alone. A new view sends them as well, because
    // SetViewMatrix resets the world and sets its bit.
    if ((dirty & 1) != 0)
    {
        if (bound(kMatrixObjectToWorld))
            send(kMatrixObjectToWorld, m_World);
        if (bound(kMatrixWorldToObject))
        {
            Matrix4x4f inverse;
            InvertMatrix4x4Affine(m_World, inverse);
            send(kMatrixWorldToObject, inverse);
        }
    }
}
