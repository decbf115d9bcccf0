#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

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

// Binds each vertex input the program reads (`inputs`: slot -> channel) to
// its attribute location, from the channel's stream in `layout`; a channel
// whose stream is the stream count reads, at every vertex, the constant its
// offset has in the device's default stream. Locations that no input fed
// are disabled, except location 0.
void SetupVertexAttributes(GLApi& api, const BindingSlotSet& inputs, const VertexChannelLayout& layout,
                           const VertexStreamsGLES& streams);
