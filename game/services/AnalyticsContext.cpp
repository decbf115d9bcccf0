/*
 * Every piece passes through Item, which places the commas, so a pair is just two items and the
 * text grows in call order.
 */
#include "game/services/AnalyticsContext.h"

#include <algorithm>

namespace Game
{
namespace
{
constexpr char kCommaInValue = ';';
} // namespace

std::string AnalyticsContext::SafeValue(const std::string& value)
{
    std::string safe = value;
    std::replace(safe.begin(), safe.end(), ',', kCommaInValue);
    return safe;
}

void AnalyticsContext::Item(const std::string& item)
{
    // The test looks at the text itself: an empty first item would leave no comma behind it, so a
    // key has to come first.
    if (!m_Text.empty())
        m_Text += ',';
    m_Text += item;
}

AnalyticsContext& AnalyticsContext::Pair(const char* key, const std::string& value)
{
    Item(key);
    Item(SafeValue(value));
    return *this;
}

AnalyticsContext& AnalyticsContext::Pair(const char* key, int64_t value)
{
    return Pair(key, std::to_string(value));
}

AnalyticsContext& AnalyticsContext::Key(const char* key)
{
    Item(key);
    Item("");
    return *this;
}

AnalyticsContext& AnalyticsContext::Segment(const char* segment)
{
    Item(segment);
    return *this;
}
} // namespace Game
