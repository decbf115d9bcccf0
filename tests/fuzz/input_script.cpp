// A shell input file from arbitrary bytes: every line is taken or reported,
// the events come out in frame order within the frame limit, and a marked
// screenshot is only ever named as a plain file inside the screenshot folder.
#include "FuzzEntry.h"

#include "Classes/UI/InputScript.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr uint64_t kLargestFrame = 1000000000;

bool IsPlainFileName(const std::string& name)
{
    if (name.rfind("frame-", 0) != 0 || name.size() < 10 || name.compare(name.size() - 4, 4, ".png") != 0)
        return false;
    for (const char c : name)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        if (!plain)
            return false;
    }
    return name.find("..") == std::string::npos;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const std::vector<ScriptedInput> events = ParseInputScript(text, &problems);
    if (events.size() + problems.size() > size)
        std::abort();
    ScreenshotMarks marks;
    uint64_t previous = 0;
    for (const ScriptedInput& input : events)
    {
        if (input.frame < previous || input.frame > kLargestFrame)
            std::abort();
        previous = input.frame;
        if (input.kind != ScriptedInput::Kind::Screenshot)
            continue;
        marks.Add(input.frame, input.text);
        for (const std::string& name : marks.FileNamesFor(input.frame))
            if (!IsPlainFileName(name))
                std::abort();
    }
    return 0;
}
