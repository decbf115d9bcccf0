/*
 * Carries script calls on textures over to the native objects. Getters and setters resolve the
 * script object to its native texture and forward the call, with script booleans arriving as
 * int32_t and passing through ScriptingBoolToNative. The two create calls go the other way: they
 * produce a native object, set it up, bind it to the script wrapper and only then awake it. Calls
 * that touch a Texture2D's pixels first pass a readability check that raises instead of returning.
 * The one piece of state kept here is the flag that blocks screen reads.
 */
#include "Runtime/Textures/TextureInternalCalls.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
bool g_ScreenReadsForbidden = false;

// The pixel calls work only on a texture whose pixels scripts may read.
Texture2D& ReadableTexture2D(brisol::Object* self)
{
    // The result is a reference, so callers need no null check: a null or destroyed script object
    // has already raised in the lookup.
    Texture2D& texture = *ScriptingObjectToNative<Texture2D>(self);
    if (!texture.IsReadable())
        RaiseOrvexException(
            "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
            "can make the texture readable in the Texture Import Settings.",
            texture.GetName());
    return texture;
}

// A script rectangle's coordinate as a pixel count: truncated, NaN as 0,
// values beyond the integers held at their ends.
int ScriptCoordinateToInt(float value)
{
    // NaN is the one value that differs from itself. It has to be caught before the clamp, which
    // would let it through to a cast whose result is undefined.
    if (!(value == value))
        return 0;
    // The bound is 2^31 - 128, the largest float below 2^31; INT_MAX itself would round up to 2^31
    // as a float and overflow the cast. So 3e9 gives 2147483520, and -1.7 gives -1.
    return static_cast<int>(std::clamp(value, -2147483520.0f, 2147483520.0f));
}

// The colours a script's array holds. An array of other elements (Color32,
// say) holds none: its bytes are fewer than its length in colours.
size_t ColorCountOf(brisol::Array* colors)
{
    const ScriptingClassPtr elementClass = ScriptingClassGetElementClass(ScriptingObjectGetClass(colors));
    if (ScriptingClassGetElementSize(elementClass) != sizeof(ColorRGBAf))
        return 0;
    return ScriptingArrayGetLength(colors);
}

// Maps a depth in bits to the depth format number: 0 or less gives 0, 1 to 16 give 1, and anything
// above gives 2, so 24 and 32 share a format.
int32_t DepthFormatForBits(int32_t bits)
{
    if (bits <= 0)
        return 0;
    return bits <= 16 ? 1 : 2;
}
} // namespace

int32_t TextureGetWidth(brisol::Object* self)
{
    return ScriptingObjectToNative<Texture>(self)->GetDataWidth();
}

int32_t TextureGetHeight(brisol::Object* self)
{
    return ScriptingObjectToNative<Texture>(self)->GetDataHeight();
}

void TextureSetFilterMode(brisol::Object* self, int32_t mode)
{
    ScriptingObjectToNative<Texture>(self)->SetFilterMode(mode);
}

void TextureSetWrapMode(brisol::Object* self, int32_t mode)
{
    ScriptingObjectToNative<Texture>(self)->SetWrapMode(mode);
}

void TextureSetMipMapBias(brisol::Object* self, float bias)
{
    ScriptingObjectToNative<Texture>(self)->SetMipMapBias(bias);
}

void TextureGetTexelSize(brisol::Object* self, Vector2f* size)
{
    // The lookup comes before the write, so when it raises, the caller's vector is left untouched.
    const Texture& texture = *ScriptingObjectToNative<Texture>(self);
    *size = Vector2f(texture.GetTexelSizeX(), texture.GetTexelSizeY());
}

intptr_t TextureGetNativeTextureID(brisol::Object* self)
{
    return ScriptingObjectToNative<Texture>(self)->GetNativeTextureID();
}

