/*
 * Runs the whole program: it parses the options, sets up platform and engine, runs the application
 * until it terminates and then takes the shell apart. While it runs, two things feed it: a timer
 * that turns window events into focus, key, pointer and quit calls, and a display-link observer
 * that replays input and counts frames. The order in ShellMain matters throughout, since the
 * device profile, the callbacks and the ad manager must be ready before the controller is made.
 */
#include "Classes/UI/ShellMain.h"

#include "Classes/UI/AppControllerClasses.h"
#include "Classes/UI/BilmAppController.h"
#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/InputScript.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/MotionSensors.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/PointerInput.h"
#include "Classes/UI/ShellCallbacksInstaller.h"
#include "Classes/UI/ShellPlatform.h"
#include "OrvexVersion.h"
#include "Runtime/PlatformEntry/KeyEvents.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Location.h"
#include "platform/foundation/SearchPaths.h"
#include "platform/foundation/SystemLog.h"
#include "platform/gles/DrawableLayer.h"
#include "platform/gles/EGLLayer.h"
#include "platform/metal/Device.h"
#include "platform/metal/Recorder.h"
#include "publisher/bridges/AdnexaManager.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace
{
// Kept in the program's read-only data; its address is logged at start-up.
const int kRegisteredModulesMarker = 0;

// The stream is the caller's choice: stdout when help was asked for, stderr after a bad option.
void PrintUsage(FILE* out)
{
    std::fprintf(out, "usage: bilm [--bundle DIR] [--headless] [--frames N] [--stepped] [--screenshots DIR]\n"
                      "            [--input FILE] [--audio-capture FILE] [--help] [--version] [-engineFlag ...]\n"
                      "\n"
                      "  --bundle DIR       the application bundle (default: beside the executable)\n"
                      "  --headless         no window: render offscreen\n"
                      "  --frames N         stop after N display-link frames, as closing the window does\n"
                      "  --stepped          virtual time: one 1/60 s screen refresh per run-loop turn\n"
                      "  --screenshots DIR  write every presented frame to DIR as frame-NNNNN.png; when the\n"
                      "                     input file marks frames ('FRAME screenshot [LABEL]'), only\n"
                      "                     those, as frame-NNNNN.png or frame-NNNNN-LABEL.png\n"
                      "  --input FILE       replay frame-stamped input from FILE, on the phone it was made\n"
                      "                     for: the DeviceProfile.txt beside FILE, when there is one, is\n"
                      "                     the device profile unless ORVEX_DEVICE_PROFILE names another\n"
                      "  --audio-capture FILE  write the audio mix to FILE as WAV\n");
}

// What the tests of whole runs count on Metal, whose frames leave no trace on
// the console otherwise: the command buffers the run committed and those of
// them that presented a drawable.
void ReportMetalCommits()
{
    // Silent unless the variable exists; its value is not looked at, so even an empty one turns
    // the report on.
    if (std::getenv("ORVEX_REPORT_METAL_COMMITS") == nullptr)
        return;
    metalkit::Device* device = GetMetalDevice();
    if (device == nullptr)
        return;
    // The recorder keeps only the latest buffers: a long run reports those.
    size_t presenting = 0;
    size_t draws = 0;
    const std::vector<metalkit::RecordedCommandBuffer> buffers = device->CommandRecorder().CommittedBuffers();
    for (const metalkit::RecordedCommandBuffer& buffer : buffers)
    {
        // A buffer counts once however many drawables it presents.
        presenting += buffer.presentedDrawables.empty() ? 0 : 1;
        // Only calls that carry bound state count as draws; the other recorded calls add nothing.
        for (const metalkit::RecordedEncoder& encoder : buffer.encoders)
            for (const metalkit::RecordedCall& call : encoder.calls)
                draws += call.bound != nullptr ? 1 : 0;
    }
    std::printf("Metal command buffers committed: %zu, presenting a drawable: %zu, draws recorded: %zu\n",
                device->CommandRecorder().CommittedCount(), presenting, draws);
}

// The window's pixels are the content view's points times its content scale.
void ApplyPointerEvent(const gles::WindowEvent& event, const std::shared_ptr<foundation::View>& view)
{
    if (view == nullptr)
        return;
    // At scale 2 a click at pixel (640, 960) becomes point (320, 480). A scale of zero or less is
    // taken as 1, which also avoids dividing by zero.
    const float scale = view->contentScaleFactor > 0.0f ? view->contentScaleFactor : 1.0f;
    const foundation::Point location{static_cast<float>(event.x) / scale,
                                     static_cast<float>(event.y) / scale};
    // The last branch takes every remaining kind as a release, so callers may pass pointer events
    // only, as PumpWindowEvents does.
    const PointerAction action = event.kind == gles::WindowEvent::Kind::PointerPressed ? PointerAction::Press
                                 : event.kind == gles::WindowEvent::Kind::PointerMoved
                                     ? PointerAction::Move
                                     : PointerAction::Release;
    ApplyPointer(action, view, location);
}

void PumpWindowEvents()
{
    DisplayManager* manager = DisplayManager::Instance();
    // A Metal display has no window here: only OpenGL ES layers show in one.
    const OrvexDisplaySurfaceGLES* surface = manager != nullptr && manager->MainDisplay()->SurfaceMTL() == nullptr
                                                 ? manager->MainDisplay()->SurfaceGLES()
                                                 : nullptr;
    // A surface may exist before its layer has a window; until then there is nothing to poll and
    // the pump returns, to try again at the next timer tick.
    const gles::Surface* drawable =
        surface != nullptr && surface->layer != nullptr ? surface->layer->GetWindowSurface() : nullptr;
    if (drawable == nullptr)
        return;
    foundation::Application& application = foundation::Application::Shared();
    // A drawable was found only through a non-null manager, so the pointer case below can use
    // `manager` unchecked.
    for (const gles::WindowEvent& event : gles::PollWindowEvents(*drawable))
    {
        switch (event.kind)
        {
        case gles::WindowEvent::Kind::GainedFocus:
        case gles::WindowEvent::Kind::LostFocus:
            application.InjectFocus(event.kind == gles::WindowEvent::Kind::GainedFocus);
            break;
        case gles::WindowEvent::Kind::Closed:
            application.InjectTerminate();
            // Closing the window asks the application to terminate, the same path the frame limit
            // takes, so both end with the same teardown.
            break;
        case gles::WindowEvent::Kind::KeyPressed:
        case gles::WindowEvent::Kind::KeyReleased:
            // Each key goes out twice: as a button state under its key code, and as a key event
            // under its name.
            SetJoystickButtonState(GetKeyCodeFromName(event.key.c_str()),
                          event.kind == gles::WindowEvent::Kind::KeyPressed);
            PushKeyEvent(event.key.c_str(), event.kind == gles::WindowEvent::Kind::KeyPressed);
            break;
        case gles::WindowEvent::Kind::PointerPressed:
        case gles::WindowEvent::Kind::PointerMoved:
        case gles::WindowEvent::Kind::PointerReleased:
            ApplyPointerEvent(event, manager->MainDisplay()->GetView());
            break;
        }
    }
}

// Lists the options that take a value. A new one must be added here as well as to the chain in
// ParseShellOptions, or its value would not be picked up from the following argument.
bool NeedsValue(const char* option)
{
    for (const char* name : {"--bundle", "--frames", "--screenshots", "--input", "--audio-capture"})
    {
        if (std::strcmp(option, name) == 0)
            return true;
    }
    return false;
}
} // namespace

