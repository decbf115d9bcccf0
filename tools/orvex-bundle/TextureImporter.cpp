#include "Importers.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
// Textures too large to describe as a shape are pictures: keep generated ones small.
constexpr uint32_t kMaxGeneratedSize = 1024;

// White texels whose alpha the shape gives, RGBA32, one mip level.
template <class Alpha>
bool Generate(Texture2D& texture, uint32_t width, uint32_t height, Alpha alpha)
{
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    if (!texture.InitTexture(w, h, kTexFormatRGBA32, kTextureCreateNoFill, 1, 1))
        return false;
    ImageReference pixels;
    if (!texture.GetWritableImageReference(pixels, 0, 0))
        return false;
    for (int y = 0; y < h; ++y)
    {
        uint8_t* row = pixels.GetRowPtr(y);
        for (int x = 0; x < w; ++x)
        {
            const float value = std::clamp(alpha((x + 0.5f) / static_cast<float>(w), (y + 0.5f) / static_cast<float>(h)), 0.0f, 1.0f);
            uint8_t* texel = row + x * 4;
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = static_cast<uint8_t>(value * 255.0f + 0.5f);
        }
    }
    texture.SetReadable(true);
    return true;
}

// A square of one colour inside a one-texel frame of another: a GUI skin's
// nine-slice face. Colours are eight hex digits, RRGGBBAA.
bool ParseColor(const std::string& text, uint8_t (&color)[4])
{
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    for (int channel = 0; channel < 4; ++channel)
        color[channel] = static_cast<uint8_t>(std::stoul(text.substr(channel * 2, 2), nullptr, 16));
    return true;
}

bool GeneratePanel(Texture2D& texture, uint32_t size, const uint8_t (&fill)[4], const uint8_t (&edge)[4])
{
    const int s = static_cast<int>(size);
    if (!texture.InitTexture(s, s, kTexFormatRGBA32, kTextureCreateNoFill, 1, 1))
        return false;
    ImageReference pixels;
    if (!texture.GetWritableImageReference(pixels, 0, 0))
        return false;
    for (int y = 0; y < s; ++y)
    {
        uint8_t* row = pixels.GetRowPtr(y);
        for (int x = 0; x < s; ++x)
        {
            const bool onEdge = x == 0 || y == 0 || x == s - 1 || y == s - 1;
            std::copy(std::begin(onEdge ? edge : fill), std::end(onEdge ? edge : fill), row + x * 4);
        }
    }
    texture.SetReadable(true);
    return true;
}

// The description each stream file was written for, by file name.
std::map<std::string, std::string>& StreamOwners()
{
    static std::map<std::string, std::string> owners;
    return owners;
}

// The texture's pixels go to a data file of their own, "STEM.resS", which
// the texture names instead of storing them: the player streams them to the
// device after the object loads. Descriptions of one name in two folders
// would share the file, one texture reading the other's pixels: refused.
bool MovePixelsToStream(Texture2D& texture, const std::string& path, std::ostream& messages)
{
    const SharedTextureData& data = *texture.GetSharedTextureData();
    const std::string name = std::filesystem::path(path).stem().string() + ".resS";
    const auto [owner, added] = StreamOwners().emplace(name, path);
    if (!added && owner->second != path)
    {
        messages << path << ":0: its stream " << name << " is already written for " << owner->second << "\n";
        return false;
    }
    AddImportedDataFile(name, std::vector<uint8_t>(data.GetData(), data.GetData() + data.GetDataSize()));
    StreamingInfo stream;
    stream.size = static_cast<uint32_t>(data.GetDataSize());
    stream.path = name.c_str();
    texture.SetStreamData(stream);
    return true;
}

// A ".texture" file names one generated texture on its first line that is
// not a comment: "falloff WIDTH" (alpha from opaque at the left to clear at
// the right, one texel high: a projector's fade with distance),
// "radial SIZE" (a round blob, opaque in the middle, clear from the edge of
// the inscribed circle on) or "panel SIZE FILL EDGE" (a square of the fill
// colour framed by one texel of the edge colour, RRGGBBAA each), followed by
// "streamed" for a texture whose pixels are kept in a stream file.
bool ImportTexture(const std::string& path, Object& object, std::ostream& messages)
{
    if (!object.IsDerivedFrom(ClassID::Texture2D))
    {
        messages << path << ":0: a texture description imports only into a Texture2D, not a "
                 << object.GetClassName() << "\n";
        return false;
    }
    std::ifstream stream(path);
    if (!stream)
    {
        messages << path << ":0: cannot read the file\n";
        return false;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(stream, line);)
    {
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string shape;
        if (!(words >> shape))
            continue;
        uint32_t size = 0;
        const bool sized = static_cast<bool>(words >> size) && size >= 1 && size <= kMaxGeneratedSize;
        std::string fillText, edgeText, rest;
        uint8_t fill[4] = {}, edge[4] = {};
        const bool colored = shape == "panel" && sized && static_cast<bool>(words >> fillText >> edgeText) &&
                             ParseColor(fillText, fill) && ParseColor(edgeText, edge) && size >= 3;
        const bool ended = !(words >> rest);
        const bool streamed = !ended && rest == "streamed";
        const bool clean = sized && (ended || (streamed && !(words >> rest)));
        Texture2D& texture = static_cast<Texture2D&>(object);
        bool made = false;
        if (shape == "panel" && colored && clean)
            made = GeneratePanel(texture, size, fill, edge);
        else if (shape == "falloff" && clean)
            made = Generate(texture, size, 1, [](float u, float) { return 1.0f - u; });
        else if (shape == "radial" && clean)
            made = Generate(texture, size, size,
                            [](float u, float v)
                            {
                                const float du = u - 0.5f, dv = v - 0.5f;
                                return 1.0f - 2.0f * std::sqrt(du * du + dv * dv);
                            });
        else
        {
            messages << path << ":" << lineNumber << ": not a texture: \"" << line
                     << "\" (falloff WIDTH, radial SIZE, panel SIZE RRGGBBAA RRGGBBAA, then \"streamed\" or "
                        "nothing; sizes 1 to "
                     << kMaxGeneratedSize << ", a panel at least 3)\n";
            return false;
        }
        if (!made)
        {
            messages << path << ":" << lineNumber << ": the texture could not be made\n";
            return false;
        }
        return !streamed || MovePixelsToStream(texture, path, messages);
    }
    messages << path << ":0: names no texture\n";
    return false;
}
} // namespace

void RegisterTextureImporter()
{
    RegisterImporter(".texture", &ImportTexture);
}
