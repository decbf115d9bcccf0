#pragma once

// A running object model with the scripting API's engine classes, a game
// assembly, script components and the Resources internal calls registered.

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Resources/ResourceManager.h"
#include "Runtime/Resources/ResourcesInternalCallList.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <functional>

class ResourcesScriptTest : public ScriptedSceneTest
{
protected:
    // The test's own script classes, registered before the runtime starts.
    explicit ResourcesScriptTest(std::function<void()> registerScripts = nullptr)
        : m_RegisterScripts(std::move(registerScripts))
    {
    }

    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        if (m_RegisterScripts)
            m_RegisterScripts();
        ScriptedSceneTest::SetUp();
        m_Manager->SetAssemblyNames({kEngineAssemblyName, "Bilm.dll"});
        {
            LogCapture missingClasses;
            m_Manager->AwakeFromLoad(kDidLoadFromDisk);
        }
        RegisterResourcesInternalCalls();
    }

    void RegisterScriptedSceneClasses() override
    {
        RegisterEngineClassOf<ResourceManager>();
        RegisterEngineClassOf<::MonoBehaviour>();
        RegisterEngineClassOf<MonoScript>();
        RegisterResourcesTestClasses();
    }
    virtual void RegisterResourcesTestClasses() {}

private:
    std::function<void()> m_RegisterScripts;
};
