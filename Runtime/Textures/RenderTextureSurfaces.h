#pragma once

#include <vector>

class RenderTexture;
struct RenderSurfaceBase;

// The render textures' global records: every render texture loaded or made
// (in the order they were linked), and the map from a device surface back to
// the render texture that owns it. Main thread only.
void LinkRenderTexture(RenderTexture& texture); // moved to the end when linked already
void UnlinkRenderTexture(RenderTexture& texture);
// A copy: releasing a texture may run code that links or unlinks others.
std::vector<RenderTexture*> GetLinkedRenderTextures();

// A null surface is neither mapped nor found.
void MapRenderTextureSurface(RenderSurfaceBase* surface, RenderTexture* texture);
void UnmapRenderTextureSurface(RenderSurfaceBase* surface);
RenderTexture* FindRenderTextureBySurface(const RenderSurfaceBase* surface);
