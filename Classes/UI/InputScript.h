#pragma once
// A replay of input for a run: frame-stamped lines "<frame> <event> ...",
// applied after that many display-link frames. Events:
//   key down|up NAME        a key by its engine key name ("space", "a", "joystick button 0")
//   touch down|move|up X Y  the one pointer finger at X, Y points in the content view
//   tilt X Y Z              an accelerometer sample in device coordinates
//   rotate O                the device turns to interface orientation 1..4
//   heading DEGREES         a compass heading (magnetic and true)
//   location LAT LON ALT    a location fix
//   focus on|off            the window gains or loses focus
//   background on|off       the application goes to or comes from the background
//   memory-warning
//   url TEXT                the application is asked to open a URL
//   terminate               the window is closed
//   standin NAME VERB [ARGS] drives a native stand-in as a user would its
//                           system view (EngineHooks.h); ARGS run to the line's end
//   screenshot [LABEL]      --screenshots writes the image presented in that
//                           display-link frame as frame-NNNNN[-LABEL].png; once
//                           a file marks a frame, only marked frames are written
// Blank lines and lines starting with "#" are ignored.

#include "Classes/UI/ScreenshotMarks.h"

#include <cstdint>
#include <string>
#include <vector>

struct ScriptedInput
{
    enum class Kind
    {
        KeyDown,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        Tilt,
        Rotate,
        Heading,
        Location,
        FocusOn,
        FocusOff,
        BackgroundOn,
        BackgroundOff,
        MemoryWarning,
        OpenURL,
        Terminate,
        Screenshot,
        StandIn,
    };
    uint64_t frame = 0;
    Kind kind = Kind::Terminate;
    std::string text;
    double values[3] = {};
    // A stand-in's verb and arguments; its name is in `text`.
    std::string verb;
    std::string arguments;
};

// The events in frame order (lines of one frame keep their order). Each line
// that cannot be read is described in `problems` and left out.
std::vector<ScriptedInput> ParseInputScript(const std::string& text, std::vector<std::string>* problems);

class InputScript
{
public:
    // Reads the file; a missing file or unreadable lines are reported once on
    // standard error, and the lines that could be read are kept.
    bool Load(const std::string& path);
    // Applies the events stamped up to `frame` that have not run yet.
    void ApplyDue(uint64_t frame);
    bool IsEmpty() const { return m_Events.empty(); }
    // The frames the file marks for screenshots (none: every frame).
    const ScreenshotMarks& Screenshots() const { return m_Screenshots; }

private:
    std::vector<ScriptedInput> m_Events;
    ScreenshotMarks m_Screenshots;
    size_t m_Next = 0;
};

// Carries out one event against the platform's models (a screenshot mark
// is no event: it chooses frames before the run).
void ApplyScriptedInput(const ScriptedInput& input);
