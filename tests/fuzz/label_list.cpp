// The label checker's list of labels from arbitrary bytes: every line is
// taken or reported, and a row taken holds a rectangle, sizes and a colour
// within their ranges and a key or text that is not empty.
#include "FuzzEntry.h"

#include "tools/orvex-labels/LabelList.h"

#include <cstdlib>
#include <sstream>

namespace
{
bool InRange(double value, double low, double high)
{
    return value >= low && value <= high;
}

bool IsChannel(int32_t value)
{
    return value >= 0 && value <= 255;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<labels::LabelRow> rows;
    std::ostringstream messages;
    const bool ok = labels::ReadLabelList("fuzz.labels", text, rows, messages);
    if (ok != messages.str().empty())
        std::abort();
    for (const labels::LabelRow& row : rows)
    {
        if (row.line < 1 || row.mark.empty() || row.key.empty() || row.x < 0 || row.y < 0 || row.width < 1 ||
            row.height < 1 || row.x > 8192 || row.y > 8192 || row.width > 8192 || row.height > 8192 ||
            !InRange(row.size, 1.0, 8192.0) || !(row.wrap == 0.0 || InRange(row.wrap, 1.0, 8192.0)) ||
            !IsChannel(row.colour.r) || !IsChannel(row.colour.g) || !IsChannel(row.colour.b))
            std::abort();
        if (!row.literal && row.key.find_first_of(" \t") != std::string::npos)
            std::abort();
    }
    labels::ListLanguages(rows);
    return 0;
}
