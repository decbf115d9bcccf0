/*
 * Turns blend, raster, depth and stencil settings into Metal state and keeps the transform
 * matrices. The Create methods store each distinct setting once and hand out its address as an
 * opaque handle, so setters can detect a change by comparing pointers. Setters record the value
 * and, except for blending, raise a dirty flag; ApplyDirtyState sends the result to the encoder
 * when a draw comes. The view and projection setters fill m_BuiltinParams, while the model-view
 * product waits until UpdateWorldViewProjection is called.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "platform/metal/Device.h"
#include "platform/metal/RenderCommandEncoder.h"
#include "platform/metal/StateObjects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
metalkit::CompareFunction MetalCompare(uint8_t function)
{
    using metalkit::CompareFunction;
    // 0 is a disabled test: it passes everything, as Always does.
    static constexpr CompareFunction kTable[] = {
        CompareFunction::Always,  CompareFunction::Never,    CompareFunction::Less,
        CompareFunction::Equal,   CompareFunction::LessEqual, CompareFunction::Greater,
        CompareFunction::NotEqual, CompareFunction::GreaterEqual, CompareFunction::Always,
    };
    // The position in the table is the engine's number: 4 gives LessEqual. A value past the end,
    // such as 9, gives Always instead of a read outside the table.
    return function < std::size(kTable) ? kTable[function] : CompareFunction::Always;
}

metalkit::StencilOperation MetalStencilOp(uint8_t op)
{
    using metalkit::StencilOperation;
    // The order of the entries is the mapping: 2 is Replace and 5 is Invert. Numbers from 8 up
    // fall back to Keep, which leaves the stencil value alone.
    static constexpr StencilOperation kTable[] = {
        StencilOperation::Keep,           StencilOperation::Zero,          StencilOperation::Replace,
        StencilOperation::IncrementClamp, StencilOperation::DecrementClamp, StencilOperation::Invert,
        StencilOperation::IncrementWrap,  StencilOperation::DecrementWrap,
    };
    return op < std::size(kTable) ? kTable[op] : StencilOperation::Keep;
}

metalkit::CullMode MetalCull(int cull)
{
    switch (cull)
    {
    case kCullFront:
        return metalkit::CullMode::Front;
    case kCullBack:
        return metalkit::CullMode::Back;
    // Takes kCullOff as well as any unknown value, so both faces are drawn.
    default:
        return metalkit::CullMode::None;
    }
}

// Compare function and operations are given per face, while both faces share the read and write
// masks of the state. Mind the argument order: pass, fail, depth fail.
metalkit::StencilDescriptor FaceDescriptor(const GfxStencilState& state, uint8_t compare, uint8_t pass, uint8_t fail,
                                           uint8_t depthFail)
{
    metalkit::StencilDescriptor face;
    face.stencilCompareFunction = MetalCompare(compare);
    face.stencilFailureOperation = MetalStencilOp(fail);
    face.depthFailureOperation = MetalStencilOp(depthFail);
    face.depthStencilPassOperation = MetalStencilOp(pass);
    face.readMask = state.readMask;
    face.writeMask = state.writeMask;
    return face;
}

template <typename Map, typename Descriptor>
auto* Intern(Map& map, const Descriptor& descriptor)
{
    // try_emplace leaves an existing entry alone, so equal descriptors get the same address. That
    // address serves as the handle, so the map has to keep its entries in place as it grows, and
    // an entry must not be erased while its handle is in use.
    return &map.try_emplace(descriptor, typename Map::mapped_type{descriptor}).first->second;
}
} // namespace

DeviceBlendState* GfxDeviceMetal::CreateBlendState(const GfxBlendState& state)
{
    // The handle still belongs to the map and must not be deleted by its holder. SetBlendState
    // casts it back to the stored type.
    return reinterpret_cast<DeviceBlendState*>(Intern(m_BlendStates, state));
}

DeviceDepthState* GfxDeviceMetal::CreateDepthState(const GfxDepthState& state)
{
    return reinterpret_cast<DeviceDepthState*>(Intern(m_DepthStates, state));
}

DeviceStencilState* GfxDeviceMetal::CreateStencilState(const GfxStencilState& state)
{
    return reinterpret_cast<DeviceStencilState*>(Intern(m_StencilStates, state));
}

DeviceRasterState* GfxDeviceMetal::CreateRasterState(const GfxRasterState& state)
{
    return reinterpret_cast<DeviceRasterState*>(Intern(m_RasterStates, state));
}

void GfxDeviceMetal::SetBlendState(const DeviceBlendState* state)
{
    // Blending is part of the pipeline: the next draw's key picks it up.
    m_CurrentBlend = reinterpret_cast<const BlendStateMetal*>(state);
}

void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state)
{
    const auto* raster = reinterpret_cast<const RasterStateMetal*>(state);
    // Equal settings share one address, so this test also catches a state that was created twice
    // with the same values.
    if (raster == m_CurrentRaster)
        return;
    m_CurrentRaster = raster;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state)
{
    const auto* depth = reinterpret_cast<const DepthStateMetal*>(state);
    if (depth == m_CurrentDepth)
        return;
    m_CurrentDepth = depth;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    const auto* stencil = reinterpret_cast<const StencilStateMetal*>(state);
    // The reference value is not part of the interned state, so it needs its own comparison.
    if (stencil == m_CurrentStencil && stencilRef == m_StencilRef)
        return;
    m_CurrentStencil = stencil;
    m_StencilRef = stencilRef;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetUserBackfaceMode(bool enable)
{
    if (enable == m_UserBackfaceMode)
        return;
    m_UserBackfaceMode = enable;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetForceCullMode(int cullMode)
{
    if (cullMode == m_ForcedCullMode)
        return;
    m_ForcedCullMode = cullMode;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetWireframe(bool enable)
{
    if (enable == m_Wireframe)
        return;
    m_Wireframe = enable;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetBackfaceFromTransform(bool flip)
{
    if (flip == m_BackfaceFromTransform)
        return;
    m_BackfaceFromTransform = flip;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetUserDepthBias(float bias, float slopeBias)
{
    GfxDevice::SetUserDepthBias(bias, slopeBias);
    // ApplyRasterState adds these biases to those of the raster state, so the raster state has to
    // be sent again.
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetInvertProjectionMatrix(bool enable)
{
    if (enable == m_InvertProjectionMatrix)
        return;
    GfxDevice::SetInvertProjectionMatrix(enable);
    // The flip turns the winding, and on some systems the stencil faces.
    m_ProjectionChanged = true;
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
}

// Looks the key up first and builds a Metal state only for a new combination. The key holds the
// attachments and the inversion beside the two states, because the same settings give a different
// descriptor when one of those changes.
std::shared_ptr<metalkit::DepthStencilState> GfxDeviceMetal::GetDepthStencilState(const MetalDepthStencilKey& key)
{
    if (auto found = m_DepthStencilCache.find(key); found != m_DepthStencilCache.end())
        return found->second;
    metalkit::DepthStencilDescriptor descriptor;
    metalkit::StencilDescriptor front;
    metalkit::StencilDescriptor back;
    bool hasFront = false;
    bool hasBack = false;
    // Without a stencil attachment the stencil settings are left out, and neither face is set in
    // the descriptor.
    if (key.stencil != nullptr && key.hasStencilAttachment)
    {
        const GfxStencilState& s = key.stencil->source;
        hasFront = s.stencilFuncFront != kFuncDisabled;
        hasBack = s.stencilFuncBack != kFuncDisabled;
        if (hasFront)
            front = FaceDescriptor(s, s.stencilFuncFront, s.stencilPassOpFront, s.stencilFailOpFront,
                                   s.stencilZFailOpFront);
        if (hasBack)
            back = FaceDescriptor(s, s.stencilFuncBack, s.stencilPassOpBack, s.stencilFailOpBack,
                                  s.stencilZFailOpBack);
    }
    if (key.depth != nullptr)
    {
        descriptor.depthCompareFunction = MetalCompare(key.depth->source.depthFunc);
        // Depth writes need both the state's flag and a depth attachment to write to.
        descriptor.depthWriteEnabled = key.depth->source.depthWrite != 0 && key.hasDepthAttachment != 0;
    }
    // Older systems see the faces of an inverted projection swapped.
    const bool swap = !m_FacesFollowStencil && key.invertProjection != 0;
    if (swap)
    {
        std::swap(front, back);
        // The flags must move with the descriptors: a state with only the front face enabled ends
        // up with only the back face set.
        std::swap(hasFront, hasBack);
    }
    if (hasFront)
        descriptor.frontFaceStencil = front;
    if (hasBack)
        descriptor.backFaceStencil = back;
    char label[32];
    // The size is read before the new entry goes in, so the first state is labelled #0. The text
    // and the longest int fit in 32 characters.
    std::snprintf(label, sizeof(label), "DepthState_#%i", static_cast<int>(m_DepthStencilCache.size()));
    descriptor.label = label;
    auto state = m_MetalDevice.newDepthStencilStateWithDescriptor(descriptor);
    // Whatever the device returned is cached, an empty pointer included, so callers test the
    // result.
    m_DepthStencilCache.emplace(key, state);
    return state;
}

void GfxDeviceMetal::ApplyRasterState(metalkit::RenderCommandEncoder& encoder) const
{
    const GfxRasterState raster = m_CurrentRaster != nullptr ? m_CurrentRaster->source : GfxRasterState{kCullBack, 0, 0.0f};
    // A forced mode of -1 means that none is forced and the raster state decides.
    const int cull = m_ForcedCullMode != -1 ? m_ForcedCullMode : raster.cullMode;
    encoder.setCullMode(MetalCull(cull));
    // Each of the three switches turns the winding once. With all of them false, flipped is true
    // and differs from the unset inversion, which gives clockwise. Setting any one gives
    // counter-clockwise, and setting two cancels out. With culling off the winding stays
    // clockwise.
    const bool flipped = m_UserBackfaceMode == m_BackfaceFromTransform;
    const bool counterClockwise = cull != kCullOff && flipped == m_InvertProjectionMatrix;
    encoder.setFrontFacingWinding(counterClockwise ? metalkit::Winding::CounterClockwise
                                                   : metalkit::Winding::Clockwise);
    encoder.setDepthBiasslopeScaleclamp(static_cast<float>(raster.depthBias) + m_UserDepthBias,
                                        raster.slopeScaledDepthBias + m_UserSlopeDepthBias, 0.0f);
    encoder.setTriangleFillMode(m_Wireframe ? metalkit::TriangleFillMode::Lines : metalkit::TriangleFillMode::Fill);
}

void GfxDeviceMetal::ApplyDirtyState(metalkit::RenderCommandEncoder& encoder)
{
    // While no raster state has been set the flag stays up, so nothing is lost before the first
    // one arrives. The depth test below works the same way.
    if (m_RasterDirty && m_CurrentRaster != nullptr)
    {
        ApplyRasterState(encoder);
        m_RasterDirty = false;
    }
    if (!m_DepthStencilDirty || m_CurrentDepth == nullptr)
        return;
    const auto* depthSurface = static_cast<const RenderSurfaceMetal*>(m_Passes.Targets().depth);
    MetalDepthStencilKey key;
    key.depth = m_CurrentDepth;
    key.stencil = m_CurrentStencil;
    key.invertProjection = m_InvertProjectionMatrix ? 1 : 0;
    key.hasDepthAttachment = depthSurface != nullptr && depthSurface->texture ? 1 : 0;
    // In a depth surface the second texture is what shows that there is a stencil attachment.
    key.hasStencilAttachment = depthSurface != nullptr && depthSurface->secondTexture ? 1 : 0;
    std::shared_ptr<metalkit::DepthStencilState> state = GetDepthStencilState(key);
    // A target without depth or stencil has nothing such a state could act on.
    if (state && (key.hasDepthAttachment || key.hasStencilAttachment))
    {
        encoder.setDepthStencilState(state);
        // A negative reference becomes 0 before the cast; as an unsigned number -1 would turn into
        // 4294967295.
        encoder.setStencilReferenceValue(static_cast<uint32_t>(std::max(m_StencilRef, 0)));
    }
    // Cleared even if the targets had no use for the state, since DrawEncoder raises the flag
    // again for each new pass.
    m_DepthStencilDirty = false;
}

void GfxDeviceMetal::SetWorldMatrix(const float matrix[16])
{
    std::memcpy(m_World.GetPtr(), matrix, sizeof(float) * 16);
    m_WorldChanged = true;
}

void GfxDeviceMetal::SetViewMatrix(const float matrix[16])
{
    float* view = m_BuiltinParams.matrices[kShaderMatView];
    std::memcpy(view, matrix, sizeof(float) * 16);
    Matrix4x4f viewProjection;
    // The product uses the projection stored at this moment, and SetProjectionMatrix does not
    // renew it, so the projection has to be set before the view.
    MultiplyMatrices4x4(Matrix4x4f(m_BuiltinParams.matrices[kShaderMatProj]), Matrix4x4f(view), viewProjection);
    std::memcpy(m_BuiltinParams.matrices[kShaderMatViewProj], viewProjection.GetPtr(), sizeof(float) * 16);
    // A new view resets the world matrix to identity, so callers must set the world after the
    // view.
    m_World.SetIdentity();
    m_WorldChanged = true;
    m_ViewChanged = true;
}

void GfxDeviceMetal::SetProjectionMatrix(const float matrix[16])
{
    // m_Projection keeps the matrix as given, while m_BuiltinParams gets the copy adjusted for the
    // device.
    std::memcpy(m_Projection.GetPtr(), matrix, sizeof(float) * 16);
    float* device = m_BuiltinParams.matrices[kShaderMatProj];
    std::memcpy(device, matrix, sizeof(float) * 16);
    // Works in place on the copy made just above, taking the texture coordinate convention and the
    // inversion into account.
    CalculateDeviceProjectionMatrix(device, GetGraphicsCaps().usesOpenGLTextureCoords, m_InvertProjectionMatrix);
    m_ProjectionChanged = true;
}

const float* GfxDeviceMetal::UpdateWorldViewProjection()
{
    // The result is view times world. The projection does not enter it, so m_ProjectionChanged is
    // not tested here.
    if (m_WorldChanged || m_ViewChanged)
    {
        MultiplyMatrices4x4(Matrix4x4f(m_BuiltinParams.matrices[kShaderMatView]), m_World, m_ModelView);
        m_WorldChanged = false;
        m_ViewChanged = false;
    }
    return m_ModelView.GetPtr();
}

const float* GfxDeviceMetal::GetViewMatrix() const
{
    // Points into m_BuiltinParams, so the values change with the next SetViewMatrix; copy them to
    // keep them.
    return m_BuiltinParams.matrices[kShaderMatView];
}

const float* GfxDeviceMetal::GetDeviceProjectionMatrix() const
{
    // This is the adjusted matrix, which can differ from the one passed to SetProjectionMatrix.
    return m_BuiltinParams.matrices[kShaderMatProj];
}
