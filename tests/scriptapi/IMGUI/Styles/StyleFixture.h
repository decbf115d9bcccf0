#pragma once

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/IMGUIInternalCallList.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextClassList.h"
#include "Runtime/Textures/TextureClasses.h"
#include "scriptapi/Event.h"
#include "scriptapi/Font.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/ScriptCast.h"
#include "tests/support/FrameFixture.h"

// The running player with the GUI's internal calls, and bitmap fonts of a
// chosen line spacing and size.
class StyleTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        RegisterTextClasses();
        RegisterTextureClasses();
        FrameFixture::SetUp();
        RegisterIMGUIInternalCalls();
        OrvexEngine::Event::Internal_MakeMasterEventCurrent(0);
    }

    void TearDown() override
    {
        // Skins made current leave the default font behind for the next test.
        SetGUIStyleDefaultFont(0);
        FrameFixture::TearDown();
    }

    brisol::Ref<OrvexEngine::Font> MakeFont(float lineSpacing, int32_t fontSize)
    {
        auto* font = Make<Font>();
        font->Reset();
        font->SetLineSpacing(lineSpacing);
        font->SetFontSize(fontSize);
        return OrvexEngine::CastTo<OrvexEngine::Font>(ScriptingWrapperFor(font));
    }

    static ::GUIStyle& NativeOf(const brisol::Ref<OrvexEngine::GUIStyle>& style)
    {
        return *static_cast<::GUIStyle*>(style->m_NativeHandle);
    }
};
