#include "game/common/PieceIdNames.h"

#include <charconv>

namespace Game
{
std::optional<int32_t> PieceIdByName(std::string_view name)
{
    // from_chars alone would take a leading minus and stop at the first
    // stray character; an id name is digits and nothing else.
    if (name.empty())
        return std::nullopt;
    for (const char c : name)
        if (c < '0' || c > '9')
            return std::nullopt;
    int32_t id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (error != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    return id;
}
} // namespace Game
