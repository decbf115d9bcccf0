/*
 * Checks three views of a character: a carousel slot, a list row and the portrait. A test builds
 * the view and its child widgets by hand, passes in a character or a pose, and reads the widgets
 * back. The result depends on the character's unlocked flag, on the power-up catalogue for the
 * icon, and on the player record for the level and the selected character. The catalogue is
 * static, so the fixture empties it before filling it and again at the end.
 */
#include "game/data/PowerUpCatalog.h"
#include "game/hud/CharacterPortrait.h"
#include "game/hud/CharacterRowView.h"
#include "game/hud/CharacterSlotView.h"
#include "game/services/StateRegistry.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;

// The catalogue holds one power-up of kind 0, with the icon "magnet"; the
// record has raised it 3 of its 10 levels.
class CharacterViewTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        ScreensFrameTest::SetUp();
        // The registry has to exist before Record() is used below, which goes through its
        // instance.
        Make("State")->AddComponent<Game::StateRegistry>();
        Game::PowerUpCatalog::PowerUps()->Clear();
        const Ref<Game::PowerUp> magnet = brisol::New<Game::PowerUp>();
        magnet->Kind = 0;
        magnet->IconName = Text("magnet");
        Game::PowerUpCatalog::PowerUps()->Add(magnet);
        // Three stacks of kind 0 make level 3, so with 10 levels the row's slider has to stand at
        // 3 / 10 = 0.3.
        for (int level = 0; level < 3; ++level)
            Record()->AddPowerUpStack(0, 0, magnet->get_Boost());
        Wake(false);
        m_Log.Take();
    }

    void TearDown() override
    {
        // The catalogue outlives the fixture, and a magnet left in it would make kind 0 known to
        // later tests.
        Game::PowerUpCatalog::PowerUps()->Clear();
        ScreensFrameTest::TearDown();
    }

    static Ref<Game::StateRecord> Record() { return Game::StateRegistry::Instance()->GetPlayerRecord(); }

    static Ref<Game::CharacterDefinition> Character(int32_t powerUpKind, bool unlocked)
    {
        // The id 4, the name and the price of 700 are repeated as literals in the checks, so a
        // change here has to be made there too.
        const Ref<Game::CharacterDefinition> character = brisol::New<Game::CharacterDefinition>(4);
        character->nameKey = Text("Runner");
        character->powerUpKind = powerUpKind;
        character->unlocked = unlocked;
        character->price = 700;
        return character;
    }

    template <typename T>
    Ref<T> Part(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        const Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child->AddComponent<T>();
    }

    // The icon (entry 0) and the marker (entry 1) under the view's object.
    template <typename View>
    void AddPowerUpWidgets(const Ref<View>& view)
    {
        // The views go by position: entry 0 receives the icon name and entry 1 the tint. The list
        // holds plain components, hence the conversion from UISprite.
        view->powerUpWidgets->Add(
            Ref<OrvexEngine::Component>(Part<Toolkit::UISprite>(view->get_gameObject(), "Icon").Get()));
        view->powerUpWidgets->Add(
            Ref<OrvexEngine::Component>(Part<Toolkit::UISprite>(view->get_gameObject(), "Marker").Get()));
    }

    template <typename View>
    static Ref<Toolkit::UISprite> Widget(const Ref<View>& view, int32_t entry)
    {
        // The list gives back a Component, while the checks need the sprite's name and colour.
        return brisol::RefCast<Toolkit::UISprite>(view->powerUpWidgets->get_Item(entry));
    }
};

