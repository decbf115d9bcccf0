#pragma once

class GLApi;
struct GraphicsCaps;

// Fills `caps` (with its GLESCaps part) from the current context. `level` is
// the requested GLApiLevel on entry and the level obtained on return. Needs
// the entry points loaded.
void DetectCapsGLES(const GLApi& api, GraphicsCaps& caps, int& level);

// Fills supportsRenderTextureFormat by building a small framebuffer per
// format, then the render textures' sample counts and target abilities;
// needs the per-device format table.
void DetectRenderTextureFormatsGLES(GLApi& api, GraphicsCaps& caps);
// True when a 16x16 texture of the render-texture format is a complete
// colour attachment.
bool TestRenderTextureFormat(GLApi& api, int format);

// Shared probes; `clamped`: the "-force-clamped" flag.
bool HasRGTextures(const GLApi& api, int level, bool clamped);
bool HasS3TC(const GLApi& api, bool clamped);
bool HasMultisampledRenderToTexture(const GLApi& api, bool clamped);
bool HasTextureStorage(const GLApi& api, const GraphicsCaps& caps, int level, bool clamped);
bool HasDrawBuffers(const GLApi& api, int level);
