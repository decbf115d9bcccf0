/*
 * Translates the engine's numeric topologies, blend modes, blend operations and vertex channels
 * into Metal's enumerations. The functions keep no state, and a value without a counterpart gets a
 * fixed fallback instead of an error.
 */
#include "Runtime/GfxDevice/Metal/MetalFormatMapping.h"

#include <iterator>

using metalkit::BlendFactor;
using metalkit::VertexFormat;

metalkit::PrimitiveType ToMetalPrimitive(int32_t topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip:
        return metalkit::PrimitiveType::TriangleStrip;
    case kPrimitiveLines:
        return metalkit::PrimitiveType::Line;
    case kPrimitiveLineStrip:
        return metalkit::PrimitiveType::LineStrip;
    case kPrimitivePoints:
        return metalkit::PrimitiveType::Point;
    default:
        return metalkit::PrimitiveType::Triangle;
    }
}

BlendFactor ToMetalBlendFactor(uint8_t mode)
{
    // Indexed by the engine's blend mode, so the order of the entries is the mapping and must
    // follow the engine's numbering.
    static constexpr BlendFactor kFactors[] = {
        BlendFactor::Zero,
        BlendFactor::One,
        BlendFactor::DestinationColor,
        BlendFactor::SourceColor,
        BlendFactor::OneMinusDestinationColor,
        BlendFactor::SourceAlpha,
        BlendFactor::OneMinusSourceColor,
        BlendFactor::DestinationAlpha,
        BlendFactor::OneMinusDestinationAlpha,
        BlendFactor::SourceAlphaSaturated,
        BlendFactor::OneMinusSourceAlpha,
    };
    // Mode 5 gives SourceAlpha; 11 and above lie past the table and give One.
    return mode < std::size(kFactors) ? kFactors[mode] : BlendFactor::One;
}

metalkit::BlendOperation ToMetalBlendOperation(uint8_t op)
{
    // The cast relies on the engine's operations up to kBlendOpMax having the same numbers as
    // Metal's.
    return op <= kBlendOpMax ? static_cast<metalkit::BlendOperation>(op) : metalkit::BlendOperation::Add;
}

VertexFormat ToMetalVertexFormat(const ChannelInfo& channel)
{
    static constexpr VertexFormat kFloat[] = {VertexFormat::Float, VertexFormat::Float2, VertexFormat::Float3,
                                              VertexFormat::Float4};
    // A single half has no entry here, nor has a single byte below, so such channels come out
    // Invalid.
    static constexpr VertexFormat kHalf[] = {VertexFormat::Invalid, VertexFormat::Half2, VertexFormat::Half3,
                                             VertexFormat::Half4};
    static constexpr VertexFormat kByte[] = {VertexFormat::Invalid, VertexFormat::UChar2,
                                             VertexFormat::UChar3, VertexFormat::UChar4};
    if (channel.dimension < 1 || channel.dimension > 4)
        return VertexFormat::Invalid;
    // The check above keeps this index within 0 to 3; dimension 3, for example, picks entry 2, a
    // three-component format.
    const int component = channel.dimension - 1;
    switch (channel.format)
    {
    case 0:
        return kFloat[component];
    case 1:
        return kHalf[component];
    case 2:
        // The dimension is ignored here: the channel is read as four bytes, each scaled to the
        // range 0 to 1.
        return VertexFormat::UChar4Normalized;
    case 3:
        return kByte[component];
    default:
        return VertexFormat::Invalid;
    }
}