TEST_F(CharacterViewTest, ASlotShowsThePowerUpOfAnUnlockedCharacterOnly)
{
    struct Case
    {
        int32_t kind;
        bool unlocked;
        const char* icon;
    };
    // Kind 1 is beyond the one-entry catalogue: the default icon.
    const Case cases[] = {
        {0, true, "magnet"}, {1, true, Game::CharacterPowerUpIcon::kDefaultIcon}, {0, false, ""}};
    for (const Case& each : cases)
    {
        // Gives a different number for each case: 1 for kind 0 unlocked, 3 for kind 1 unlocked and
        // 0 for kind 0 locked.
        SCOPED_TRACE(each.kind * 2 + each.unlocked);
        const Ref<Game::CharacterSlotView> slot = Make("Slot")->AddComponent<Game::CharacterSlotView>();
        slot->nameLabel = Part<Toolkit::UIGameLabel>(slot->get_gameObject(), "Name");
        AddPowerUpWidgets(slot);
        slot->Setup(Character(each.kind, each.unlocked));
        // The id and the name are filled in for a locked character too; it is the power-up widgets
        // that are hidden.
        EXPECT_EQ(slot->characterId, 4);
        EXPECT_EQ(slot->nameLabel->get_text()->ToUTF8(), "Runner");
        EXPECT_EQ(Widget(slot, 0)->get_gameObject()->get_activeSelf(), each.unlocked);
        EXPECT_EQ(Widget(slot, 1)->get_gameObject()->get_activeSelf(), each.unlocked);
        // For a locked character the icon is hidden, so its name is not compared and the empty
        // string in the third case is a mere placeholder.
        if (each.unlocked)
        {
            EXPECT_EQ(Widget(slot, 0)->get_spriteName()->ToUTF8(), each.icon);
            // The marker's green is 220 of 255, about 0.863, and is compared with a tolerance
            // because colours are floats.
            EXPECT_NEAR(Widget(slot, 1)->get_color().g, 220.0f / 255.0f, 1e-6f);
        }
    }
}

TEST_F(CharacterViewTest, ARowShowsThePriceWhileLockedAndThePowerUpLevelOnceUnlocked)
{
    // A new row is made on each pass, so nothing from the locked state can carry over into the
    // unlocked one.
    for (const bool unlocked : {false, true})
    {
        SCOPED_TRACE(unlocked);
        const Ref<OrvexEngine::GameObject> object = Make("Row");
        const Ref<Game::CharacterRowView> row = object->AddComponent<Game::CharacterRowView>();
        AddPowerUpWidgets(row);
        row->unlockedMarker = Part<Toolkit::UISprite>(object, "Unlocked");
        row->lockedMarker = Part<Toolkit::UISprite>(object, "Locked");
        row->priceLabel = Part<Toolkit::UIGameLabel>(object, "Price");
        row->levelSlider = Part<Toolkit::UISlider>(object, "Level");
        row->SetCharacter(Character(0, unlocked));
        // The two markers are opposites, and the level slider goes with the unlocked one.
        EXPECT_EQ(row->lockedMarker->get_gameObject()->get_activeSelf(), !unlocked);
        EXPECT_EQ(row->unlockedMarker->get_gameObject()->get_activeSelf(), unlocked);
        EXPECT_EQ(row->levelSlider->get_gameObject()->get_activeSelf(), unlocked);
        // An unlocked row is checked for the level, 3 of 10, and a locked one for the price.
        if (unlocked)
            EXPECT_NEAR(row->levelSlider->get_sliderValue(), 0.3f, 1e-6f);
        else
            EXPECT_EQ(row->priceLabel->get_text()->ToUTF8(), "700");
    }
}

// Only the sprite: a texture widget makes its material from the renderer's
// shaders, which these tests do not load.
TEST_F(CharacterViewTest, TheFirstCharactersPortraitIsTheAtlasSpriteInThePose)
{
    const Ref<Game::StateRegistry> state = Game::StateRegistry::Instance();
    // Index and id agree for both characters, so the selected value 0 or 1 means the same one
    // either way.
    for (int32_t id = 0; id < 2; ++id)
        state->Characters->Add(brisol::New<Game::CharacterDefinition>(id));
    const Ref<Game::CharacterPortrait> portrait = Make("Portrait")->AddComponent<Game::CharacterPortrait>();
    portrait->sprite = Part<Toolkit::UISprite>(portrait->get_gameObject(), "Sprite");
    for (const int32_t selected : {0, 1})
    {
        SCOPED_TRACE(selected);
        // The selection is changed before SetPose, because that call is what brings the portrait
        // up to date with the selected character.
        Record()->SelectedCharacter = selected;
        portrait->SetPose(Text("wave"));
        EXPECT_EQ(portrait->sprite->get_enabled(), selected == 0);
    }
    // The pose wave and character 0 make portrait_wave_0. The name is read after the pass for
    // character 1, which switches the sprite off and must leave this name in place.
    EXPECT_EQ(portrait->sprite->get_spriteName()->ToUTF8(), "portrait_wave_0");
}
} // namespace