int32_t Texture2DGetMipmapCount(brisol::Object* self)
{
    const Texture2D& texture = *ScriptingObjectToNative<Texture2D>(self);
    // The count is worked out from the size, not read from the texture: with mipmaps it is that of
    // the chain for this width and height, without them just the top level.
    return texture.HasMipMap() ? CalculateMipCount(texture.GetDataWidth(), texture.GetDataHeight(), 1) : 1;
}

int32_t Texture2DGetFormat(brisol::Object* self)
{
    return ScriptingObjectToNative<Texture2D>(self)->GetTextureFormat();
}

void Texture2DCreate(brisol::Object* self, int32_t width, int32_t height, int32_t format, int32_t mipmap,
                     int32_t linear, intptr_t nativeTexture)
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    const uint32_t flags = ScriptingBoolToNative(mipmap) ? kTextureCreateMipMaps : 0u;
    if (!texture->InitTexture(width, height, format, flags, 1, -1, nativeTexture))
    {
        // No wrapper refers to the texture yet, so it must be deleted here. The deletion comes
        // first because the raise leaves the function; the lines below would otherwise use a
        // deleted object.
        DeleteSingleObject(texture);
        RaiseOrvexException("Failed to create texture because of invalid parameters.");
    }
    // The sense is inverted: a linear texture stores colour space 0, any other stores 1.
    texture->SetStoredColorSpace(ScriptingBoolToNative(linear) ? 0 : 1);
    // Binding waits until InitTexture has accepted the parameters, so a script object is never
    // tied to a texture that was refused.
    BindScriptingWrapper(ScriptingObjectRef(self), texture);
    // Awaking comes last, when the size, format, colour space and wrapper are all in place.
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

void Texture2DSetPixel(brisol::Object* self, int32_t x, int32_t y, const ColorRGBAf* color)
{
    ReadableTexture2D(self).SetPixel(0, x, y, *color);
}

void Texture2DSetPixels(brisol::Object* self, int32_t x, int32_t y, int32_t width, int32_t height,
                        brisol::Array* colors, int32_t mip)
{
    // Readability is checked before the array is looked at, so an unreadable texture raises
    // whatever the colours are.
    Texture2D& texture = ReadableTexture2D(self);
    const size_t count = ColorCountOf(colors);
    // The length is capped before the cast, since a larger size_t could turn into a negative int.
    // An empty array, or one whose elements have another size, arrives as count 0 with a null
    // pointer, so its bytes are never read as colours.
    texture.SetPixels(x, y, width, height, static_cast<int>(std::min<size_t>(count, INT32_MAX)),
                      count != 0 ? ScriptingArrayElements<ColorRGBAf>(colors) : nullptr, mip, 0);
}

void Texture2DApply(brisol::Object* self, int32_t updateMipmaps, int32_t makeNoLongerReadable)
{
    // Applying needs a readable texture too, so a call on one that is not readable raises rather
    // than being ignored.
    ReadableTexture2D(self).Apply(ScriptingBoolToNative(updateMipmaps),
                                  ScriptingBoolToNative(makeNoLongerReadable));
}

void ForbidScreenReads(bool forbidden)
{
    // One flag covers all textures, and passing false lifts the ban again.
    g_ScreenReadsForbidden = forbidden;
}

void Texture2DReadPixels(brisol::Object* self, const Rectf* source, int32_t destinationX,
                         int32_t destinationY, int32_t recalculateMipMaps)
{
    Texture2D& texture = ReadableTexture2D(self);
    // Tested on each call and before anything is copied, so a forbidden read leaves the texture as
    // it was. An unreadable texture has already raised its own error by now.
    if (g_ScreenReadsForbidden)
        RaiseSecurityException("Reading from the screen is not allowed when you have used a downloaded texture "
                               "without proper crossdomain.xml authorization");
    // Only the source rectangle is in floats and needs converting; the destination is passed on as
    // the script gave it.
    texture.ReadPixels(0, ScriptCoordinateToInt(source->x), ScriptCoordinateToInt(source->y),
                       ScriptCoordinateToInt(source->width), ScriptCoordinateToInt(source->height),
                       destinationX, destinationY, GetGfxDevice().GetInvertProjectionMatrix(),
                       ScriptingBoolToNative(recalculateMipMaps));
}

