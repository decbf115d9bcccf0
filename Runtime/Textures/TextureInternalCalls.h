#pragma once

#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace brisol
{
class Array;
class Object;
} // namespace brisol

// The native side of OrvexEngine.Texture's, Texture2D's and RenderTexture's
// internal calls. Each resolves the texture of the script object it is called
// on; a null or destroyed one raises NullReferenceException. The pixel calls
// of a Texture2D raise OrvexException for a texture that is not readable.

int32_t TextureGetWidth(brisol::Object* self);
int32_t TextureGetHeight(brisol::Object* self);
void TextureSetFilterMode(brisol::Object* self, int32_t mode);
void TextureSetWrapMode(brisol::Object* self, int32_t mode);
void TextureSetMipMapBias(brisol::Object* self, float bias);
void TextureGetTexelSize(brisol::Object* self, Vector2f* size);
intptr_t TextureGetNativeTextureID(brisol::Object* self);

int32_t Texture2DGetMipmapCount(brisol::Object* self);
int32_t Texture2DGetFormat(brisol::Object* self);
// Makes the native texture of a script object being constructed; raises when
// the size or format is refused.
void Texture2DCreate(brisol::Object* self, int32_t width, int32_t height, int32_t format, int32_t mipmap,
                     int32_t linear, intptr_t nativeTexture);
void Texture2DSetPixel(brisol::Object* self, int32_t x, int32_t y, const ColorRGBAf* color);
// colors: an array of OrvexEngine.Color.
void Texture2DSetPixels(brisol::Object* self, int32_t x, int32_t y, int32_t width, int32_t height,
                        brisol::Array* colors, int32_t mip);
void Texture2DApply(brisol::Object* self, int32_t updateMipmaps, int32_t makeNoLongerReadable);
// Once a downloaded image failed its access-policy check, scripts may no
// longer copy the screen: ReadPixels raises a security error from then on.
void ForbidScreenReads(bool forbidden);
void Texture2DReadPixels(brisol::Object* self, const Rectf* source, int32_t destinationX,
                         int32_t destinationY, int32_t recalculateMipMaps);
// A new byte array with the PNG file, or null when encoding fails.
ScriptingArrayRef Texture2DEncodeToPNG(brisol::Object* self);

void RenderTextureCreate(brisol::Object* self);
int32_t RenderTextureGetWidth(brisol::Object* self);
int32_t RenderTextureGetHeight(brisol::Object* self);
void RenderTextureSetWidth(brisol::Object* self, int32_t width);
void RenderTextureSetHeight(brisol::Object* self, int32_t height);
void RenderTextureSetSRGBReadWrite(brisol::Object* self, int32_t sRGB);
void RenderTextureSetDepth(brisol::Object* self, int32_t bits);
int32_t RenderTextureGetFormat(brisol::Object* self);
void RenderTextureSetFormat(brisol::Object* self, int32_t format);
// texture: a render texture, or null for the back buffer.
void RenderTextureSetActive(brisol::Object* texture);
// The render texture draws go to, or null for the back buffer.
ScriptingObjectRef RenderTextureGetActive();
