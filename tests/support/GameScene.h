#pragma once
// A built bundle in this process as the player runs it, without a graphics
// device unless the caller sets one up between the engine's two start-up
// halves (OffscreenGameScene.h): the engine started, the first scene (the
// game scene) loaded and stepped frame by frame on the virtual clock. The
// persistent data lives in a temporary home for the life of the process (the
// engine finds that folder once). One at a time; one may start after another
// has gone.

#include "Classes/UI/ShellMain.h"
#include "Runtime/Audio/AudioOutputChoice.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/EngineInternalCalls.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/common/GameClasses.h"
#include "game/demo/MessageLogger.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/SysFont/SysFontText.h"
#include "scriptlibs/compression/StringCompressor.h"
#include "scriptlibs/pool/SpawnPool.h"
#include "tests/support/TemporaryHome.h"
#include "toolkit/ToolkitClasses.h"
#include "tween/TweenLibrary.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GameScene
{
public:
    // Sets up the device the graphics half of the start-up uses; false when
    // there is none.
    using DeviceSetUp = std::function<bool()>;

    explicit GameScene(const std::string& dataFolder, const DeviceSetUp& setUpDevice = {})
    {
        m_Home = HomeFolder().Path();
        foundation::SetClockVirtual(true);
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterDemoClasses();
        Game::RegisterGameClasses();
        const std::string managed = dataFolder + "/Managed";
        const char* arguments[] = {"game"};
        if (!InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 1, arguments))
        {
            Fail("the scripting runtime did not start");
            return;
        }
        m_ScriptingStarted = true;
        RegisterEngineInternalCalls();
        if (!PlayerInitEngineNoGraphics(dataFolder, std::filesystem::path(dataFolder).parent_path().string()))
        {
            Fail("the engine did not start");
            return;
        }
        m_EngineStarted = true;
        if (setUpDevice && !setUpDevice())
        {
            Fail("no graphics device");
            return;
        }
        // Even without a device the graphics half loads the remaining
        // managers and their assets, the script classes among them.
        if (!PlayerInitEngineGraphics())
        {
            Fail("the engine's second start-up half failed");
            return;
        }
        // The first scene is the game scene.
        m_Loaded = !LoadFirstScene().empty();
        if (!m_Loaded)
        {
            Fail("the game scene did not load");
            return;
        }
        Step(1);
    }
    ~GameScene()
    {
        if (m_EngineStarted)
            PlayerCleanup(true);
        if (m_ScriptingStarted)
            CleanupScriptingRuntime();
        foundation::SetClockVirtual(false);
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Makes the next start a new player's first, as in a process of its
    // own: the home's files go, and so do the preferences of the store the
    // process keeps open. Called between starts, never with a scene running.
    static void ForgetEarlierStarts()
    {
        // The home first: the store opens its file below it.
        for (const auto& entry : std::filesystem::directory_iterator(HomeFolder().Path()))
            std::filesystem::remove_all(entry.path());
        foundation::UserDefaults& preferences = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : preferences.GetDictionaryRepresentation())
            preferences.RemoveObject(key);
    }

    // Whether the game scene came in; else what went wrong.
    bool Loaded() const { return m_Loaded; }
    const std::string& Failure() const { return m_Failure; }
    // The temporary home the persistent data path lies in.
    const std::string& Home() const { return m_Home; }

    // Frames of the player loop, a sixtieth of a second apart.
    void Step(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            foundation::AdvanceVirtualClock(1.0 / 60.0);
            PlayerLoop(true, false);
        }
    }

private:
    static const TemporaryFolder& HomeFolder()
    {
        static TemporaryFolder home;
        static const ScopedEnvironmentVariable homeVariable("HOME", home.Path().c_str());
        return home;
    }
    void Fail(const char* what) { m_Failure = what; }

    std::string m_Failure;
    bool m_ScriptingStarted = false;
    bool m_EngineStarted = false;
    bool m_Loaded = false;
    std::string m_Home;
};

// A built bundle run through bilm's shell in this process, as `bilm` runs it
// (the shell's start-up, the display link, the OpenGL ES device and the
// screenshots), headless on the virtual clock: an --input replay, PNGs of
// its marked frames, and the test's own actions after chosen display-link
// frames. The engine starts once per process, so a program runs one.
struct ShellGameRun
{
    std::string bundle; // the bundle root: Info.txt beside Data/
    std::string input;  // an --input file, or none
    std::string screenshots;
    std::string wav; // a WAV capture of the mix, or none
    long frames = 60;
    // Run after that display-link frame, once its input lines were applied.
    std::map<uint64_t, std::function<void()>> actions;

    // The shell's status; the script classes are registered as bilm's entry
    // registers them, the mix goes to the WAV file or nowhere.
    int Run()
    {
        OrvexEngine::RegisterScriptAPIClasses();
        SysFont::RegisterSysFontClasses();
        Toolkit::RegisterToolkitClasses();
        Game::RegisterDemoClasses();
        Game::RegisterGameClasses();
        Tween::RegisterTweenClasses();
        ScriptLibs::RegisterPoolClasses();
        ScriptLibs::RegisterCompressionClasses();
        AudioOutputChoice audio;
        audio.output = wav.empty() ? audiokit::kOutputNoSound : audiokit::kOutputWavWriter;
        audio.wavPath = wav;
        audio.virtualClock = true;
        SetAudioOutputChoice(audio);
        std::vector<std::string> arguments = {"bilm", "--headless", "--stepped", "--bundle", bundle,
                                              "--frames", std::to_string(frames)};
        if (!input.empty())
            arguments.insert(arguments.end(), {"--input", input});
        if (!screenshots.empty())
            arguments.insert(arguments.end(), {"--screenshots", screenshots});
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int status = ShellMain(static_cast<int>(arguments.size()), argv.data(),
                                     [this](uint64_t frame)
                                     {
                                         if (auto action = actions.find(frame); action != actions.end())
                                             action->second();
                                     });
        SetAudioOutputChoice(AudioOutputChoice());
        return status;
    }
};
