#pragma once

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkingClassList.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectTablesFixture.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

// Network managers of one process talking over the machine's loopback: each
// update is one frame of one of them.
class NetworkManagerFixture : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterNetworkingClasses(); }

    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        RegisterMessageIdentifiers();
    }

    NetworkManager* MakeManager(int32_t debugLevel = 2)
    {
        NetworkManager* manager = Make<NetworkManager>();
        manager->SetDebugLevel(debugLevel);
        return manager;
    }

    // Runs frames of every manager until the condition holds; false after ten
    // seconds of real time (a generous bound: loopback answers in
    // milliseconds).
    static bool UpdateUntil(std::initializer_list<NetworkManager*> managers,
                            const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;)
        {
            for (NetworkManager* manager : managers)
                manager->NetworkUpdate();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
    }

    static bool Holds(const std::vector<std::string>& messages, const std::string& text)
    {
        return std::find(messages.begin(), messages.end(), text) != messages.end();
    }

    static bool HoldsPrefix(const std::vector<std::string>& messages, const std::string& prefix)
    {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.rfind(prefix, 0) == 0; });
    }

    LogCapture log;
};
