/*
 * Turns a text script of frame-stamped lines into input events and plays them back as a run
 * advances. ParseInputScript reads the text line by line through ParseLine, gathers the problems
 * and sorts the events by frame. InputScript::Load splits that result, with screenshot marks going
 * to m_Screenshots and the rest to m_Events. ApplyDue then moves m_Next forward through the sorted
 * list and hands each due event to ApplyScriptedInput, which injects it into the application,
 * sensor and pointer models. Load has to come before ApplyDue, and the sort order is what lets
 * ApplyDue stop at the first event that is not due.
 */
#include "Classes/UI/InputScript.h"

#include "Runtime/PlatformEntry/KeyEvents.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "Classes/UI/PointerInput.h"
#include "Classes/UI/ShellPlatform.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/KeyValueText.h"
#include "platform/foundation/Location.h"
#include "platform/foundation/Motion.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <sstream>

namespace
{
// The largest accepted frame has ten digits, which is why ParseFrame admits words of up to ten.
constexpr uint64_t kMaxFrame = 1000000000;

// Digits alone are accepted, so a sign, a space or a decimal point is refused before conversion.
// Ten digits give at most 9999999999, which fits in 64 bits, so strtoull cannot overflow and the
// range check sees the true value: 1000000000 passes and 1000000001 does not.
bool ParseFrame(const std::string& word, uint64_t& frame)
{
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 10)
        return false;
    frame = std::strtoull(word.c_str(), nullptr, 10);
    return frame <= kMaxFrame;
}

// Each number must be finite and within single precision: touches, sensor
// samples, locations and headings all arrive as floats.
bool ParseNumbers(std::istringstream& words, double* values, int count)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i)
    {
        std::string word;
        if (!(words >> word))
            return false;
        char* end = nullptr;
        errno = 0;
        values[i] = std::strtod(word.c_str(), &end);
        // The word is not empty, so reaching its terminator means that all of it was a number;
        // "12px" stops at "p" and fails. errno catches values outside double's range such as
        // 1e400. The comparison is negated so that NaN, which compares false with everything, is
        // refused together with infinity and 1e39.
        if (*end != '\0' || errno != 0 || !(std::fabs(values[i]) <= kLargest))
            return false;
    }
    return true;
}

// Takes what is left of the line with its inner spaces, so a key name such as "joystick button 0"
// stays in one piece. With nothing left it returns an empty string, which callers use to detect a
// missing argument.
std::string Rest(std::istringstream& words)
{
    std::string rest;
    std::getline(words, rest);
    return foundation::TrimSpaces(rest);
}

