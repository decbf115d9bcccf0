#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GLApi;

// Sends `count` elements of the uniform's shape to the program (it need not
// be current); false for a shape GL has no setter for.
bool SendComputeUniform(GLApi& api, GLuint program, const ComputeUniform& uniform, const void* data);
