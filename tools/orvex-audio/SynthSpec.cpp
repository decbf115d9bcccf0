/*
 * Parses a synthesis spec line by line into sounds. An unindented line opens a sound and an
 * indented one changes a field of the latest sound through ApplyField, so a field depends on the
 * header before it. Once the text is read, the finished sounds are checked for length, and the
 * first fault met ends the parse.
 */
#include "tools/orvex-audio/SynthSpec.h"

#include "platform/audiokit/AudioBankFormat.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{
// Strips carriage returns as well as blanks, so a spec with CRLF line ends parses the same.
std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Accepts the text only if strtod consumes all of it: "12x" stops at the x and fails. isfinite is
// needed because strtod takes "inf" and "nan" without setting errno.
bool ParseNumber(const std::string& text, double& value)
{
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && errno == 0 && std::isfinite(value);
}

// Applies one field; returns the error text or "".
std::string ApplyField(SynthSound& sound, const std::string& key, const std::string& value)
{
    if (key == "kind")
    {
        if (value != "tone" && value != "sweep" && value != "noise")
            return "kind must be tone, sweep or noise, not \"" + value + "\"";
        sound.kind = value;
        return "";
    }
    if (key == "format")
    {
        if (value != "pcm8" && value != "pcm16" && value != "float")
            return "format must be pcm8, pcm16 or float, not \"" + value + "\"";
        sound.format = value;
        return "";
    }
    // Parsed here, judged only by a field that takes a number, so an unknown
    // key is named as such whatever its value.
    double number = 0.0;
    const bool isNumber = ParseNumber(value, number);
    const std::string notNumber = "\"" + value + "\" is not a number";
    // Bounds are inclusive and tested before the cast, because converting a double outside the
    // target type's range is undefined. The test is on the value, not the spelling: "4.41e4" is
    // 44100 and passes, "1.5" fails.
    const auto whole = [&](double low, double high, auto& field) -> std::string {
        if (!isNumber)
            return notNumber;
        if (number != std::floor(number) || number < low || number > high)
            return key + " must be a whole number from " + std::to_string(long(low)) + " to " +
                   std::to_string(long(high));
        field = static_cast<std::remove_reference_t<decltype(field)>>(number);
        return "";
    };
    const auto range = [&](double low, double high, double& field) -> std::string {
        if (!isNumber)
            return notNumber;
        if (number < low || number > high)
            return key + " is out of range";
        field = number;
        return "";
    };
    if (key == "frequency")
        return range(0.0, 192000.0, sound.frequency);
    if (key == "to")
        return range(0.0, 192000.0, sound.to);
    if (key == "seed")
        return whole(0, 4294967295.0, sound.seed);
    if (key == "seconds")
        return range(0.0, 600.0, sound.seconds);
    if (key == "rate")
        return whole(1, audiokit::kBankMaxFrequency, sound.rate);
    if (key == "channels")
        return whole(1, audiokit::kBankMaxChannels, sound.channels);
    if (key == "amplitude")
        return range(0.0, 1.0, sound.amplitude);
    if (key == "attack")
        return range(0.0, 600.0, sound.attack);
    if (key == "release")
        return range(0.0, 600.0, sound.release);
    return "unknown field \"" + key + "\"";
}
} // namespace

// Sounds are appended to the caller's vector, which should start empty: a leftover sound would
// take the fields of a spec that lacks a header, and would be checked with the rest.
bool ParseSynthSpec(const std::string& file, const std::string& text, std::vector<SynthSound>& sounds,
                    std::string& error)
{
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // Reads `line` by reference, so the checks after the loop choose the reported line by
    // assigning it first.
    const auto fail = [&](const std::string& message) {
        error = file + ":" + std::to_string(line) + ": " + message;
        return false;
    };
    while (std::getline(in, raw))
    {
        ++line;
        // The comment is cut before anything else is looked at, so a "#" cannot be part of a name:
        // "sound A#1" opens a sound called A.
        const std::string content = Trim(raw.substr(0, raw.find('#')));
        if (content.empty())
            continue;
        // Indentation is judged on the raw line, as Trim has removed it from the content; raw has
        // a first character because the content is not empty.
        const bool indented = raw[0] == ' ' || raw[0] == '\t';
        if (!indented)
        {
            std::istringstream words(content);
            std::string keyword, name, extra;
            words >> keyword >> name;
            if (keyword != "sound" || name.empty() || (words >> extra))
                return fail("expected \"sound NAME\"");
            SynthSound sound;
            sound.name = name;
            sound.line = line;
            sounds.push_back(sound);
            continue;
        }
        if (sounds.empty())
            return fail("a field before the first sound");
        const size_t colon = content.find(':');
        if (colon == std::string::npos)
            return fail("expected \"key: value\"");
        // Splits at the first colon. A key given twice for a sound simply overwrites, so the last
        // value holds.
        const std::string problem = ApplyField(sounds.back(), Trim(content.substr(0, colon)), Trim(content.substr(colon + 1)));
        if (!problem.empty())
            return fail(problem);
    }
    // Waits for the whole text because seconds and rate may come in either order. With 0.00001
    // seconds at 44100 the product 0.441 rounds to 0 frames, and the error names the sound's
    // header line.
    for (const SynthSound& sound : sounds)
        if (FrameCount(sound) == 0)
        {
            line = sound.line;
            return fail("sound " + sound.name + " has no samples");
        }
    if (sounds.empty())
    {
        line = 0; // the file as a whole
        return fail("no sounds");
    }
    return true;
}
