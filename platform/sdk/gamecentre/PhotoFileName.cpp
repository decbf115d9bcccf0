#include "platform/sdk/gamecentre/PhotoFileName.h"

#include <cstdio>

namespace gamecentre
{
std::string PhotoFileName(std::string_view playerId)
{
    std::string name;
    name.reserve(playerId.size() + 4);
    for (size_t index = 0; index < playerId.size(); ++index)
    {
        const char c = playerId[index];
        // A dot is encoded at the start, after another dot and at the end
        // (before ".png"), which leaves no ".." and no hidden name while
        // keeping "G:1.2" readable.
        const bool dotToEncode =
            c == '.' && (index == 0 || playerId[index - 1] == '.' || index + 1 == playerId.size());
        if (c == '/' || c == '\0' || c == '%' || dotToEncode)
        {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            name += escaped;
        }
        else
            name.push_back(c);
    }
    // An empty id would give the hidden ".png"; a lone "%" comes from no id.
    return (name.empty() ? std::string("%") : name) + ".png";
}
} // namespace gamecentre
