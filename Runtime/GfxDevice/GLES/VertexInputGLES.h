#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <functional>

class GLApi;

constexpr int kMaxVertexStreamsGLES = 4;

// The vertex streams of one draw: GL buffer and stride per stream, and the
// first vertex (added, times the stride, to every attribute offset).
struct VertexStreamsGLES
{
    GLuint buffers[kMaxVertexStreamsGLES] = {};
    int strides[kMaxVertexStreamsGLES] = {};
    int streamCount = 0;
    int firstVertex = 0;
};

// The GL buffer of the device's constant stream of `kind` (0 white, 1 the
// default normal and tangent) for at least `vertexCount` vertices.
using DefaultVertexStreamGLES = std::function<GLuint(int kind, int vertexCount)>;

// Binds each vertex input the program reads (`inputs`: slot -> channel) to
// its attribute location, from the channel's stream in `layout`; a channel
// whose stream is the stream count reads the constant default stream.
// Locations that no input fed are disabled, except location 0.
void SetupVertexAttributes(GLApi& api, const BindingSlotSet& inputs, const VertexChannelLayout& layout,
                           const VertexStreamsGLES& streams, const DefaultVertexStreamGLES& defaultStream);
