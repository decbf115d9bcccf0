#pragma once

// The game's components on the stepped player with the immediate-mode GUI
// module started over a screen of a chosen size: components with OnGUI get
// the frame's queued input events and one repaint, and tests push the
// pointer events and keys a platform layer would. The configuration starts
// empty, so the console's switch is off until a test turns it on.

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/LightingInternalCallList.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "game/common/DebugConsoleNames.h"
#include "game/data/GameConfig.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/RectOffset.h"
#include "scriptapi/ScriptableObject.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <cstdint>
#include <string>

// The shell's on-screen keyboard as a test drives it: what a field opens it
// with, what the user has typed and whether they pressed done.
struct ConsoleKeyboard
{
    static inline std::string text;
    static inline bool done = false;

    static void Install()
    {
        text.clear();
        done = false;
        ShellCallbacks callbacks;
        callbacks.setKeyboardParams = [](int, int, bool, bool, int, const char* opened, const char*) {
            text = opened;
            done = false;
        };
        callbacks.showKeyboard = [] {};
        callbacks.hideKeyboardShell = [] {};
        callbacks.setKeyboardTextShell = [](const char* changed) { text = changed; };
        callbacks.getKeyboardTextShell = [] { return text.c_str(); };
        callbacks.isKeyboardDoneShell = [] { return done; };
        SetShellCallbacks(callbacks);
    }
    static void Remove()
    {
        SetShellCallbacks(ShellCallbacks());
        GetPlayerState().keyboardRequested = false;
    }
};

class ConsoleFrameTest : public GameFrameTest
{
protected:
    // A wide screen: 8 % of its width is more than the open button's least.
    static constexpr int32_t kWideWidth = 1024;
    static constexpr int32_t kWideHeight = 768;
    static constexpr int32_t kButtonPadding = 20;
    // The open console: its text area (150 high), then the row of close
    // (100 wide), clear (100 wide) and run (as wide as its padding).
    static constexpr float kTextAreaY = 75.0f;
    static constexpr float kRowY = 175.0f;
    static constexpr float kCloseX = 50.0f;
    static constexpr float kClearX = 150.0f;
    static constexpr float kRunX = 200.0f + kButtonPadding;

    void SetUp() override
    {
        RegisterLightingClasses();
        GameFrameTest::SetUp();
        RegisterLightingInternalCalls();
        if (GetInputEventQueue() == nullptr)
            GetInputEventQueueHolder().Create();
        RunModuleCreationCallbacks();
        ConsoleKeyboard::Install();
        CreateScreenManager();
        SetScreen(kWideWidth, kWideHeight);
        // The built-in skin every GUI pass starts from, without a font: its
        // buttons' padding gives a button without a least width room to be
        // pressed (kButtonPadding on each side).
        m_Skin = OrvexEngine::ScriptableObject::CreateInstance<OrvexEngine::GUISkin>();
        const auto button = brisol::New<OrvexEngine::GUIStyle>();
        button->set_padding(brisol::New<OrvexEngine::RectOffset>(kButtonPadding, kButtonPadding, 0, 0));
        m_Skin->set_button(button);
        GetBuiltinResourceManager().SetAllowLoadingAll(true);
        GetBuiltinResourceManager().RegisterResource(ClassID::MonoBehaviour, "GameSkin/GameSkin.guiskin",
                                                     ScriptingObjectGetNativePtr(m_Skin.Get())->GetInstanceID());
    }

    void TearDown() override
    {
        m_Skin = nullptr;
        GetBuiltinResourceManager().SetAllowLoadingAll(false);
        ReleaseScreenManager();
        ConsoleKeyboard::Remove();
        GameFrameTest::TearDown();
        RunModuleDestructionCallbacks();
        GetEternalGUIState() = EternalGUIState();
    }

    static void SetScreen(int32_t width, int32_t height)
    {
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(width, height, 1);
    }

    static void SetSwitch(bool on)
    {
        Game::GameConfig::SetBool(Game::DebugConsoleNames::kSwitchKey, on, 5);
    }

    static void Push(int32_t type, float x, float y)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        GetInputEventQueue()->Push(event);
    }

    // A press and a release at one point, each in a frame of its own.
    void Click(float x, float y)
    {
        Push(kGUIMouseDown, x, y);
        Step();
        Push(kGUIMouseUp, x, y);
        Step();
    }

    // A press at one point: whether a control took it. The release lies off
    // the screen, so nothing is clicked.
    bool PressTaken(float x, float y)
    {
        Push(kGUIMouseDown, x, y);
        Step();
        const bool taken = GetEternalGUIState().hotControl != 0;
        GetEternalGUIState().hotControl = 0;
        Push(kGUIMouseUp, -100.0f, -100.0f);
        Step();
        return taken;
    }

    // What the user types on the keyboard a tapped field opened, then done.
    void Type(const std::string& text)
    {
        ConsoleKeyboard::text += text;
        Step();
        ConsoleKeyboard::done = true;
        Step();
    }

    void Step() { Frame(0.02); }

    brisol::Ref<OrvexEngine::GUISkin> m_Skin;
};
