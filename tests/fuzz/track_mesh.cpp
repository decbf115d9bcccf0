// The ".mesh" track shapes over arbitrary text: each line's shape and
// decimal parameters (of any size, sign or spelling) are built or refused,
// never crashing, and a built surface only names vertices it has.
#include "FuzzSupport.h"

#include "tools/orvex-bundle/TrackMeshes.h"

#include <cstdlib>
#include <sstream>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(text, line);)
    {
        std::istringstream words(line);
        std::string shape;
        if (!(words >> shape) || !IsTrackShape(shape))
            continue;
        std::vector<double> parameters;
        if (!ReadDecimals(words, parameters))
            continue;
        TrackGeometry geometry;
        if (BuildTrackGeometry(shape, parameters, geometry) != nullptr)
            continue;
        if (geometry.positions.size() >= 65536)
            std::abort();
        for (uint16_t index : geometry.triangles)
            if (index >= geometry.positions.size())
                std::abort();
    }
    return 0;
}
