#include "Importers.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageLoad.h"
#include "Runtime/Textures/Texture2D.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace
{
// The engine's image loading keeps PNG pixels as ARGB32; content keeps them
// in the file's own channel order, RGBA32, so shaders sample what was drawn.
bool ConvertToRGBA32(Texture2D& texture)
{
    ImageReference loaded;
    if (!texture.GetWritableImageReference(loaded, 0, 0))
        return false;
    Image copy;
    copy.CopyImage(loaded);
    ImageReference converted;
    if (!PrepareTextureForImage(texture, kTexFormatRGBA32, copy.GetWidth(), copy.GetHeight(), converted))
        return false;
    ImageReference::BlitImage(converted, copy, 0);
    return true;
}

// PNG and JPEG files decoded into a texture's pixels by the engine's own image
// loading, PNG as RGBA32 and JPEG as RGB24; the texture stays readable, so its
// pixels are stored.
bool ImportImage(const std::string& path, Object& object, std::ostream& messages)
{
    if (!object.IsDerivedFrom(ClassID::Texture2D))
    {
        messages << path << ":0: an image imports only into a Texture2D, not a " << object.GetClassName() << "\n";
        return false;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        messages << path << ":0: cannot read the file\n";
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    Texture2D& texture = static_cast<Texture2D&>(object);
    if (!LoadImageIntoTexture(texture, bytes.data(), bytes.size(), false, false))
    {
        messages << path << ":0: not a PNG or JPEG image the engine can read\n";
        return false;
    }
    if (texture.GetTextureFormat() == kTexFormatARGB32 && !ConvertToRGBA32(texture))
    {
        messages << path << ":0: the image's pixels could not be kept as RGBA32\n";
        return false;
    }
    return true;
}
} // namespace

void RegisterImageImporter()
{
    for (const char* suffix : {".png", ".jpg", ".jpeg"})
        RegisterImporter(suffix, &ImportImage);
}
