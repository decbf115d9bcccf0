/*
 * Opens popup lists on a simulated screen and checks where they appear, when they refuse to open,
 * and how items are chosen and reported. The fixture builds an atlas and a font in code, and Popup
 * makes a started popup from them. The tests then call the popup's handlers directly, or send a
 * press to an item's listener, instead of moving a pointer. Choices arrive in g_Reported through a
 * closure, and the sound fixture adds a recorder for what is played.
 */
#include "tests/support/LogCapture.h"
#include "tests/toolkit/EventFrameFixture.h"
#include "tests/toolkit/SoundRecorder.h"

#include "Runtime/Audio/AudioClassList.h"

#include "platform/brisol/Closure.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Texture2D.h"
#include "toolkit/BitmapFontData.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIButtonSound.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UIEventListener.h"
#include "toolkit/UIPopupList.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Rect;
using OrvexEngine::Vector3;
using Toolkit::UIPopupList;

constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeyUp = 273;
constexpr int32_t kKeyDown = 274;

// Filled by the selection handler, whose lambda captures nothing and so needs a global to write
// to. SetUp empties it, which keeps one test's choices out of the next.
std::vector<std::string> g_Reported;

Ref<brisol::String> S(const char* utf8)
{
    return brisol::NewStringFromUTF8(utf8);
}

// Popups on a 640 x 1136 screen whose centre is the world origin: an atlas
// with a background and a highlight sprite, a font of size 10.
class PopupOnTheScreen : public EventFrameFixture
{
protected:
    void SetUp() override
    {
        EventFrameFixture::SetUp();
        MakeUICamera();
        material->set_mainTexture(brisol::New<OrvexEngine::Texture2D>(128, 128));
        atlas = brisol::New<GameObject>(S("atlas"))->AddComponent<Toolkit::UIAtlas>();
        atlas->set_spriteMaterial(material);
        for (const char* name : {"frame", "glow"})
        {
            Ref<Toolkit::UIAtlasSprite> entry = brisol::New<Toolkit::UIAtlasSprite>();
            entry->name = S(name);
            entry->outer = Rect(0.0f, 0.0f, 16.0f, 16.0f);
            // The inner rectangle starts at 4 and ends at 12 of 16, so the sprite has a border of
            // 4 pixels on each side.
            entry->inner = Rect(4.0f, 4.0f, 8.0f, 8.0f);
            atlas->sprites->Add(entry);
        }
        font = brisol::New<GameObject>(S("font"))->AddComponent<Toolkit::UIBitmapFont>();
        font->set_material(material);
        Toolkit::BitmapFontData& data = *font->fontData;
        data.size = 10;
        data.texWidth = 128;
        data.texHeight = 128;
        // Covers the printable ASCII codes 32 to 126, so item names in these tests should stay
        // within them. Every glyph advances by 10 at font size 10.
        for (int32_t code = 32; code < 127; ++code)
        {
            Ref<Toolkit::BitmapGlyph> glyph = data.GetGlyph(code, true);
            glyph->width = 8;
            glyph->height = 10;
            glyph->advance = 10;
            glyph->channel = Toolkit::kGlyphChannelAll;
        }
        g_Reported.clear();
        Settle();
    }
    void TearDown() override
    {
        // The fixture's own references go first, while the environment that the base class tears
        // down still exists.
        atlas = nullptr;
        font = nullptr;
        EventFrameFixture::TearDown();
    }

    // A 100-pixel popup at height y with the given items, past its start.
    Ref<UIPopupList> Popup(float y, std::vector<const char*> names)
    {
        Ref<GameObject> owner = AddTarget("popup", 0.0f, y, 100.0f);
        Ref<Toolkit::UISprite> face = owner->AddComponent<Toolkit::UISprite>();
        face->set_atlas(atlas);
        face->set_spriteName(S("frame"));
        // The face is 40 pixels high and centred on y, so the popup's edges lie at y - 20 and y +
        // 20; the placement test relies on this.
        face->get_transform()->set_localScale(Vector3(100.0f, 40.0f, 1.0f));
        Ref<UIPopupList> popup = owner->AddComponent<UIPopupList>();
        popup->atlas = atlas;
        popup->font = font;
        popup->backgroundSprite = S("frame");
        popup->highlightSprite = S("glow");
        // Items have to be in place before Step, because the popup takes its first item as the
        // selection when it starts.
        for (const char* name : names)
            popup->items->Add(S(name));
        Step();
        return popup;
    }
    static std::string Selection(const Ref<UIPopupList>& popup) { return popup->get_selection()->ToUTF8(); }

    Ref<Toolkit::UIAtlas> atlas;
    Ref<Toolkit::UIBitmapFont> font;
};

// The screen's y runs from -568 to 568, so 300 and -300 lie well inside the upper and the lower
// half.
TEST_F(PopupOnTheScreen, AutoOpensBelowInTheUpperHalfAndAboveInTheLowerHalf)
{
    struct Case
    {
        float y;
        bool below;
    };
    for (const Case& c : {Case{300.0f, true}, Case{-300.0f, false}})
    {
        Ref<UIPopupList> popup = Popup(c.y, {"One", "Two", "Three"});
        popup->OnClick();
        ASSERT_TRUE(popup->get_isOpen());
        const float listTop = popup->listObject->get_transform()->get_localPosition().y;
        // For y = 300 the edges are 280 and 320. A list below must start exactly at 280; one that
        // opens above has a top that depends on its own height, so the test only asks that it lies
        // higher than the popup's upper edge.
        const float popupBottom = c.y - 20.0f;
        const float popupTop = c.y + 20.0f;
        if (c.below)
            EXPECT_EQ(listTop, popupBottom) << "hangs from the popup's lower edge";
        else
            EXPECT_GT(listTop, popupTop) << "stands on the popup's upper edge";
        popup->OnClick();
        EXPECT_FALSE(popup->get_isOpen()) << "a click on an open list closes it";
        // Removed at once, so that the next case does not share the screen with this popup.
        GameObject::DestroyImmediate(popup->get_gameObject());
    }
}

