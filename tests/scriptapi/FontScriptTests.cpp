/*
 * Checks who hears that a font's texture was rebuilt, and in what order. Static methods of
 * RebuildWatcher are attached as delegates, either to the static anyTextureRebuilt or to one
 * font's own callback, and append to the shared Heard list. Tests then call
 * InvokeTextureRebuilt_Internal directly and compare the list.
 */
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Font.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::Font;

std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

class RebuildWatcher : public brisol::Object
{
    BRISOL_CLASS(RebuildWatcher, brisol::Object)

public:
    // Records a null font separately, so a test can tell that the listener ran and what it was
    // given.
    static void OnAnyFont(Ref<Font> font) { Heard().push_back(font.IsNull() ? "any: null" : "any"); }
    static void OnThisFont() { Heard().push_back("own"); }
};
} // namespace

BRISOL_REGISTER_NAMED(RebuildWatcher, "Bilm", "Game", "RebuildWatcher")
void RebuildWatcher::Bind(brisol::ClassBuilder<RebuildWatcher>& c)
{
    c.Method<&RebuildWatcher::OnAnyFont>("OnAnyFont");
    c.Method<&RebuildWatcher::OnThisFont>("OnThisFont");
}

namespace
{
class FontScriptTest : public ::testing::Test
{
protected:
    void SetUp() override { Heard().clear(); }
    // The delegate is static and would outlive the test, so later tests would still hear through
    // it if it were not reset.
    void TearDown() override { Font::anyTextureRebuilt = nullptr; }

    static void ListenToEveryFont()
    {
        Font::anyTextureRebuilt =
            brisol::MakeStaticDelegate<Font::FontTextureRebuiltCallback, &RebuildWatcher::OnAnyFont>(
                RebuildWatcher::StaticClass());
    }
};

TEST_F(FontScriptTest, ARebuildNobodyListensToDoesNothing)
{
    Ref<Font> font = brisol::New<Font>();
    Font::InvokeTextureRebuilt_Internal(font);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(FontScriptTest, EveryFontListenersHearTheRebuildBeforeTheFontsOwnCallback)
{
    Ref<Font> font = brisol::New<Font>();
    font->textureRebuiltCallback =
        brisol::MakeStaticDelegate<Font::TextureRebuiltCallback, &RebuildWatcher::OnThisFont>(
            RebuildWatcher::StaticClass());
    ListenToEveryFont();
    Font::InvokeTextureRebuilt_Internal(font);
    EXPECT_THAT(Heard(), testing::ElementsAre("any", "own"));
}

TEST_F(FontScriptTest, ANullFontRaisesAfterTheEveryFontListenersRan)
{
    ListenToEveryFont();
    // The static delegate is called with the null font first; the exception comes only when the
    // font's own callback is needed, which is why one entry is already in the list.
    const RaisedScriptException raised = CatchRaised([] { Font::InvokeTextureRebuilt_Internal(nullptr); });
    EXPECT_EQ(raised.exceptionClass, brisol::NullReferenceException::StaticClass());
    EXPECT_THAT(Heard(), testing::ElementsAre("any: null"));
}
} // namespace
