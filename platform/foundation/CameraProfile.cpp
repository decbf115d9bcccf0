/*
 * Parses a text that describes cameras: "|" separates cameras, ";" separates a camera's name from
 * its formats, and a format is a size followed by frame-rate ranges. One malformed part makes the
 * whole parse return nullopt, whereas a blank text is valid and gives an empty list.
 */
#include "platform/foundation/CameraProfile.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace foundation
{
namespace
{
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(Trimmed(part));
    // getline reports no empty part after a final separator, so it is added here. "Cam;" thus
    // yields an empty format, which ParseFormat refuses, instead of passing as a plain "Cam".
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

std::optional<double> Number(const std::string& text)
{
    // Keeps out signs, exponents, hexadecimal and "inf", all of which strtod would accept.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The end test catches what the character test lets through, such as "1.2.3", where strtod
    // stops early.
    if (errno != 0 || end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

std::optional<CameraFormat> ParseFormat(const std::string& text)
{
    std::istringstream in(text);
    std::string size;
    in >> size;
    const size_t cross = size.find('x');
    if (cross == std::string::npos)
        return std::nullopt;
    const std::optional<double> width = Number(size.substr(0, cross));
    const std::optional<double> height = Number(size.substr(cross + 1));
    if (!width || !height || *width != int(*width) || *height != int(*height) || *width < 1 || *height < 1 ||
        *width > 8192 || *height > 8192)
        return std::nullopt;
    CameraFormat format{int(*width), int(*height), {}};
    std::string range;
    // Ranges are optional: a size alone gives a format with an empty range list.
    while (in >> range)
    {
        const size_t dash = range.find('-');
        if (dash == std::string::npos)
            return std::nullopt;
        const std::optional<double> low = Number(range.substr(0, dash));
        const std::optional<double> high = Number(range.substr(dash + 1));
        // Equal ends are allowed, so "30-30" is a fixed rate, but a low end of 0 is refused.
        if (!low || !high || *low <= 0 || *low > *high || *high > 1000)
            return std::nullopt;
        format.frameRateRanges.push_back({*low, *high});
    }
    return format;
}
} // namespace

std::vector<CameraDescription> DefaultCameras()
{
    // Dereferenced without a test because this literal fits the grammar; an edit that breaks it
    // would dereference an empty optional. Its "1280x720 2-30 2-60" gives one format with two
    // ranges.
    return *ParseCameras("Back Camera; 352x288 2-30; 640x480 2-30; 1280x720 2-30 2-60; 1920x1080 2-30");
}

std::optional<std::vector<CameraDescription>> ParseCameras(const std::string& value)
{
    std::vector<CameraDescription> cameras;
    if (Trimmed(value).empty())
        return cameras;
    for (const std::string& camera : Split(value, '|'))
    {
        const std::vector<std::string> fields = Split(camera, ';');
        // Splitting an empty text gives no fields at all, which is how a trailing "|" or a doubled
        // one is refused.
        if (fields.empty() || fields[0].empty())
            return std::nullopt;
        CameraDescription description{fields[0], {}};
        // Field 0 is the name, so a camera with a name alone is accepted and has no formats.
        for (size_t i = 1; i < fields.size(); ++i)
        {
            const std::optional<CameraFormat> format = ParseFormat(fields[i]);
            if (!format)
                return std::nullopt;
            description.formats.push_back(*format);
        }
        cameras.push_back(std::move(description));
    }
    return cameras;
}
} // namespace foundation
