/*
 * Puts texture, sprite, animation and image button components on objects in a panel and checks
 * what they show: the material in use, the uvs, and the name and size of the chosen atlas entry.
 * The fixture adds a shader for texture widgets and an atlas of three entries, which the sprite,
 * animation and button tests select by name. Tests that measure animation time run WarmUp first,
 * because the loop does not use the given frame times before that.
 */
#include "tests/toolkit/WidgetFrameFixture.h"

#include "platform/brisol/Boxing.h"
#include "scriptapi/Texture2D.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIImageButton.h"
#include "toolkit/UISprite.h"
#include "toolkit/UISpriteAnimation.h"
#include "toolkit/UITexture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::Rect;
using OrvexEngine::Vector3;
using ::testing::ElementsAre;
using Toolkit::UIAtlas;
using Toolkit::UIAtlasSprite;
using Toolkit::UIImageButton;
using Toolkit::UISprite;
using Toolkit::UISpriteAnimation;
using Toolkit::UITexture;

Ref<brisol::String> S(const char* utf8)
{
    return brisol::NewStringFromUTF8(utf8);
}

std::string Name(const Ref<UISprite>& sprite)
{
    return sprite->get_spriteName()->ToUTF8();
}

// The default texture shader beside the fixture's UI shader.
constexpr const char* kTextureShader = "Shader \"Wenlo/Texture\" {\n"
                                       "Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                                       "SubShader { Tags { \"Queue\" = \"Transparent\" }\n"
                                       "  Pass { Program \"vp\" { SubProgram \"gles3 \" { \"tex-vp\" } } "
                                       "Program \"fp\" { SubProgram \"gles3 \" { \"tex-fp\" } } } }\n}\n";

class ImageWidgets : public WidgetFrameFixture
{
protected:
    void SetUp() override
    {
        WidgetFrameFixture::SetUp();
        Shader* shader = Make<Shader>();
        shader->SetScriptText(kTextureShader);
        // A texture widget that makes its own material looks for this shader by name, so the
        // shader has to be in the mapper before a test sets a texture.
        GetScriptMapper()->AddShader(*shader);
        material->set_mainTexture(brisol::New<OrvexEngine::Texture2D>(256, 256));
        atlas = brisol::New<OrvexEngine::GameObject>(S("atlas"))->AddComponent<UIAtlas>();
        atlas->set_spriteMaterial(material);
        // The names are added out of order, so a sorted frame list cannot come about by mere
        // insertion order.
        for (const char* name : {"walk1", "run2", "run1"})
        {
            Ref<UIAtlasSprite> entry = brisol::New<UIAtlasSprite>();
            entry->name = S(name);
            // The width grows with the entries already present: walk1 is 16 wide, run2 17 and run1
            // 18. A sprite's width therefore tells which entry it was sized from.
            entry->outer = Rect(0.0f, 0.0f, 16.0f + static_cast<float>(atlas->sprites->get_Count()), 8.0f);
            entry->inner = entry->outer;
            atlas->sprites->Add(entry);
        }
    }
    void TearDown() override
    {
        // Released before the base fixture takes down the world that the atlas belongs to.
        atlas = nullptr;
        WidgetFrameFixture::TearDown();
    }

    Ref<UISprite> AddSprite(const char* spriteName)
    {
        Ref<UISprite> sprite = AddChild("sprite")->AddComponent<UISprite>();
        sprite->set_spriteName(S(spriteName));
        sprite->set_atlas(atlas);
        return sprite;
    }

    // The loop's first frame has no delta and its second a fixed one: from
    // the third on, frames take the time they are given.
    void WarmUp()
    {
        Frame(0.01);
        Frame(0.01);
    }

    Ref<UIAtlas> atlas;
};

TEST_F(ImageWidgets, ATextureWidgetOwnsTheMaterialItMadeUntilAnotherReplacesIt)
{
    Ref<UITexture> widget = AddChild("texture")->AddComponent<UITexture>();
    EXPECT_TRUE(widget->get_material().IsNull()) << "no texture, no material";

    widget->set_mainTexture(brisol::New<OrvexEngine::Texture2D>(512, 256));
    ASSERT_TRUE(widget->get_hasDynamicMaterial());
    // Kept so that the material can still be asked about after the widget has let go of it.
    Ref<OrvexEngine::Material> own = widget->get_material();
    EXPECT_EQ(own, widget->dynamicMaterial);
    EXPECT_EQ(own->get_shader()->get_name()->ToUTF8(), Toolkit::Literals::kDefaultTextureShaderName);
    EXPECT_EQ(own->get_hideFlags(), Toolkit::Literals::kGeneratedAssetHideFlags);
    EXPECT_EQ(own->get_mainTexture()->get_width(), 512);

    // The widget has to recognise the material as its own. Treated as a replacement, it would be
    // destroyed while still in use.
    widget->set_material(own);
    EXPECT_TRUE(widget->get_hasDynamicMaterial()) << "setting its own material again keeps it";

    widget->set_material(material);
    EXPECT_FALSE(widget->get_hasDynamicMaterial());
    Frame(0.05);
    // The reference itself is not null; op_Implicit tells whether the engine object behind it is
    // still alive. The frame before gives the pending destruction time to happen.
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(own)) << "the replaced material is destroyed";
    EXPECT_EQ(widget->get_material(), material);
}

TEST_F(ImageWidgets, ATextureWidgetSnapsToItsRectangleOfTheTextureAndDrawsIt)
{
    Ref<UITexture> widget = AddChild("texture")->AddComponent<UITexture>();
    widget->set_mainTexture(brisol::New<OrvexEngine::Texture2D>(512, 256));
    widget->set_uvRect(Rect(0.0f, 0.0f, 0.5f, 0.5f));
    widget->get_transform()->set_localPosition(Vector3(3.4f, 7.6f, 0.0f));
    widget->SnapToPixels();
    const Vector3 scale = widget->get_transform()->get_localScale();
    // The size is the texture's size times the uv rectangle: 512 * 0.5 = 256 and 256 * 0.5 = 128.
    // The position is brought to whole pixels too, 3.4 becoming 3.
    EXPECT_EQ(scale.x, 256.0f);
    EXPECT_EQ(scale.y, 128.0f);
    EXPECT_EQ(scale.z, 1.0f);
    EXPECT_EQ(widget->get_transform()->get_localPosition().x, 3.0f);
    EXPECT_TRUE(widget->get_keepsMaterial());

    Frame(0.05);
    Frame(0.05);
    // One quad gives four uvs. Item 0 is the top right corner and item 2 the one diagonally
    // opposite, so its x is the rectangle's left edge, 0.
    ASSERT_EQ(widget->geometry->uvs->count, 4);
    EXPECT_EQ(widget->geometry->uvs->get_Item(0).x, 0.5f) << "top right is (xMax, yMax)";
    EXPECT_EQ(widget->geometry->uvs->get_Item(0).y, 0.5f);
    EXPECT_EQ(widget->geometry->uvs->get_Item(2).x, 0.0f);
    EXPECT_EQ(panel->get_drawCalls()->count, 1);
}

TEST_F(ImageWidgets, AnAnimationsFramesAreTheSortedEntriesWithItsPrefix)
{
    Ref<UISprite> sprite = AddSprite("run1");
    Ref<UISpriteAnimation> animation = sprite->get_gameObject()->AddComponent<UISpriteAnimation>();
    animation->RebuildSpriteList();
    std::vector<std::string> names;
    for (int32_t index = 0; index < animation->get_frames(); ++index)
        names.push_back(animation->spriteNames->get_Item(index)->ToUTF8());
    EXPECT_THAT(names, ElementsAre("run1", "run2", "walk1"));

    // Setting the prefix rebuilds the list without another call to RebuildSpriteList; walk1 drops
    // out and two frames remain.
    animation->set_namePrefix(S("run"));
    EXPECT_EQ(animation->get_frames(), 2);
    EXPECT_EQ(animation->spriteNames->get_Item(1)->ToUTF8(), "run2");

    // Without a sprite there is no atlas to search, and the rebuild has to end with an empty list
    // instead of failing.
    Ref<UISpriteAnimation> alone = AddChild("no sprite")->AddComponent<UISpriteAnimation>();
    alone->RebuildSpriteList();
    EXPECT_EQ(alone->get_frames(), 0);
}

TEST_F(ImageWidgets, AnAnimationAdvancesOneFramePerFrameAndCarriesTheRest)
{
    Ref<UISprite> sprite = AddSprite("run1");
    Ref<UISpriteAnimation> animation = sprite->get_gameObject()->AddComponent<UISpriteAnimation>();
    animation->set_namePrefix(S("run"));
    WarmUp();
    // Restart and the cleared delta remove what the warm-up left behind. At 30 frames a second,
    // 0.1 seconds is worth three animation frames, yet the index moves by one and 0.1 - 1/30,
    // about 0.067, is carried over.
    animation->Restart();
    animation->delta = 0.0f;
    Frame(0.1);
    EXPECT_EQ(animation->frameIndex, 1) << "one frame however long the frame took";
    EXPECT_NEAR(animation->delta, 0.1f - 1.0f / 30.0f, 1e-4f);
    EXPECT_EQ(Name(sprite), "run2");
    // 17 is the width of run2, so the sprite took over the size of the entry along with its name.
    EXPECT_EQ(sprite->get_transform()->get_localScale().x, 17.0f) << "each frame takes its entry's size";

    animation->set_framesPerSecond(0);
    // Plenty of time has gone by for another step, so it is the rate of zero that holds the index.
    Frame(0.1);
    EXPECT_EQ(animation->frameIndex, 1) << "a rate below one never advances";
}

TEST_F(ImageWidgets, AOneShotAnimationStopsOnItsLastFrameUntilRestarted)
{
    Ref<UISprite> sprite = AddSprite("run1");
    Ref<UISpriteAnimation> animation = sprite->get_gameObject()->AddComponent<UISpriteAnimation>();
    animation->set_namePrefix(S("run"));
    animation->set_loop(false);
    WarmUp();
    // An animation frame lasts about 0.033 seconds, so each 0.05-second frame moves on by one:
    // first from run1 to run2, then past the end, where an animation that does not loop stops and
    // leaves run2 showing.
    Frame(0.05);
    EXPECT_EQ(Name(sprite), "run2");
    Frame(0.05);
    EXPECT_FALSE(animation->get_isPlaying());
    EXPECT_EQ(Name(sprite), "run2") << "the wrap does not show the first frame";
    Frame(0.05);
    EXPECT_EQ(Name(sprite), "run2");

    // Restart sets the index back to 0 and lets the animation run again, so the next frame steps
    // to run2 just as the first one did.
    animation->Restart();
    EXPECT_TRUE(animation->get_isPlaying());
    EXPECT_EQ(animation->frameIndex, 0);
    Frame(0.05);
    EXPECT_EQ(Name(sprite), "run2");
}

TEST_F(ImageWidgets, AnImageButtonShowsTheImageOfEachPointerEvent)
{
    Ref<UISprite> sprite = AddSprite("walk1");
    Ref<OrvexEngine::GameObject> buttonObject = sprite->get_gameObject();
    Ref<UIImageButton> button = buttonObject->AddComponent<UIImageButton>();
    button->normalSprite = S("walk1");
    button->hoverSprite = S("run1");
    button->pressedSprite = S("run2");
    // Start runs in this frame and fills in the target, which the test left unset; events sent
    // earlier would find no sprite to change.
    Frame(0.02);
    ASSERT_EQ(button->target, sprite) << "found on its own object at Start";

    const auto send = [&](const char* message, bool value)
    { buttonObject->SendMessage(S(message), brisol::Box<bool>(value)); };
    send("OnHover", true);
    EXPECT_EQ(Name(sprite), "run1");
    send("OnPress", true);
    EXPECT_EQ(Name(sprite), "run2");
    send("OnPress", false);
    EXPECT_EQ(Name(sprite), "walk1") << "a release shows the normal image until the next hover";
    send("OnHover", true);
    EXPECT_EQ(Name(sprite), "run1");
    send("OnHover", false);
    EXPECT_EQ(Name(sprite), "walk1");

    button->set_enabled(false);
    send("OnPress", true);
    EXPECT_EQ(Name(sprite), "walk1") << "a disabled button ignores events";

    // Highlighted while the button is still disabled, so the sprite stays on walk1. The change to
    // run1 then comes from set_enabled itself, with no further event.
    Toolkit::UICamera::SetHighlight(buttonObject, true);
    button->set_enabled(true);
    EXPECT_EQ(Name(sprite), "run1") << "enabled while highlighted shows the hover image";
}

} // namespace
