#pragma once

// What the Metal kit (platform/metal) keeps of committed command buffers for
// tests: its encoders in order, each with its calls, the values and objects
// passed, and for draws everything bound at the time. Only the latest few
// are kept: a long run would otherwise grow without end and keep alive every
// buffer and texture a draw ever bound.

#include "platform/metal/MetalTypes.h"
#include "platform/metal/RenderPassDescriptor.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace metalkit
{
class Buffer;
class DepthStencilState;
class RenderPipelineState;
class SamplerState;
class Texture;

struct BoundBuffer
{
    std::shared_ptr<Buffer> buffer;
    NSUInteger offset = 0;
    std::vector<unsigned char> bytes;  // set through setVertexBytes
};

// The state of a render encoder at a draw.
struct BoundState
{
    std::shared_ptr<RenderPipelineState> pipeline;
    std::shared_ptr<DepthStencilState> depthStencil;
    std::map<NSUInteger, BoundBuffer> vertexBuffers, fragmentBuffers;
    std::map<NSUInteger, std::shared_ptr<Texture>> vertexTextures, fragmentTextures;
    std::map<NSUInteger, std::shared_ptr<SamplerState>> vertexSamplers, fragmentSamplers;
    Viewport viewport;
    ScissorRect scissor;
    CullMode cullMode = CullMode::None;
    Winding winding = Winding::Clockwise;
    TriangleFillMode fillMode = TriangleFillMode::Fill;
    double depthBias = 0, slopeScale = 0, clamp = 0;
    std::uint32_t stencilReference = 0;
};

struct RecordedCall
{
    std::string name;
    std::vector<double> values;
    std::vector<std::uint64_t> objects;  // object ids in argument order, 0 for nil
    std::shared_ptr<const BoundState> bound;  // draws only
};

struct RecordedEncoder
{
    enum class Kind
    {
        Render,
        Blit,
    } kind = Kind::Render;
    std::string label;
    RenderPassDescriptor pass;  // render encoders
    std::vector<RecordedCall> calls;
    bool ended = false;
};

struct RecordedCommandBuffer
{
    std::uint64_t objectId = 0;
    std::string label;
    std::vector<RecordedEncoder> encoders;
    std::vector<std::uint64_t> presentedDrawables;
};

class Recorder
{
public:
    static constexpr std::size_t kKeptBuffers = 64;

    void Add(RecordedCommandBuffer buffer);
    // The latest kKeptBuffers committed, oldest first.
    std::vector<RecordedCommandBuffer> CommittedBuffers() const;
    // Every buffer committed since the last Clear, kept or not.
    std::size_t CommittedCount() const;
    void Clear();

private:
    mutable std::mutex m_Lock;
    std::deque<RecordedCommandBuffer> m_Buffers;
    std::size_t m_Committed = 0;
};
} // namespace metalkit
