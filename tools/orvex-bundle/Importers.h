#pragma once

// Importers turn outside data (shader text, images, sounds) into the object a
// description names with "from". Each registers for a file suffix; an
// importer that lands later registers itself the same way.

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class Object;

// Fills `object` from the file at `path`; false after "file:line: text"
// messages when the data cannot be imported into an object of its class.
using ImportFunction = bool (*)(const std::string& path, Object& object, std::ostream& messages);

void RegisterImporter(const std::string& suffix, ImportFunction import);
// The importer of the path's suffix, or null.
ImportFunction FindImporter(const std::string& path);

// Registers the importers this program carries.
void RegisterBundleImporters();
void RegisterShaderImporter();
void RegisterImageImporter();
void RegisterMeshImporter();
void RegisterTextureImporter();
void RegisterFontImporter();
void RegisterClipImporter();
void RegisterSoundImporter();
// Atlas descriptions: packed pixels, atlas entries and bitmap font data.
void RegisterAtlasImporter();
// Procedural-texture packages: "FILE.tkg" into a SubstanceArchive,
// "FILE.tkg:GRAPH" into a ProceduralTexture's baked pixels.
void RegisterProceduralImporter();

// Data files an importer writes beside the serialized files (sound banks),
// by their name in the data folder.
void AddImportedDataFile(const std::string& name, std::vector<uint8_t> bytes);
const std::map<std::string, std::vector<uint8_t>>& GetImportedDataFiles();
// Text assets: ".txt" bytes, ".json" texts, ".table" game tables.
void RegisterTextImporters();

// Generators expand a short content file of their suffix, found anywhere
// under the content folder, into object descriptions of the data files
// before the build ("file:line: text" messages for what they refuse).
struct ContentDescription;
struct BuildMessages;
using GenerateFunction = void (*)(const std::string& text, const std::string& path, ContentDescription& content,
                                  BuildMessages& messages);
void RegisterGenerator(const std::string& suffix, GenerateFunction generate);
// Runs the registered generators over the folder's files, in path order.
void RunContentGenerators(const std::string& folder, ContentDescription& content, BuildMessages& messages);
// Registers the generators this program carries.
void RegisterBundleGenerators();
