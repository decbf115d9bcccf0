#pragma once

// The stepped player with the GUI module started: script components with
// OnGUI get the frame's queued input events and one repaint, and tests push
// the events a platform layer would.

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/ScriptableObject.h"
#include "tests/support/FrameFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace GUIFrame
{
// What each OnGUI saw, "<name>:<event type>", in call order.
std::vector<std::string>& Seen();
std::vector<std::string> TakeSeen();

// A component whose OnGUI notes the event's type, then runs its hook.
class Panel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Panel, OrvexEngine::MonoBehaviour)

public:
    void OnGUI();

    std::string name;
    std::function<void(Panel&)> onGUI;
};

// The same on displays 1 and 2 only.
class SecondScreenPanel : public Panel
{
    BRISOL_CLASS(SecondScreenPanel, Panel)
};
} // namespace GUIFrame

class GUIFrameTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<GUIFrame::Panel, GUIFrame::SecondScreenPanel>();
        FrameFixture::SetUp();
        if (GetInputEventQueue() == nullptr)
            GetInputEventQueueHolder().Create();
        RunModuleCreationCallbacks();
        // The built-in skin every GUI pass starts from, empty.
        m_Skin = OrvexEngine::ScriptableObject::CreateInstance<OrvexEngine::GUISkin>();
        GetBuiltinResourceManager().SetAllowLoadingAll(true);
        GetBuiltinResourceManager().RegisterResource(
            ClassID::MonoBehaviour, "GameSkin/GameSkin.guiskin",
            ScriptingObjectGetNativePtr(m_Skin.Get())->GetInstanceID());
        GUIFrame::TakeSeen();
    }

    void TearDown() override
    {
        m_Objects.clear();
        m_Skin = nullptr;
        GetBuiltinResourceManager().SetAllowLoadingAll(false);
        FrameFixture::TearDown();
        RunModuleDestructionCallbacks();
        GetEternalGUIState() = EternalGUIState();
        GUIFrame::TakeSeen();
    }

    template <class P = GUIFrame::Panel>
    brisol::Ref<P> AddPanel(const char* name, std::function<void(GUIFrame::Panel&)> onGUI = nullptr)
    {
        auto object = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name));
        m_Objects.push_back(object);
        brisol::Ref<P> panel = object->AddComponent<P>();
        panel->name = name;
        panel->onGUI = std::move(onGUI);
        return panel;
    }

    static void Push(int32_t type, float x = 0.0f, float y = 0.0f, int32_t display = 0)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        event.displayIndex = display;
        GetInputEventQueue()->Push(event);
    }
    static void PushKey(char16_t character, int32_t modifiers)
    {
        InputEvent event;
        event.type = kGUIKeyDown;
        event.character = character;
        event.modifiers = modifiers;
        GetInputEventQueue()->Push(event);
    }

    void Step() { Frame(0.02); }

    std::vector<brisol::Ref<OrvexEngine::GameObject>> m_Objects;
    brisol::Ref<OrvexEngine::GUISkin> m_Skin;
};