// Reads the shell's own options and leaves everything else to the engine. On failure it answers
// false with a message in `error`, which must not be null; options read before the bad one stay
// set.
bool ParseShellOptions(int argc, const char* const* argv, ShellOptions& options, std::string* error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // Only a leading "--" marks a shell option, so "-engineFlag" and a plain word after it are
        // both passed over.
        if (argument.rfind("--", 0) != 0)
            continue; // the engine's flags and their values
        std::string name = argument;
        std::string value;
        bool hasValue = false;
        // "--frames=600" splits at the first '=' into "--frames" and "600", so a value may itself
        // contain '='.
        if (const size_t equals = argument.find('='); equals != std::string::npos)
        {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        }
        if (NeedsValue(name.c_str()) && !hasValue)
        {
            if (i + 1 >= argc)
            {
                *error = "option '" + name + "' needs a value";
                return false;
            }
            // Advancing `i` consumes the value, so the loop does not read it again as an option.
            // It is taken as it stands, even when it begins with dashes.
            value = argv[++i];
            hasValue = true;
        }
        if (name == "--bundle")
            options.bundle = value;
        else if (name == "--screenshots")
            options.screenshots = value;
        else if (name == "--input")
            options.input = value;
        else if (name == "--audio-capture")
            options.audioCapture = value;
        else if (name == "--frames")
        {
            char* end = nullptr;
            const long frames = std::strtol(value.c_str(), &end, 10);
            // "12x" stops strtol at the 'x' and is refused. An empty value needs its own test,
            // because there `end` already points at the terminator. A number too large for long
            // comes back as the largest long, which is above the limit too.
            if (value.empty() || *end != '\0' || frames < 1 || frames > 1000000000)
            {
                *error = "--frames needs a whole number from 1 to 1000000000, not '" + value + "'";
                return false;
            }
            options.frames = frames;
        }
        else if (name == "--headless" && !hasValue)
            options.headless = true;
        else if (name == "--stepped" && !hasValue)
            options.stepped = true;
        else if (name == "--help" && !hasValue)
            options.help = true;
        else if (name == "--version" && !hasValue)
            options.version = true;
        else
        {
            *error = "unknown option '" + argument + "'";
            return false;
        }
    }
    // Switches accept no value: "--headless=1" has one, matches no branch of the chain and is
    // refused as unknown.
    return true;
}