ScriptingArrayRef Texture2DEncodeToPNG(brisol::Object* self)
{
    // Null and destroyed objects are answered here with a null array, because the lookup in
    // ReadableTexture2D would raise for both. A live texture that is not readable still raises
    // below.
    if (self == nullptr)
        return ScriptingArrayRef();
    if (ScriptingObjectGetNativePtr(self) == nullptr)
    {
        // Answered like a failed encoding, but a caller saving a picture
        // learns why nothing was written.
        ReportLogMessage("EncodeToPNG called on a Texture2D that has been destroyed: there is nothing to encode", 0,
                         "", 0, kLogModeError, ScriptingObjectGetInstanceID(self));
        return ScriptingArrayRef();
    }
    std::vector<uint8_t> png;
    ScriptingClassPtr byteClass = GetCommonScriptingClasses().byteClass;
    if (!ReadableTexture2D(self).EncodeToPNG(png) || byteClass == nullptr)
        return ScriptingArrayRef();
    ScriptingArrayRef bytes = ScriptingArrayNew(byteClass, png.size());
    // The new array may be null when it could not be made, and an empty one has no element 0 whose
    // address could be taken.
    if (bytes.Get() != nullptr && !png.empty())
        memcpy(ScriptingArrayGetElementAddress(bytes.Get(), 0), png.data(), png.size());
    return bytes;
}

void RenderTextureCreate(brisol::Object* self)
{
    // No size or format comes with this call; scripts give them afterwards through the setters
    // below.
    RenderTexture* texture = static_cast<RenderTexture*>(
        Object::Produce(ClassID::RenderTexture, 0, kMemBaseObject, kCreateObjectDefault));
    texture->SetSurfaceFlagsRequest(true);
    texture->Reset();
    BindScriptingWrapper(ScriptingObjectRef(self), texture);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

int32_t RenderTextureGetWidth(brisol::Object* self)
{
    return ScriptingObjectToNative<RenderTexture>(self)->GetDataWidth();
}

int32_t RenderTextureGetHeight(brisol::Object* self)
{
    return ScriptingObjectToNative<RenderTexture>(self)->GetDataHeight();
}

void RenderTextureSetWidth(brisol::Object* self, int32_t width)
{
    ScriptingObjectToNative<RenderTexture>(self)->SetWidth(width);
}

void RenderTextureSetHeight(brisol::Object* self, int32_t height)
{
    ScriptingObjectToNative<RenderTexture>(self)->SetHeight(height);
}

void RenderTextureSetSRGBReadWrite(brisol::Object* self, int32_t sRGB)
{
    ScriptingObjectToNative<RenderTexture>(self)->SetSRGBReadWrite(ScriptingBoolToNative(sRGB));
}

void RenderTextureSetDepth(brisol::Object* self, int32_t bits)
{
    // Scripts speak in bits, the render texture in format numbers: 16 is passed on as 1, 24 as 2.
    ScriptingObjectToNative<RenderTexture>(self)->SetDepthFormat(DepthFormatForBits(bits));
}

int32_t RenderTextureGetFormat(brisol::Object* self)
{
    return ScriptingObjectToNative<RenderTexture>(self)->GetColorFormat();
}

void RenderTextureSetFormat(brisol::Object* self, int32_t format)
{
    ScriptingObjectToNative<RenderTexture>(self)->SetColorFormat(format);
}

void RenderTextureSetActive(brisol::Object* texture)
{
    // Null is a valid request here, so this uses the lookup that returns null where the other
    // calls raise.
    RenderTexture::SetActive(ScriptingObjectToNativeOrNull<RenderTexture>(texture), 0, -1, 0);
}

ScriptingObjectRef RenderTextureGetActive()
{
    return ScriptingWrapperFor(RenderTexture::GetActive(0));
}