// Empty when the line was read into `input`, else what is wrong.
std::string ParseLine(const std::string& line, ScriptedInput& input)
{
    // On failure `input` may be partly filled, so the caller must discard it whenever the returned
    // text is not empty.
    std::istringstream words(line);
    std::string frame, event;
    words >> frame >> event;
    if (!ParseFrame(frame, input.frame))
        return "bad frame '" + frame + "'";
    using Kind = ScriptedInput::Kind;
    // Shared by the events that take a state word. A missing word leaves `state` empty and gets
    // the same message as a wrong one.
    auto onOff = [&](Kind on, Kind off) -> std::string
    {
        std::string state;
        words >> state;
        if (state != "on" && state != "off")
            return "expected on or off after '" + event + "'";
        input.kind = state == "on" ? on : off;
        return std::string();
    };
    if (event == "key")
    {
        std::string direction;
        words >> direction;
        input.text = Rest(words);
        if ((direction != "down" && direction != "up") || input.text.empty())
            return "expected 'key down|up NAME'";
        input.kind = direction == "down" ? Kind::KeyDown : Kind::KeyUp;
        return std::string();
    }
    if (event == "touch")
    {
        std::string action;
        words >> action;
        if (action != "down" && action != "move" && action != "up")
            return "expected 'touch down|move|up X Y'";
        input.kind = action == "down" ? Kind::TouchDown : action == "move" ? Kind::TouchMove : Kind::TouchUp;
        return ParseNumbers(words, input.values, 2) ? std::string()
                                                    : "expected two numbers after 'touch " + action + "'";
    }
    if (event == "tilt" || event == "location")
    {
        input.kind = event == "tilt" ? Kind::Tilt : Kind::Location;
        return ParseNumbers(words, input.values, 3) ? std::string()
                                                    : "expected three numbers after '" + event + "'";
    }
    if (event == "heading" || event == "rotate")
    {
        input.kind = event == "heading" ? Kind::Heading : Kind::Rotate;
        if (!ParseNumbers(words, input.values, 1))
            return "expected a number after '" + event + "'";
        // ApplyScriptedInput casts this value to int, so a fraction such as 2.5 is refused here
        // rather than silently becoming 2.
        if (event == "rotate" &&
            (input.values[0] < 1 || input.values[0] > 4 || input.values[0] != std::floor(input.values[0])))
            return "orientation must be 1 to 4";
        return std::string();
    }
    if (event == "focus")
        return onOff(Kind::FocusOn, Kind::FocusOff);
    if (event == "background")
        return onOff(Kind::BackgroundOn, Kind::BackgroundOff);
    if (event == "memory-warning" || event == "terminate")
    {
        input.kind = event == "terminate" ? Kind::Terminate : Kind::MemoryWarning;
        return std::string();
    }
    if (event == "screenshot")
    {
        input.kind = Kind::Screenshot;
        input.text = Rest(words);
        // The label is optional: a bare "screenshot" marks its frame without one.
        return input.text.empty() || ScreenshotMarks::IsValidLabel(input.text)
                   ? std::string()
                   : "bad screenshot label '" + input.text + "' (1 to 32 letters, digits, '-' or '_')";
    }
    if (event == "url")
    {
        input.kind = Kind::OpenURL;
        input.text = Rest(words);
        return input.text.empty() ? "expected a URL" : std::string();
    }
    if (event == "standin")
    {
        input.kind = Kind::StandIn;
        // Name and verb are single words and the remainder is kept whole as the arguments. When
        // either word is missing `verb` stays empty, so testing it alone covers both cases.
        words >> input.text >> input.verb;
        input.arguments = Rest(words);
        return input.verb.empty() ? "expected 'standin NAME VERB [ARGUMENTS]'" : std::string();
    }
    return "unknown event '" + event + "'";
}
} // namespace

// `problems` may be null, in which case unreadable lines are dropped without a message.
std::vector<ScriptedInput> ParseInputScript(const std::string& text, std::vector<std::string>* problems)
{
    std::vector<ScriptedInput> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        // Counted before blank and comment lines are skipped, so that the number in a message
        // matches the line in the file.
        ++number;
        const std::string trimmed = foundation::TrimSpaces(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        ScriptedInput input;
        const std::string problem = ParseLine(trimmed, input);
        if (problem.empty())
            events.push_back(std::move(input));
        else if (problems != nullptr)
            problems->push_back("line " + std::to_string(number) + ": " + problem);
    }
    // The sort must be stable: a "touch down" and a "touch up" stamped with the same frame have to
    // run in the order they were written. Lines stamped 5, 2, 5 come out as 2, 5, 5 with the two
    // 5s in file order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    return events;
}

// Returns true when every line was understood. False can still leave a usable script, because the
// readable events are kept. If the file cannot be read the function returns before clearing
// anything, so what was loaded earlier stays in place.
bool InputScript::Load(const std::string& path)
{
    std::string text;
    if (foundation::ReadWholeFile(path, text) != foundation::FileRead::Read)
    {
        std::fprintf(stderr, "input %s: cannot be read or too large; no input is replayed\n", path.c_str());
        return false;
    }
    std::vector<std::string> problems;
    m_Events.clear();
    m_Screenshots = ScreenshotMarks();
    for (ScriptedInput& input : ParseInputScript(text, &problems))
    {
        // Marks are separated here, so they do not count towards IsEmpty and ApplyDue does not
        // meet them.
        if (input.kind == ScriptedInput::Kind::Screenshot)
            m_Screenshots.Add(input.frame, input.text);
        else
            m_Events.push_back(std::move(input));
    }
    // Replay restarts from the first event of the new list; an old position could skip events or
    // lie past the end.
    m_Next = 0;
    foundation::ReportLeftOutLines("input", path, problems);
    return problems.empty();
}

