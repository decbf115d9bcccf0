/*
 * Runs network managers frame by frame over loopback, together with the outside servers they talk
 * to, and records what the networking tells scripts. A recorder component on a listening object
 * turns each message into a line of one process-wide log, which tests search with Notified or
 * empty with TakeNotifications. The managers' own log output is kept apart: it is gathered into a
 * list that grows until a test clears it. Waits alternate frames and pumps until a condition holds
 * or time runs out.
 */
#pragma once

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkingClassList.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetkitPeers.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

// What the networking tells scripts, as "<message> <argument>" (the name
// alone for messages without one).
inline std::vector<std::string>& NetworkNotificationLog()
{
    // The message handler is a static function without access to the fixture, so the log lives
    // here. As a static inside an inline function it is one vector for the whole program.
    static std::vector<std::string> log;
    return log;
}

class NetworkNotificationRecorder : public Component
{
    ORVEX_DECLARE_CLASS(NetworkNotificationRecorder, Component, 260, false)
public:
    NetworkNotificationRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        // Each handler is registered with the parameter type of its own message, and Record
        // depends on that when it reads the argument.
        for (const MessageIdentifier* message :
             {&kOnServerInitialized, &kOnPlayerConnected, &kOnConnectedToServer, &kOnPlayerDisconnected,
              &kOnDisconnectedFromServer, &kOnFailedToConnect, &kOnFailedToConnectToMasterServer,
              &kOnDisconnectedFromMasterServer, &kOnMasterServerEvent})
            RegisterMessageHandler(kClassID, *message, &Record, message->parameterType);
    }

private:
    static void Record(Object*, int messageID, MessageData& data)
    {
        std::string entry = GetMessageHandler().GetMessageName(messageID);
        // kOnConnectedToServer is logged by name alone. The others get their integer appended, as
        // in "OnServerInitialized -2".
        if (messageID != kOnConnectedToServer.messageID)
            entry += " " + std::to_string(data.GetInt());
        NetworkNotificationLog().push_back(entry);
    }
};

// Network managers over the machine's loopback with one listening game
// object, and the outside servers they talk to.
class NetworkNotificationFixture : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        // Both kinds of class must be registered before SetUp and the tests produce objects of
        // them.
        RegisterNetworkingClasses();
        RegisterEngineClassOf<NetworkNotificationRecorder>();
    }

    void SetUp() override
    {
        HierarchyTest::SetUp();
        GameObject& listener = MakeObject("Listener", Listener::kNone);
        listener.AddComponentInternal(&Produce<NetworkNotificationRecorder>());
        // Cleared last, so a test starts with an empty log even if an earlier test or the setup
        // itself left entries.
        NetworkNotificationLog().clear();
    }

    void TearDown() override
    {
        NetworkNotificationLog().clear();
        // The table is emptied before the base class tears down the objects, so no slot keeps
        // pointing at a destroyed manager.
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        HierarchyTest::TearDown();
    }

    NetworkManager* MakeManager(int32_t debugLevel = 2)
    {
        NetworkManager& manager = Produce<NetworkManager>();
        manager.SetDebugLevel(debugLevel);
        // The clock reads the member on each call, so a test moves time by assigning systemTime.
        // It captures the fixture, which must outlive any use of the clock.
        manager.SetSystemClock([this] { return systemTime; });
        return &manager;
    }

    static std::vector<std::string> TakeNotifications()
    {
        std::vector<std::string> taken;
        // The swap hands over the entries and leaves the log empty, so a later wait for a
        // non-empty log sees only new notifications.
        taken.swap(NetworkNotificationLog());
        return taken;
    }

    // Runs frames of the managers and pumps the outside servers until the
    // condition holds; false after ten seconds of real time (a generous
    // bound: loopback answers in milliseconds).
    static bool UpdateUntil(std::initializer_list<GameManager*> managers,
                            std::initializer_list<netkitpeers::OutsideServer*> servers,
                            const std::function<bool()>& done)
    {
        // The deadline uses the steady clock, so changing systemTime neither shortens nor extends
        // a wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;)
        {
            for (GameManager* manager : managers)
                manager->NetworkUpdate();
            for (netkitpeers::OutsideServer* server : servers)
                server->Pump();
            // Tested after every manager and server has had its turn and before the deadline, so
            // the condition is checked at least once.
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
    }

    // Collects log messages while waiting, so a condition can look for one.
    bool UpdateUntilLogged(std::initializer_list<GameManager*> managers,
                           std::initializer_list<netkitpeers::OutsideServer*> servers,
                           const std::string& text)
    {
        // Lines drained while waiting are kept, so those that came before the awaited one can
        // still be checked. A line already in the list ends the wait after one round; clear the
        // list first to wait for a new one.
        return UpdateUntil(managers, servers,
                           [&]
                           {
                               for (std::string& m : log.TakeMessages())
                                   logged.push_back(std::move(m));
                               return Logged(text);
                           });
    }

    bool Logged(const std::string& text) const
    {
        // Compares whole lines, including any trailing newline. LoggedPrefix suits lines that end
        // in something variable, such as a port.
        return std::find(logged.begin(), logged.end(), text) != logged.end();
    }
    bool LoggedPrefix(const std::string& prefix) const
    {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& m) { return m.rfind(prefix, 0) == 0; });
    }
    // Needed before Logged or LoggedPrefix when the last wait was a plain UpdateUntil, which
    // leaves the captured lines where they are.
    void CollectLog()
    {
        for (std::string& m : log.TakeMessages())
            logged.push_back(std::move(m));
    }

    static bool Notified(const std::string& entry)
    {
        const auto& all = NetworkNotificationLog();
        return std::find(all.begin(), all.end(), entry) != all.end();
    }

    // The system clock the managers read (seconds).
    double systemTime = 1000.0;
    LogCapture log;
    std::vector<std::string> logged;
};
