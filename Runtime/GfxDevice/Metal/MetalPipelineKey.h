#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace metalkit
{
class Function;
}

// What a pipeline takes from a bound GPU program: its entry function and the
// name that labels the pipeline. The program record keeps one per stage, at
// a stable address for as long as the program lives.
struct MetalProgramFunction
{
    std::shared_ptr<metalkit::Function> function;
    std::string name;
};

// Everything a render pipeline state depends on. Compared as bytes, so it has
// no padding and is built from a zero-filled record; the pointers name
// interned records (programs, the declaration's layout, the blend state held
// by the device's blend-state map), so equal states compare equal.
struct MetalPipelineKey
{
    static constexpr int kStreams = 4;
    static constexpr int kColorAttachments = 8;

    const MetalProgramFunction* vertexProgram;
    const MetalProgramFunction* fragmentProgram;
    const VertexChannelLayout* declaration;
    const GfxBlendState* blend; // null: no blend state set
    BindingSlotSet slots;
    uint8_t streamStrides[kStreams];          // 0: stream absent
    uint32_t colorFormats[kColorAttachments]; // metalkit::PixelFormat, 0 when absent
    uint32_t depthFormat;
    uint32_t stencilFormat;
    uint32_t sampleCount;
    uint8_t depthWrite;
    uint8_t stencilPresent;
    uint8_t missingInput;
    uint8_t reserved; // always 0: keeps the record free of padding
};
static_assert(sizeof(MetalPipelineKey) == 120, "the pipeline key is compared as bytes: no padding");

// Input slots 12 to 27 are the pipeline's vertex attributes 0 to 15.
inline constexpr int kMetalFirstAttributeSlot = 12;
inline constexpr int kMetalVertexAttributes = 16;
// Attributes the mesh lacks read four floats 1.0 from this buffer index.
inline constexpr int kMetalDefaultAttributeBufferIndex = 5;
// The description such attributes get: stream 4 (buffer 5), offset 0, float, four components.
inline constexpr ChannelInfo kMetalDefaultChannel = {4, 0, 0, 4};

// What a draw's key is made from: the device's bound programs, the draw's
// declaration, slots and streams, the current blend and depth state and the
// active targets.
struct MetalPipelineKeyInputs
{
    const MetalProgramFunction* vertexProgram = nullptr;
    const MetalProgramFunction* fragmentProgram = nullptr;
    const VertexChannelLayout* declaration = nullptr;
    const GfxBlendState* blend = nullptr;
    const BindingSlotSet* slots = nullptr;
    const VertexStreamSource* streams = nullptr;
    int streamCount = 0;
    const RenderTargetSetup* targets = nullptr; // surfaces are RenderSurfaceMetal records
    bool depthWrite = false;                    // of the current depth state
};

// The channel an attribute reads, or null when the declaration lacks it.
const ChannelInfo* MetalAttributeChannel(const VertexChannelLayout& declaration, int8_t channel);

MetalPipelineKey MakeMetalPipelineKey(const MetalPipelineKeyInputs& inputs);
