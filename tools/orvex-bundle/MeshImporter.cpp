#include "Importers.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Meshes/LightVolumeMeshes.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/PrimitiveMeshes.h"
#include "tools/orvex-bundle/SkinnedBarMesh.h"
#include "tools/orvex-bundle/TrackMeshes.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace
{
// A null problem means success. The geometry is built apart and applied last, so refused
// parameters leave the mesh as it was.
bool ImportTrackShape(const std::string& path, int lineNumber, const std::string& shape, std::istream& words,
                      Mesh& mesh, std::ostream& messages)
{
    std::vector<double> parameters;
    TrackGeometry geometry;
    const char* problem = ReadDecimals(words, parameters) ? BuildTrackGeometry(shape, parameters, geometry)
                                                          : "parameters are decimal numbers";
    if (problem != nullptr)
    {
        messages << path << ":" << lineNumber << ": " << shape << ": " << problem << "\n";
        return false;
    }
    ApplyTrackGeometry(geometry, mesh);
    return true;
}

// A ".mesh" file names one generated shape with its parameters, the first
// word of its first line that is not a comment: "quad", "lightmap-quad" (its
// texture coordinates again as its realtime-lightmap layout), "cube",
// "plane SEGMENTS", "sphere LONGITUDE LATITUDE" (parameters optional), the
// light volumes "icosahedron", "icosphere" and "pyramid", or "skinned-bar"
// (two bones, one blend shape), or a track shape with decimal
// parameters (TrackMeshes.h).
bool ImportMesh(const std::string& path, Object& object, std::ostream& messages)
{
    if (!object.IsDerivedFrom(ClassID::Mesh))
    {
        messages << path << ":0: a mesh description imports only into a Mesh, not a " << object.GetClassName()
                 << "\n";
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
        // The error below quotes this shortened line, without its comment.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string shape;
        if (!(words >> shape))
            continue;
        // Has to come before the whole-number loop, which would take the 2 of "2.5" and stop at
        // the point.
        if (IsTrackShape(shape))
            return ImportTrackShape(path, lineNumber, shape, words, static_cast<Mesh&>(object), messages);
        std::vector<uint32_t> parameters;
        for (uint32_t value = 0; words >> value;)
            parameters.push_back(value);
        // Tells why the loop stopped: "plane 10" runs to the end of the line, while "plane 10
        // wide" stops at a word that is no number and is refused.
        const bool clean = words.eof();
        // A plane takes no parameter or one, a sphere none or two; a sphere with one is refused.
        // Without parameters the builder's defaults apply.
        const size_t count = parameters.size();
        Mesh& mesh = static_cast<Mesh&>(object);
        if (shape == "quad" && clean && count == 0)
            BuildQuadMesh(mesh);
        else if (shape == "lightmap-quad" && clean && count == 0)
            BuildLightmapQuadMesh(mesh);
        else if (shape == "cube" && clean && count == 0)
            BuildCubeMesh(mesh);
        else if (shape == "plane" && clean && count <= 1)
            count == 1 ? BuildPlaneMesh(mesh, parameters[0]) : BuildPlaneMesh(mesh);
        else if (shape == "sphere" && clean && (count == 0 || count == 2))
            count == 2 ? BuildSphereMesh(mesh, parameters[0], parameters[1]) : BuildSphereMesh(mesh);
        else if (shape == "icosahedron" && clean && count == 0)
            BuildIcosahedronMesh(mesh);
        else if (shape == "icosphere" && clean && count == 0)
            BuildIcosphereMesh(mesh);
        else if (shape == "pyramid" && clean && count == 0)
            BuildPyramidMesh(mesh);
        else if (shape == "skinned-bar" && clean && count == 0)
            BuildSkinnedBarMesh(mesh);
        else
        {
            messages << path << ":" << lineNumber << ": not a shape: \"" << line
                     << "\" (quad, lightmap-quad, cube, plane [segments], sphere [longitude latitude], icosahedron, "
                        "icosphere, pyramid, "
                        "skinned-bar, track-...)\n";
            return false;
        }
        return true;
    }
    // Reached when the file is empty or holds only blank lines and comments.
    messages << path << ":0: names no shape\n";
    return false;
}
} // namespace

void RegisterMeshImporter()
{
    RegisterImporter(".mesh", &ImportMesh);
}
