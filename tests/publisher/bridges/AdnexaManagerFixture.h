#pragma once
// The ad bridge's manager against a loopback ad server on the virtual clock,
// with stand-in custom events, on a 320 × 480 phone whose key window has a
// root view controller. What the manager tells the scripts is recorded as
// "method(payload)", the player's pauses as "paused" and "resumed". Each
// test names its own ad units: the manager and the library's interstitial
// controllers live for the process.

#include "platform/foundation/Application.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/Screen.h"
#include "publisher/bridges/AdnexaManager.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"

#include <string>
#include <vector>

class AdnexaManagerTest : public AdCycleOnVirtualTime
{
protected:
    AdnexaManagerTest()
    {
        // The manager started the library with its real creatives: the
        // stand-ins take their names back.
        events.Register();
        // What earlier tests started answers before this test listens.
        Settle();
        m_SavedHooks = foundation::GetEngineHooks();
        m_SavedProfile = foundation::GetDeviceProfile();
        Events().clear();
        foundation::EngineHooks hooks;
        hooks.sendMessage = [](const char* gameObject, const char* method, const char* message)
        {
            if (std::string(gameObject) == publisher::kAdMessageReceiver)
                Events().push_back(std::string(method) + "(" + message + ")");
        };
        hooks.setPaused = [](bool paused) { Events().push_back(paused ? "paused" : "resumed"); };
        foundation::SetEngineHooks(hooks);

        foundation::DeviceProfile phone = m_SavedProfile;
        phone.screenWidth = 320;
        phone.screenHeight = 480;
        foundation::SetDeviceProfile(phone);
        foundation::ResetScreens();

        m_Window = std::make_shared<foundation::Window>(foundation::Rect{0, 0, 320, 480});
        root->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 480});
        m_Window->AddSubview(root->view);
        m_Window->SetRootViewController(root);
        m_Window->MakeKeyAndVisible();
        foundation::Application::Shared().SetKeyWindow(m_Window);
    }
    ~AdnexaManagerTest() override
    {
        for (const std::string& unit : m_Units)
            manager.destroyBanner(unit);
        Settle();
        while (foundation::GetOpenModalCount() > 0)
            foundation::EndModalPause();
        foundation::Application::Shared().SetKeyWindow(nullptr);
        foundation::SetDeviceProfile(m_SavedProfile);
        foundation::ResetScreens();
        foundation::SetEngineHooks(m_SavedHooks);
    }

    // An ad unit no other test uses; its banner goes when the test ends.
    std::string FreshUnit(const std::string& kind)
    {
        static int count = 0;
        m_Units.push_back(kind + "-" + std::to_string(++count));
        return m_Units.back();
    }

    static std::vector<std::string>& Events()
    {
        static std::vector<std::string> events;
        return events;
    }
    static std::vector<std::string> TakeEvents()
    {
        std::vector<std::string> taken;
        taken.swap(Events());
        return taken;
    }

    publisher::AdnexaManager& manager = publisher::AdnexaManager::sharedManager();
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();

private:
    foundation::EngineHooks m_SavedHooks;
    foundation::DeviceProfile m_SavedProfile;
    std::shared_ptr<foundation::Window> m_Window;
    std::vector<std::string> m_Units;
};
