#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "platform/metal/MetalTypes.h"

// The engine's enumerations in Metal's terms.
metalkit::PrimitiveType ToMetalPrimitive(int32_t topology); // quads draw as triangles
metalkit::BlendFactor ToMetalBlendFactor(uint8_t mode);
metalkit::BlendOperation ToMetalBlendOperation(uint8_t op);             // logical and advanced ones add
metalkit::VertexFormat ToMetalVertexFormat(const ChannelInfo& channel); // Invalid when Metal has none