TEST_F(PopupOnTheScreen, ListsThatCannotShowTheirItemsNeverOpen)
{
    Ref<UIPopupList> single = Popup(0.0f, {"Only"});
    single->OnClick();
    EXPECT_FALSE(single->get_isOpen()) << "one item is nothing to choose from";

    LogCapture log;
    Ref<UIPopupList> unlit = Popup(100.0f, {"One", "Two"});
    // The atlas holds just "frame" and "glow". The name is changed after the popup has started, so
    // the lookup has to happen when the click tries to open the list.
    unlit->highlightSprite = S("missing");
    unlit->OnClick();
    EXPECT_FALSE(unlit->get_isOpen());
    EXPECT_THAT(log.TakeMessages(),
                ::testing::Contains(::testing::HasSubstr(Toolkit::Literals::kPopupHighlightMissingMessage)));
}

TEST_F(PopupOnTheScreen, ItemsAreChosenByPressAndArrowKeysWhileKeyNavigationWaits)
{
    Ref<UIPopupList> popup = Popup(0.0f, {"One", "Two", "Three"});
    Ref<Toolkit::UIButtonKeys> keys = popup->get_gameObject()->AddComponent<Toolkit::UIButtonKeys>();
    // Connected after Popup has run the start, so the initial "One" is not among the reports.
    popup->selectionChanged = brisol::MakeClosure<Toolkit::PopupSelectionHandler>(
        [](Ref<brisol::String> item) { g_Reported.push_back(item->ToUTF8()); });
    EXPECT_EQ(Selection(popup), "One") << "the first item at start";

    popup->OnClick();
    EXPECT_FALSE(keys->get_enabled()) << "the open list handles the keys";
    // Past the opening animation, while which the highlight stays put.
    Step(0.2);
    Step(0.2);
    Ref<GameObject> second = popup->labelList->get_Item(1)->get_gameObject();
    Toolkit::UIEventListener::Get(second)->OnPress(true);
    EXPECT_EQ(Selection(popup), "Two");
    // From "Two" the first key moves to "Three" and the second finds no further item. The list
    // neither wraps round nor reports "Three" again.
    popup->OnKey(kKeyDown);
    popup->OnKey(kKeyDown);
    EXPECT_EQ(Selection(popup), "Three") << "the last item stays chosen";
    popup->OnKey(kKeyUp);
    EXPECT_EQ(Selection(popup), "Two");
    popup->set_selection(S("Two"));
    EXPECT_THAT(g_Reported, ::testing::ElementsAre("Two", "Three", "Two"))
        << "a repeated value is not reported";

    popup->OnKey(kKeyEscape);
    EXPECT_FALSE(popup->get_isOpen());
    EXPECT_TRUE(keys->get_enabled());
}

class PopupWithSounds : public PopupOnTheScreen
{
protected:
    void SetUp() override
    {
        // Registered ahead of the base SetUp, so the audio classes are known before the
        // environment and its objects are created.
        RegisterAudioClasses();
        PopupOnTheScreen::SetUp();
        ToolkitSounds::RecordSounds();
        // The volume lives in the player preferences, which other programs
        // sharing the home folder may have changed: start from none stored.
        OrvexEngine::PlayerPrefs::DeleteKey(brisol::NewStringFromUTF8(Toolkit::Literals::kSoundVolumeKey));
    }
};

TEST_F(PopupWithSounds, ChoosingAnItemPlaysThePopupsClickSoundsAtTheUsualPitch)
{
    Ref<UIPopupList> popup = Popup(0.0f, {"One", "Two"});
    Ref<OrvexEngine::AudioClip> clip = brisol::New<OrvexEngine::AudioClip>();
    // Two sounds differ only in their trigger, yet the recorder must hold a single entry: choosing
    // an item plays one of them. Their pitch of 2 gives way to 1, while the volume of 0.4 is kept,
    // since no stored volume scales it.
    for (Toolkit::ButtonTrigger trigger : {Toolkit::ButtonTrigger::Click, Toolkit::ButtonTrigger::Press})
    {
        Ref<Toolkit::UIButtonSound> sound = popup->get_gameObject()->AddComponent<Toolkit::UIButtonSound>();
        sound->audioClip = clip;
        sound->trigger = trigger;
        sound->volume = 0.4f;
        sound->pitch = 2.0f;
    }
    popup->OnClick();
    Step(0.2);
    Step(0.2);
    Toolkit::UIEventListener::Get(popup->labelList->get_Item(1)->get_gameObject())->OnPress(true);
    EXPECT_EQ(Selection(popup), "Two");
    EXPECT_THAT(ToolkitSounds::Played(),
                ::testing::ElementsAre("clip on ui camera: volume 0.400 pitch 1.000 priority 255"));
}

} // namespace
