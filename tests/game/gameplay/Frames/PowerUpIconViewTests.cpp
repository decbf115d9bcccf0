// The power-up icon view, which no content prefab holds yet: the sprite of
// its "Icon" child shows the power-up's icon.

#include "game/gameplay/PowerUpIconView.h"
#include "platform/brisol/New.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/UISprite.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;

// Builds a view with named sprite children and checks which sprite names change when the view is
// shown a power-up. Child gives each sprite a known starting name, so an untouched sprite can be
// told from an updated one.
class PowerUpIconViewTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        // Comes before the base set-up, so the sprite class is registered by the time a test adds
        // the component.
        Toolkit::RegisterToolkitClasses();
        GameFrameTest::SetUp();
        m_View = Make("View")->AddComponent<Game::PowerUpIconView>();
    }

    Ref<Toolkit::UISprite> Child(const char* name)
    {
        const Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(m_View->get_transform());
        const Ref<Toolkit::UISprite> sprite = child->AddComponent<Toolkit::UISprite>();
        sprite->set_spriteName(Text("before"));
        return sprite;
    }

    // Sets the icon name alone; the power-up's other fields keep their defaults.
    static Ref<Game::PowerUp> WithIcon(const char* icon)
    {
        const Ref<Game::PowerUp> powerUp = brisol::New<Game::PowerUp>();
        powerUp->IconName = Text(icon);
        return powerUp;
    }

    Ref<Game::PowerUpIconView> m_View;
};

TEST_F(PowerUpIconViewTest, TheIconChildsSpriteTakesThePowerUpsIconAndNoOtherChildChanges)
{
    const Ref<Toolkit::UISprite> other = Child("Frame");
    const Ref<Toolkit::UISprite> icon = Child(Game::PowerUpIconView::kIconChild);
    m_View->ShowIcon(WithIcon("icon_powerup_magnet"));
    EXPECT_EQ(icon->get_spriteName()->ToUTF8(), "icon_powerup_magnet");
    EXPECT_EQ(other->get_spriteName()->ToUTF8(), "before");
    // A null power-up is accepted and leaves the last icon in place instead of clearing it.
    m_View->ShowIcon(nullptr);
    EXPECT_EQ(icon->get_spriteName()->ToUTF8(), "icon_powerup_magnet");
}

TEST_F(PowerUpIconViewTest, AViewWithoutItsIconChildOrItsSpriteShowsNothing)
{
    // The view has no children yet, so the lookup of the icon child finds nothing and the call
    // must simply return.
    m_View->ShowIcon(WithIcon("icon_powerup_magnet"));
    const Ref<OrvexEngine::GameObject> bare = Make(Game::PowerUpIconView::kIconChild);
    bare->get_transform()->set_parent(m_View->get_transform());
    // Now the child exists but carries no sprite; the view must neither fail nor add one.
    m_View->ShowIcon(WithIcon("icon_powerup_magnet"));
    EXPECT_TRUE(bare->GetComponent<Toolkit::UISprite>().IsNull());
}
} // namespace
