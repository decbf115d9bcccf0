#pragma once

class RenderTexture;
struct ReflectionProbe;

// Probe textures carry mip levels for the blurred reflections when the device
// can sample chosen levels in shaders: OpenGL ES 2 through its texture-LOD
// extension, any other device from shader level 2.5 on.
bool UseMipmappedProbeTextures();

// A hidden render texture for one probe (capture, convolution scratch or the
// realtime result): a cube, or a square 2D texture for a planar probe, of the
// probe's resolution in the device's default (HDR) format, without depth,
// sRGB in linear space unless HDR, trilinear when mipmapped. Created on the
// device at once; a refusal is logged and the object kept.
RenderTexture* CreateProbeRenderTexture(const ReflectionProbe& probe);
