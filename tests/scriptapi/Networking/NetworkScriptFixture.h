#pragma once

// The player's frame with the scripting API, the networking library's
// classes and internal calls, and a network manager that has started
// nothing, so the scripts' networking calls have a manager to ask.

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkingClassList.h"
#include "Runtime/Networking/NetworkingInternalCallList.h"
#include "Runtime/Networking/StatePacker.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

class NetworkScriptFixture : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        RegisterNetworkingInternalCalls();
        manager = Make<NetworkManager>();
        SetManagerInTable(kNetworkManager, manager);
        log.Take();
    }

    void RegisterExtraClasses() override { RegisterNetworkingClasses(); }

    // The error messages logged since the last call.
    std::vector<std::string> TakeErrors()
    {
        std::vector<std::string> errors;
        for (LogCapture::Entry& entry : log.Take())
        {
            if (entry.type == kLogTypeError || entry.type == kLogTypeException)
                errors.push_back(std::move(entry.message));
        }
        return errors;
    }

    NetworkManager* manager = nullptr;
    LogCapture log;
};
