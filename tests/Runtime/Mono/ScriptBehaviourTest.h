#pragma once

// Script components in a running object model: the engine's script-side base
// classes (stand-ins for the engine assembly's), a MonoManager awake over
// them, the behaviour managers, the message registry, a delayed-call manager
// on a stepped clock, and a frame that runs the passes in the player loop's
// order. Tests of the bridge's behaviour features build on it.

#include "BridgeTestClasses.h"

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "platform/brisol/Enumerator.h"

#include <functional>
#include <string>
#include <vector>

namespace ScriptTest
{

using BridgeScripts::Behaviour;
using BridgeScripts::Component;
using BridgeScripts::MonoBehaviour;
using BridgeScripts::ScriptableObject;
using BridgeScripts::StateMachineBehaviour;

// Every engine message a Recorder gets, as "<class>.<message>", in order.
std::vector<std::string>& CallLog();
std::vector<std::string> TakeCalls();

// A game script that logs each message; a test hooks what the script does
// after logging (raise, destroy itself, ...).
class Recorder : public MonoBehaviour
{
    BRISOL_CLASS(Recorder, MonoBehaviour)

public:
    void Awake() { Record("Awake"); }
    void OnEnable() { Record("OnEnable"); }
    void Start() { Record("Start"); }
    void Update() { Record("Update"); }
    void FixedUpdate() { Record("FixedUpdate"); }
    void LateUpdate() { Record("LateUpdate"); }
    void OnDisable() { Record("OnDisable"); }
    void OnDestroy() { Record("OnDestroy"); }

    using Hook = std::function<void(Recorder& script, const std::string& message)>;
    static inline Hook s_Hook;

protected:
    void Record(const char* message);
};

// Recorders of their own classes, so one game object can hold several.
class RecorderA : public Recorder
{
    BRISOL_CLASS(RecorderA, Recorder)
};
class RecorderB : public Recorder
{
    BRISOL_CLASS(RecorderB, Recorder)
};

} // namespace ScriptTest

// Object tables with the engine and bridge classes, the message registry, the
// behaviour managers; a MonoManager awake over the engine stand-ins; a
// delayed-call manager whose clock the test steps.
class ScriptBehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new game object with nothing on it, active when asked.
    GameObject& MakeGameObject(const char* name, bool active = true);
    // The script asset of the class (made once per class).
    MonoScript& ScriptFor(ScriptingClassPtr klass);
    // A script component of the class on the game object, as adding one by
    // type does; null when its script destroyed it on the way.
    MonoBehaviour* AddScript(GameObject& gameObject, ScriptingClassPtr klass);
    template <class Script>
    MonoBehaviour* AddScript(GameObject& gameObject)
    {
        return AddScript(gameObject, Script::StaticClass());
    }
    // The behaviour's script instance as its script class.
    template <class Script>
    static Script* InstanceOf(const MonoBehaviour& behaviour)
    {
        return dynamic_cast<Script*>(behaviour.GetInstance());
    }

    // One frame in the player loop's order: the start-of-frame delayed calls,
    // one fixed step (FixedUpdate, fixed delayed calls), Update and the
    // delayed calls after it, LateUpdate and the delayed calls after it.
    void RunFrame();
    double Now() const;

private:
    std::vector<int32_t> m_Created;
};
