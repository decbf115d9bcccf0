#pragma once

// A stepped player with the tween library registered, a receiver component
// that records the tween callbacks it is sent, and helpers to build objects
// and tables.

#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/GUI/GUIClassList.h"
#include "Runtime/GUI/GUIInternalCallList.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/LightingInternalCallList.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Time.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/LogCapture.h"
#include "tween/TweenLibrary.h"

#include <string>
#include <vector>

namespace TweenTests
{
using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using Tween::TweenLibrary;

// Receives callbacks by message name; logs "<callback>@<frame>" and keeps
// the last argument.
class CallbackReceiver : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CallbackReceiver, OrvexEngine::MonoBehaviour)

public:
    // Sent without an argument (a table without the params key).
    void Started() { Note("start", nullptr); }
    void Updated() { Note("update", nullptr); }
    void Completed() { Note("complete", nullptr); }
    // Sent with the params value.
    void UpdatedWith(Ref<brisol::Object> argument) { Note("update", argument); }
    void CompletedWith(Ref<brisol::Object> argument) { Note("complete", argument); }

    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    static inline brisol::ClassStatic<Ref<brisol::Object>> s_LastArgument;

private:
    void Note(const char* what, Ref<brisol::Object> argument)
    {
        Calls().push_back(std::string(what) + "@" + std::to_string(OrvexEngine::Time::get_frameCount()));
        s_LastArgument = std::move(argument);
    }
};

class TweenFixture : public FrameFixture
{
protected:
    static constexpr double kFrame = 0.05;

    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Tween::RegisterTweenClasses();
        brisol::RegisterClasses<CallbackReceiver>();
        // The engine classes colour tweens and the fade object drive.
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
        RegisterLightingClasses();
        RegisterGUIClasses();
        FrameFixture::SetUp();
        RegisterCameraInternalCalls();
        RegisterLightingInternalCalls();
        RegisterTextureInternalCalls();
        RegisterGUIInternalCalls();
        CallbackReceiver::Calls().clear();
        Frame(kFrame);
    }

    void TearDown() override
    {
        CallbackReceiver::Calls().clear();
        // Every test starts with no tweens listed and no fade object.
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    Ref<OrvexEngine::GameObject> NewObject(const char* name = "Tweened")
    {
        return brisol::New<GameObject>(brisol::NewStringFromUTF8(name));
    }

    static Ref<brisol::String> Text(const char* text) { return brisol::NewStringFromUTF8(text); }

    // Frames until `seconds` of game time have passed.
    void Run(double seconds)
    {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame)
            Frame(kFrame);
    }

    static Vector3 Position(const Ref<OrvexEngine::GameObject>& object) { return object->get_transform()->get_position(); }

    static std::vector<Ref<TweenLibrary>> TweensOn(const Ref<OrvexEngine::GameObject>& object)
    {
        std::vector<Ref<TweenLibrary>> found;
        Ref<brisol::Array> components = object->GetComponents<TweenLibrary>();
        for (size_t index = 0; index < components->GetLength(); ++index)
            found.push_back(brisol::RefCast<TweenLibrary>(components->GetObject(index)));
        return found;
    }
};

} // namespace TweenTests
