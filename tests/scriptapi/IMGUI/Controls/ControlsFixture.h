#pragma once

// GUI calls run pass by pass over the stand-in native GUI: each pass sets the
// current event and restarts the control ids, as the module does for every
// event it hands to a component's GUI code. The wall clock is a number the
// test moves.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/New.h"
#include "scriptapi/Font.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUISettings.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GUIStyle.h"
#include "tests/scriptapi/IMGUI/Controls/FakeGUINatives.h"

#include <gtest/gtest.h>

#include <string>

class ControlsTest : public ::testing::Test
{
protected:
    static constexpr int32_t kKeyPathPlatform = 0;
    static constexpr int32_t kTouchPlatform = 8;

    static void SetUpTestSuite() { FakeGUI::Install(); }

    void SetUp() override
    {
        FakeGUI::Get().platform = kKeyPathPlatform;
        brisol::ResetClassStatics();
        s_Now = kClockStart;
        brisol::SetWallClockSource(&Now);
        FakeGUI::Reset();
        OrvexEngine::GUI::s_Skin = MakeSkin();
    }

    void TearDown() override
    {
        brisol::SetWallClockSource(nullptr);
        brisol::ResetClassStatics();
    }

    static void UsePlatform(int32_t platform)
    {
        FakeGUI::Get().platform = platform;
        brisol::ResetClassStatics();
        FakeGUI::Reset();
        OrvexEngine::GUI::s_Skin = MakeSkin();
    }

    // Milliseconds after the clock's start; set, never summed, so no error adds up.
    static void ClockAt(double milliseconds) { s_Now = kClockStart + milliseconds / 1000.0; }

    static brisol::Ref<OrvexEngine::GUIStyle> MakeStyle(const char* name, int32_t padding = 0)
    {
        brisol::Ref<OrvexEngine::GUIStyle> style = brisol::New<OrvexEngine::GUIStyle>();
        style->set_name(brisol::NewStringFromUTF8(name));
        brisol::Ref<OrvexEngine::RectOffset> offset = style->get_padding();
        offset->set_left(padding);
        offset->set_right(padding);
        offset->set_top(padding);
        offset->set_bottom(padding);
        return style;
    }

    static brisol::Ref<OrvexEngine::GUIContent> Content(const char16_t* text)
    {
        brisol::Ref<OrvexEngine::GUIContent> content = brisol::New<OrvexEngine::GUIContent>();
        content->set_text(brisol::NewString(std::u16string(text)));
        return content;
    }

    static std::u16string TextOf(const brisol::Ref<OrvexEngine::GUIContent>& content)
    {
        brisol::Ref<brisol::String> text = content->get_text();
        return std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
    }

    // The next pass handles this event.
    static InputEvent& Pass(int32_t type, float x = 0.0f, float y = 0.0f)
    {
        FakeGUI::BeginPass();
        InputEvent& record = FakeGUI::CurrentRecord();
        record = InputEvent();
        record.type = type;
        record.mousePosition = Vector2f(x, y);
        return record;
    }

    static InputEvent& KeyPass(char16_t character, int32_t keyCode = 0, int32_t modifiers = 0)
    {
        InputEvent& record = Pass(4);
        record.character = character;
        record.keycode = keyCode;
        record.modifiers = modifiers;
        return record;
    }

    static int32_t CurrentType() { return FakeGUI::CurrentRecord().type; }

    // A skin the engine holds, with a font and both click selections on.
    static brisol::Ref<OrvexEngine::GUISkin> MakeSkin()
    {
        brisol::Ref<OrvexEngine::GUISkin> skin = brisol::New<OrvexEngine::GUISkin>();
        brisol::Ref<OrvexEngine::Font> font = brisol::New<OrvexEngine::Font>();
        // Objects the engine holds: the truth test of engine objects passes.
        font->m_NativeObjectPtr = reinterpret_cast<::Object*>(&s_EngineStandIn);
        skin->m_NativeObjectPtr = reinterpret_cast<::Object*>(&s_EngineStandIn);
        skin->font = font;
        skin->settings->doubleClickSelectsWord = true;
        skin->settings->tripleClickSelectsLine = true;
        return skin;
    }

private:
    static double Now() { return s_Now; }

    static constexpr double kClockStart = 1000000.0;
    static inline double s_Now = 0.0;
    static inline int s_EngineStandIn = 0;
};
