/*
 * Builds screenshot file names from a sorted set of frame and label pairs, which Add fills and
 * FileNamesFor searches.
 */
#include "Classes/UI/ScreenshotMarks.h"

#include <cstdio>

namespace
{
constexpr size_t kMaxLabelLength = 32;

std::string FileName(uint64_t frame, const std::string& label)
{
    char number[24];
    // Five digits is a minimum width: frame 42 labelled "menu" gives "frame-00042-menu.png", and
    // frame 123456 keeps all six digits.
    std::snprintf(number, sizeof(number), "frame-%05llu", static_cast<unsigned long long>(frame));
    return std::string(number) + (label.empty() ? "" : "-" + label) + ".png";
}
} // namespace

bool ScreenshotMarks::IsValidLabel(const std::string& label)
{
    if (label.empty() || label.size() > kMaxLabelLength)
        return false;
    for (const char c : label)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (!plain)
            return false;
    }
    return true;
}

bool ScreenshotMarks::Add(uint64_t frame, const std::string& label)
{
    if (!label.empty() && !IsValidLabel(label))
        return false;
    // The set keeps a repeated pair once, and Add still answers true.
    m_Marks.emplace(frame, label);
    return true;
}

std::vector<std::string> ScreenshotMarks::FileNamesFor(uint64_t frame) const
{
    if (m_Marks.empty())
        return {FileName(frame, std::string())};
    std::vector<std::string> names;
    // An empty label sorts before any other, so the search starts at the frame's first mark and
    // the loop stops at the next frame.
    for (auto mark = m_Marks.lower_bound({frame, std::string()}); mark != m_Marks.end() && mark->first == frame;
         ++mark)
        names.push_back(FileName(frame, mark->second));
    return names;
}
