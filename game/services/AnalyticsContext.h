#pragma once

// Builds the context text of an analytics event: key, value items joined by
// commas, which the analytics library pairs two by two. A comma inside a
// value (a device model, a player's text) would shift every later pair, so
// values have theirs replaced; keys and fixed segments are the game's own
// texts and keep theirs.

#include <cstdint>
#include <string>

namespace Game
{
class AnalyticsContext
{
public:
    AnalyticsContext& Pair(const char* key, const std::string& value);
    AnalyticsContext& Pair(const char* key, int64_t value);
    // A key whose value is left empty.
    AnalyticsContext& Key(const char* key);
    // A piece of the game's own text holding its own commas.
    AnalyticsContext& Segment(const char* segment);

    const std::string& Text() const { return m_Text; }

    static std::string SafeValue(const std::string& value);

private:
    void Item(const std::string& item);

    std::string m_Text;
};
} // namespace Game