// Returns 0 after a full run, help or version, and 2 for a bad option or a screenshot folder that
// cannot be made. `afterFrame` may be empty.
int ShellMain(int argc, char** argv, const ShellFrameHook& afterFrame)
{
    // The game's delegate class takes the setting before anything reads it,
    // as a class's load does before the process's entry.
    OverrideAppDelegate();
    foundation::SetProcessArguments(argc, argv);
    ShellOptions options;
    std::string error;
    // Options are settled before any platform or engine set-up, so help, version and errors leave
    // without starting either.
    if (!ParseShellOptions(argc, argv, options, &error))
    {
        std::fprintf(stderr, "bilm: %s\n", error.c_str());
        PrintUsage(stderr);
        return 2;
    }
    if (options.help)
    {
        PrintUsage(stdout);
        return 0;
    }
    if (options.version)
    {
        std::printf("bilm %s (Orvex %s)\n", ORVEX_VERSION_TEXT, ORVEX_VERSION_TEXT);
        return 0;
    }
    if (!options.screenshots.empty() && !foundation::CreateFolderWithParents(options.screenshots))
    {
        std::fprintf(stderr, "bilm: cannot create the screenshot folder '%s'\n", options.screenshots.c_str());
        return 2;
    }

    // Before anything reads the device: a replay's taps land where its
    // phone's screen has its buttons.
    if (!options.input.empty())
    {
        // For the input "runs/tap.txt" the profile is "DeviceProfile.txt" in the same "runs"
        // folder. Making the path absolute gives a bare file name a parent folder too; if that
        // fails, no replay profile is set.
        std::error_code failed;
        const std::filesystem::path input = std::filesystem::absolute(options.input, failed);
        if (!failed)
            foundation::SetReplayDeviceProfile((input.parent_path() / "DeviceProfile.txt").string());
    }
    InitShellPlatformFlags();
    InitPlayerCommandLine(argc, argv);
    RegisterScriptingModules();
    foundation::SystemLog("-> registered mono modules %p\n",
                          static_cast<const void*>(&kRegisteredModulesMarker));
    RegisterShellFeatures();
    // Writing to a connection the other end has closed now fails with an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    gles::SetHeadless(options.headless);
    foundation::RunLoop::Main().SetStepped(options.stepped);
    foundation::LocationManager::SetDelegate(&GetLocationServiceDelegate());
    InstallShellCallbacks();
    // Making the ad bridge's manager starts the ad library, which must hear
    // the application finish launching.
    publisher::AdnexaManager::sharedManager();

    // Declared before the controller, whose observer refers to it: locals are destroyed in reverse
    // order, so the controller goes first.
    InputScript input;
    if (!options.input.empty())
        input.Load(options.input);

    const std::unique_ptr<OrvexAppController> controller = MakeAppController();
    controller->SetDisplayLinkObserver(
        [&](uint64_t frames)
        {
            // Input due at this frame is applied before the caller's hook, so the hook sees its
            // effects. The frame limit comes last, which lets the hook run for the final frame as
            // well.
            input.ApplyDue(frames);
            if (afterFrame)
                afterFrame(frames);
            // Tested for equality, so termination is requested once; with `--frames 1` that is at
            // the first frame. Zero or less means no limit.
            if (options.frames > 0 && frames == static_cast<uint64_t>(options.frames))
                foundation::Application::Shared().InjectTerminate();
        });
    DisplayManager::SetScreenshotFolder(options.screenshots);
    // Taken after Load, because the marks come from the input file.
    DisplayManager::SetScreenshotMarks(input.Screenshots());
    // A window's focus, keys and close button arrive through its events.
    foundation::RunLoop::Main().AddTimer(0, foundation::RunLoop::kRefreshPeriod, PumpWindowEvents);
    // Returns when the application has terminated; everything after it is teardown.
    foundation::Application::Shared().Run(*controller);
    // Reported before DisplayManager is destroyed, while the Metal device can still be asked for
    // its recorder.
    ReportMetalCommits();
    // The shell's objects go while the engine and the platform are still whole.
    KeyboardDelegate::Destroy();
    DisplayManager::Destroy();
    StopMotionSensors();
    ResetShellState();
    // The application object outlives this function but the controller does not, so the
    // application must let go of it before the return destroys it.
    foundation::Application::Shared().SetDelegate(nullptr);
    return 0;
}
