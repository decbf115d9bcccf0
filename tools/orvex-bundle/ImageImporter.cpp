#include "Importers.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Textures/ImageLoad.h"
#include "Runtime/Textures/Texture2D.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace
{
// PNG and JPEG files decoded into a texture's pixels, as the engine's own
// image loading decodes them; the texture stays readable, so its pixels are
// stored.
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
    if (!LoadImageIntoTexture(static_cast<Texture2D&>(object), bytes.data(), bytes.size(), false, false))
    {
        messages << path << ":0: not a PNG or JPEG image the engine can read\n";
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
