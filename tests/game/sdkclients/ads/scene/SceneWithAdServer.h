#pragma once
// The built bundle's game scene as bilm's shell runs it with the ad library
// asking an ad server: the bundle's Info.txt naming the server, the shell's
// engine hooks and key window, and frames with the main run loop's turns
// between them, where the library's transfers answer.

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "tests/support/GameScene.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// The built bundle with the ad server host of this test's Info.txt.
class BundleWithAdServer
{
public:
    explicit BundleWithAdServer(const std::string& adServerHost)
    {
        const std::filesystem::path built(ORVEX_BUILT_BUNDLE);
        std::filesystem::create_directory_symlink(built / "Data", m_Folder / "Data");
        // The library's resources lie beside Data/.
        for (const char* resource : {"number_translations.json", "MPDAAIcon.png"})
        {
            if (std::filesystem::exists(built / resource))
                std::filesystem::create_symlink(built / resource, m_Folder / resource);
        }
        std::ifstream info(built / "Info.txt");
        std::ofstream copy(m_Folder / "Info.txt");
        for (std::string line; std::getline(info, line);)
        {
            if (line.rfind("AdnexaAdServerHost", 0) != 0)
                copy << line << "\n";
        }
        copy << "AdnexaAdServerHost = " << adServerHost << "\n";
        m_Option = "--bundle=" + m_Folder.Path();
        const char* arguments[] = {"test", m_Option.c_str()};
        foundation::SetProcessArguments(2, arguments);
    }
    ~BundleWithAdServer()
    {
        const char* arguments[] = {"test"};
        foundation::SetProcessArguments(1, arguments);
    }
    std::string DataFolder() const { return m_Folder.Path() + "/Data"; }

private:
    TemporaryFolder m_Folder;
    std::string m_Option;
};

// The shell's hooks, as bilm fills them: messages to the engine's queue, the
// modal pause to the player.
class ShellHooks
{
public:
    ShellHooks() : m_Saved(foundation::GetEngineHooks())
    {
        foundation::SetEngineHooks({&QueueNativeSendMessage, &SetPlayerPaused});
    }
    ~ShellHooks() { foundation::SetEngineHooks(m_Saved); }

private:
    foundation::EngineHooks m_Saved;
};

// The key window the shell makes, whose root view controller full-screen ads
// are shown from.
class KeyWindow
{
public:
    KeyWindow()
    {
        auto root = std::make_shared<foundation::ViewController>();
        root->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 375, 667});
        m_Window->SetRootViewController(root);
        m_Window->MakeKeyAndVisible();
        foundation::Application::Shared().SetKeyWindow(m_Window);
    }
    ~KeyWindow() { foundation::Application::Shared().SetKeyWindow(nullptr); }

private:
    std::shared_ptr<foundation::Window> m_Window =
        std::make_shared<foundation::Window>(foundation::Rect{0, 0, 375, 667});
};

// Frames of the player with the main run loop's turns between them, where
// the ad library's transfers answer.
inline void StepWithTransfers(GameScene& scene, int frames)
{
    using namespace std::chrono_literals;
    for (int frame = 0; frame < frames; ++frame)
    {
        ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
        for (int turn = 0; turn < 4; ++turn)
            foundation::RunLoop::Main().RunTurn();
        scene.Step(1);
    }
}