// Compares with <= rather than ==, so events of frames that were not passed in are caught up on
// the next call. With events at 3, 5 and 9, ApplyDue(5) runs the first two, and a second
// ApplyDue(5) runs nothing because m_Next already points at the third.
void InputScript::ApplyDue(uint64_t frame)
{
    while (m_Next < m_Events.size() && m_Events[m_Next].frame <= frame)
        ApplyScriptedInput(m_Events[m_Next++]);
}

void ApplyScriptedInput(const ScriptedInput& input)
{
    using Kind = ScriptedInput::Kind;
    foundation::Application& application = foundation::Application::Shared();
    // Wall-clock seconds, used to stamp headings and locations. Accelerometer samples take
    // foundation::GetClockTime instead.
    const double now = std::time(nullptr);
    switch (input.kind)
    {
    case Kind::KeyDown:
    case Kind::KeyUp:
        // A key goes out twice: as a button state under its key code, and as a key event under its
        // name.
        SetJoystickButtonState(GetKeyCodeFromName(input.text.c_str()), input.kind == Kind::KeyDown);
        PushKeyEvent(input.text.c_str(), input.kind == Kind::KeyDown);
        break;
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    {
        // The window or its root controller may be absent, and then ApplyPointer receives a null
        // view.
        const std::shared_ptr<foundation::Window>& window = application.GetKeyWindow();
        const std::shared_ptr<foundation::View> view =
            window && window->GetRootViewController() ? window->GetRootViewController()->view : nullptr;
        const PointerAction action = input.kind == Kind::TouchDown   ? PointerAction::Press
                                     : input.kind == Kind::TouchMove ? PointerAction::Move
                                                                     : PointerAction::Release;
        ApplyPointer(action, view,
                     {static_cast<float>(input.values[0]), static_cast<float>(input.values[1])});
        break;
    }
    case Kind::Tilt:
        foundation::MotionManager::InjectAccelerometerSample(
            {input.values[0], input.values[1], input.values[2]}, foundation::GetClockTime());
        break;
    case Kind::Rotate:
        // Without a key window there is nothing to turn, and the event is dropped.
        if (const std::shared_ptr<foundation::Window>& window = application.GetKeyWindow())
            window->RotateToDeviceOrientation(static_cast<int>(input.values[0]),
                                              GetShellPlatformFlags().osAtLeast80);
        break;
    case Kind::Heading:
        // The script gives one number, which fills both the magnetic and the true heading.
        foundation::LocationManager::InjectHeading({input.values[0], input.values[0], 0, 0, 0, now});
        break;
    case Kind::Location:
        foundation::LocationManager::InjectLocations(
            {{now, input.values[0], input.values[1], input.values[2], 10, 10}});
        break;
    case Kind::FocusOn:
    case Kind::FocusOff:
        application.InjectFocus(input.kind == Kind::FocusOn);
        break;
    case Kind::BackgroundOn:
    case Kind::BackgroundOff:
        application.InjectBackground(input.kind == Kind::BackgroundOn);
        break;
    case Kind::MemoryWarning:
        application.InjectMemoryWarning();
        break;
    case Kind::OpenURL:
        application.InjectOpenURL(foundation::Value(input.text), foundation::Value(), foundation::Value());
        break;
    case Kind::Terminate:
        application.InjectTerminate();
        break;
    case Kind::StandIn:
        // A refusal is reported on standard error and the replay carries on.
        if (!foundation::DriveStandIn(input.text, input.verb, input.arguments))
            std::fprintf(stderr, "input: stand-in '%s' did not take '%s %s'\n", input.text.c_str(),
                         input.verb.c_str(), input.arguments.c_str());
        break;
    case Kind::Screenshot:
        // Does nothing, but keeps the switch complete for callers that pass events straight from
        // ParseInputScript, where marks are still in the list.
        break;
    }
}
