/*
 * Turns what a run leaves on disk into plain structs for the exit tests to compare. Text files are
 * read line by line and split into words at white space; a WAV is loaded whole and decoded in
 * memory, and its samples can then be measured for a tone frame by frame. Nothing is thrown or
 * logged here on a file that cannot be opened: the readers return an empty result, so a caller has
 * to check for that itself.
 */
#include "tests/game/exit/ExitRunLog.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

// A missing key gives a shared empty string and adds nothing to the map, so Number and Real read
// it as 0, the same as a logged 0.
const std::string& RunLogLine::operator[](const std::string& key) const
{
    static const std::string none;
    const auto found = words.find(key);
    return found == words.end() ? none : found->second;
}

// Parsing stops at the first character that does not fit: "12.7" gives 12.
long RunLogLine::Number(const std::string& key) const
{
    return std::strtol((*this)[key].c_str(), nullptr, 10);
}

double RunLogLine::Real(const std::string& key) const
{
    return std::strtod((*this)[key].c_str(), nullptr);
}

std::vector<RunLogLine> ReadRunLog(const std::string& path)
{
    std::vector<RunLogLine> lines;
    std::ifstream file(path);
    std::string text;
    while (std::getline(file, text))
    {
        RunLogLine line;
        std::istringstream words(text);
        std::string word;
        while (words >> word)
        {
            // Only the first equals sign splits, so a value may hold more of them; a word without
            // one is dropped.
            const size_t equals = word.find('=');
            if (equals != std::string::npos)
                line.words[word.substr(0, equals)] = word.substr(equals + 1);
        }
        // Both stay in words too. A blank line still makes an entry, with frame 0 and an empty
        // event.
        line.frame = static_cast<uint64_t>(line.Number("frame"));
        line.event = line["event"];
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<Swipe> ReadSwipes(const std::string& inputPath)
{
    std::vector<Swipe> swipes;
    std::ifstream file(inputPath);
    std::string text;
    // Kept across lines, since an "up" is measured from the latest "down" before it.
    double downX = 0, downY = 0;
    while (std::getline(file, text))
    {
        std::istringstream words(text);
        uint64_t frame = 0;
        std::string kind, phase;
        double x = 0, y = 0;
        // Comments and screenshot marks drop out here, as does a line too short to hold a
        // position.
        if (!(words >> frame >> kind >> phase >> x >> y) || kind != "touch")
            continue;
        if (phase == "down")
        {
            downX = x;
            downY = y;
        }
        else if (phase == "up")
        {
            // The longer axis decides and a tie counts as sideways: (30, -80) is 'u', (-40, 40) is
            // 'l'. A tap needs exactly no movement.
            const double dx = x - downX, dy = y - downY;
            // Screen points grow downwards.
            const char way = dx == 0 && dy == 0          ? 't'
                             : std::abs(dy) > std::abs(dx) ? (dy < 0 ? 'u' : 'd')
                                                           : (dx < 0 ? 'l' : 'r');
            swipes.push_back({frame, way});
        }
    }
    return swipes;
}

// offending is written only when the result is false.
bool OnlyTouchesAndMarks(const std::string& inputPath, std::string& offending)
{
    std::ifstream file(inputPath);
    std::string text;
    while (std::getline(file, text))
    {
        std::istringstream words(text);
        std::string first, kind;
        if (!(words >> first) || first[0] == '#')
            continue;
        words >> kind;
        if (kind != "touch" && kind != "screenshot")
        {
            offending = text;
            return false;
        }
    }
    return true;
}

namespace
{
// Takes one word for "none" and two for a point, leaving the stream at the next name; x is
// therefore read as text first.
ProbePoint ReadPoint(std::istringstream& words)
{
    ProbePoint point;
    std::string first;
    words >> first;
    if (first == "none")
        return point;
    point.present = true;
    point.x = std::atoi(first.c_str());
    words >> point.y;
    return point;
}
} // namespace

std::vector<FrameProbe> ReadProbes(const std::string& path)
{
    std::vector<FrameProbe> probes;
    std::ifstream file(path);
    std::string text;
    while (std::getline(file, text))
    {
        std::istringstream words(text);
        FrameProbe probe;
        std::string fog, whiteout, name;
        words >> probe.frame >> probe.label >> fog >> whiteout;
        probe.fog = std::strtod(fog.c_str() + std::strlen("fog="), nullptr);
        probe.whiteout = whiteout == "whiteout=1";
        while (words >> name)
        {
            ProbePoint& point = name == "runner" ? probe.runner : name == "road" ? probe.road : probe.coin;
            point = ReadPoint(words);
        }
        probes.push_back(probe);
    }
    return probes;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

namespace
{
// Lowest byte first: E8 03 gives 3 * 256 + 232 = 1000. The cast keeps bytes above 127 from
// counting as negative. The caller makes sure the range lies inside bytes.
uint32_t Little(const std::string& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value * 256 + static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}
} // namespace

namespace
{
float SampleAt(const std::string& bytes, size_t at, int format, int bits)
{
    if (format == 3 && bits == 32)
    {
        const uint32_t word = Little(bytes, at, 4);
        float value = 0.0f;
        std::memcpy(&value, &word, sizeof(value));
        return value;
    }
    // The int16_t cast restores the sign: 0xC000 becomes -16384, so -0.5.
    return static_cast<float>(static_cast<int16_t>(Little(bytes, at, 2))) / 32768.0f;
}
} // namespace

// 16-bit PCM or 32-bit float, channels averaged; an empty capture for
// anything else.
Capture ReadWav(const std::string& path)
{
    Capture capture;
    const std::string bytes = ReadFileBytes(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return capture;
    int format = 0, channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const std::string id = bytes.substr(at, 4);
        const size_t size = Little(bytes, at + 4, 4);
        const size_t body = at + 8;
        // The format has to come before the samples: until it is read channels is 0 and a data
        // chunk is passed over.
        if (id == "fmt " && body + 16 <= bytes.size())
        {
            format = static_cast<int>(Little(bytes, body, 2));
            channels = static_cast<int>(Little(bytes, body + 2, 2));
            capture.rate = static_cast<int>(Little(bytes, body + 4, 4));
            bits = static_cast<int>(Little(bytes, body + 14, 2));
        }
        else if (id == "data" && channels > 0 && ((format == 1 && bits == 16) || (format == 3 && bits == 32)))
        {
            // A chunk claiming more than the file holds is read as far as the file goes, and a
            // partial last sample frame is dropped.
            const size_t end = std::min(bytes.size(), body + size);
            const size_t width = static_cast<size_t>(bits / 8);
            const size_t frame = static_cast<size_t>(channels) * width;
            for (size_t sample = body; sample + frame <= end; sample += frame)
            {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c)
                    sum += SampleAt(bytes, sample + width * static_cast<size_t>(c), format, bits);
                capture.samples.push_back(sum / static_cast<float>(channels));
            }
            return capture;
        }
        // Chunks are padded to an even length: a body of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    // The format chunk may have set the rate already; 0 tells the caller there is no capture.
    capture.rate = 0;
    return capture;
}

std::vector<double> TonePowerPerFrame(const Capture& capture, double frequency)
{
    std::vector<double> power;
    if (capture.rate <= 0)
        return power;
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / capture.rate);
    for (size_t frame = 0;; ++frame)
    {
        // Multiplying before dividing keeps rounding from adding up: at 22050 Hz the frames cover
        // 0-367, 367-735 and so on, without gap or overlap.
        const size_t from = frame * static_cast<size_t>(capture.rate) / 60;
        const size_t to = (frame + 1) * static_cast<size_t>(capture.rate) / 60;
        if (to > capture.samples.size())
            break;
        double s1 = 0.0, s2 = 0.0;
        for (size_t i = from; i < to; ++i)
        {
            const double s = capture.samples[i] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        const double n = static_cast<double>(to - from);
        // Dividing by n squared makes the power independent of the frame's length: a sine of
        // amplitude A gives about A * A / 4, so 0.02 gives 0.0001.
        power.push_back((s1 * s1 + s2 * s2 - coefficient * s1 * s2) / (n * n));
    }
    return power;
}

Picture ReadPng(const std::string& path)
{
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return picture;
    // Filled in only after a full decode, so a failed read leaves a 0 x 0 picture.
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(pixels);
    return picture;
}
