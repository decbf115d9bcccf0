// Procedural-texture packages (".tkg"): a SubstanceArchive holds the package
// bytes, a ProceduralTexture described from "FILE.tkg:GRAPH" gets the graph's
// first output computed by the kit now, as its baked pixels.
#include "Importers.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceArchive.h"
#include "platform/texkit/KitPackage.h"
#include "tools/orvex-texkit/GraphRender.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace
{
std::optional<std::string> ReadPackage(const std::string& path, std::ostream& messages)
{
    std::ifstream input(path, std::ios::binary);
    if (!input)
    {
        messages << path << ":0: cannot read the package\n";
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    texkit::Package package;
    texkit::PackageError error;
    if (!texkit::ParsePackage(text, package, error))
    {
        messages << path << ":" << error.line << ": " << error.text << "\n";
        return std::nullopt;
    }
    return text;
}

// Stores the package bytes as they are, without rendering a graph. The archive is changed only
// once the file has been read and parsed, so a failed import leaves it as it was.
bool ImportPackage(const std::string& path, Object& object, std::ostream& messages)
{
    auto* archive = dynamic_cast<SubstanceArchive*>(&object);
    if (archive == nullptr)
    {
        messages << path << ":0: a package imports into a SubstanceArchive\n";
        return false;
    }
    const std::optional<std::string> text = ReadPackage(path, messages);
    if (!text)
        return false;
    archive->SetAssembly(reinterpret_cast<const uint8_t*>(text->data()), text->size());
    return true;
}

bool ImportBakedOutput(const std::string& reference, Object& object, std::ostream& messages)
{
    // The last colon splits the reference: "Wood.tkg:Bark" gives the file "Wood.tkg" and the graph
    // "Bark". Searching from the end keeps a colon earlier in the path, such as a drive letter's,
    // in the file part.
    const size_t colon = reference.rfind(':');
    const std::string path = reference.substr(0, colon);
    auto* texture = dynamic_cast<ProceduralTexture*>(&object);
    if (texture == nullptr)
    {
        messages << path << ":0: a graph imports into a ProceduralTexture\n";
        return false;
    }
    const std::optional<std::string> text = ReadPackage(path, messages);
    if (!text)
        return false;
    texkit::GraphRenderRequest request;
    request.graph = reference.substr(colon + 1);
    // The texture's own record decides whether mipmaps are rendered, so that setting must be in
    // place before the import runs.
    request.mipmaps = texture->GetOutputRecord().mipmaps != 0;
    texkit::GraphRenderResult result;
    std::string error;
    if (!texkit::RenderGraph(*text, request, result, error))
    {
        messages << path << ":0: " << error << "\n";
        return false;
    }
    // The result of this parse is not tested because ReadPackage has already parsed the same text.
    // The graph lookup below likewise relies on RenderGraph having just succeeded with that name.
    texkit::Package package;
    texkit::PackageError parseError;
    texkit::ParsePackage(*text, package, parseError);
    // Works on a copy of the record and puts it back, so its other settings survive; both
    // identifiers name the graph's first output, the one whose pixels are baked.
    SubstanceTextureOutput record = texture->GetOutputRecord();
    const uint32_t output = texkit::FindGraph(package, request.graph)->outputs[0].id;
    record.graphOutputIdentifier = output;
    record.linkedOutputIdentifier = output;
    texture->TakeOutputRecord(record);
    dynamic_array<uint8_t> pixels;
    pixels.assign(result.pixels.begin(), result.pixels.end());
    texture->SetBakedData(pixels, {result.width, result.height, result.mipCount, kTexFormatRGBA32});
    return true;
}

// The ending picks the route, and the length test comes first because size() - 4 would wrap around
// on a shorter string.
bool ImportProcedural(const std::string& path, Object& object, std::ostream& messages)
{
    // "FILE.tkg:GRAPH" names a graph of the package; "FILE.tkg" the package.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".tkg") != 0)
        return ImportBakedOutput(path, object, messages);
    return ImportPackage(path, object, messages);
}
} // namespace

void RegisterProceduralImporter()
{
    RegisterImporter(".tkg", &ImportProcedural);
}
