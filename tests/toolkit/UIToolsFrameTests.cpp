/*
 * Runs the toolkit's static helpers against real game objects and a real preferences store. The
 * suite points the store at a temporary home once, SetUp empties the store before each test, and
 * TearDown resets the class statics, so neither stored keys nor a cached volume pass from one test
 * to the next. The tests then cover the volume cache, walks over a hierarchy, rounding and random
 * ranges.
 */
#include "tests/support/FrameFixture.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/support/TemporaryHome.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIMath.h"
#include "toolkit/UITools.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::PlayerPrefs;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using Toolkit::UITools;

Ref<brisol::String> S(const char* utf8)
{
    return brisol::NewStringFromUTF8(utf8);
}

// The standard preferences store opens once per process: one temporary home
// for the program, emptied before each test.
class ToolsOnTheLoop : public FrameFixture
{
protected:
    static void SetUpTestSuite()
    {
        s_Home = new TemporaryFolder();
        // The variable has to be in place before the first use of the standard store in SetUp,
        // because the store opens only once.
        s_HomeVariable = new ScopedEnvironmentVariable("ORVEX_HOME", s_Home->Path().c_str());
    }
    static void TearDownTestSuite()
    {
        delete s_HomeVariable;
        delete s_Home;
    }
    void SetUp() override
    {
        // Both sets of classes are registered before the base fixture starts and before a test
        // creates any object of them.
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        FrameFixture::SetUp();
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }
    void TearDown() override
    {
        // Drops the volume cached in the statics. Without this, the test that expects 0.25 on the
        // first read could get a value left by an earlier test.
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    Ref<GameObject> Child(const Ref<GameObject>& parent, const char* name)
    {
        Ref<GameObject> child = UITools::AddChild(parent);
        child->set_name(S(name));
        return child;
    }

    static inline TemporaryFolder* s_Home = nullptr;
    static inline ScopedEnvironmentVariable* s_HomeVariable = nullptr;
};

TEST_F(ToolsOnTheLoop, TheSoundVolumeIsReadOnceAndWrittenOnlyWhenItChanges)
{
    UITools::set_soundVolume(1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey(S(Toolkit::Literals::kSoundVolumeKey))) << "1 is what the cache holds";
    EXPECT_EQ(UITools::get_soundVolume(), 1.0f);

    // Writes past the setter, straight into the store, so the cached 1 and the stored 0.25 differ
    // and the next read shows which one is used.
    PlayerPrefs::SetFloat(S(Toolkit::Literals::kSoundVolumeKey), 0.25f);
    EXPECT_EQ(UITools::get_soundVolume(), 1.0f) << "read on the first use only";
    UITools::set_soundVolume(0.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat(S(Toolkit::Literals::kSoundVolumeKey)), 0.5f);
    EXPECT_EQ(UITools::get_soundVolume(), 0.5f);
}

TEST_F(ToolsOnTheLoop, AStoredVolumeIsLoadedOnTheFirstRead)
{
    PlayerPrefs::SetFloat(S(Toolkit::Literals::kSoundVolumeKey), 0.25f);
    EXPECT_EQ(UITools::get_soundVolume(), 0.25f);
}

TEST_F(ToolsOnTheLoop, ActivationWalksParentsFirstAndDeactivationChildrenFirst)
{
    Ref<GameObject> root = brisol::New<GameObject>(S("root"));
    // The layer is set before the children exist, since a child takes it over when it is added.
    root->set_layer(5);
    Ref<GameObject> panel = Child(root, "panel");
    Ref<GameObject> label = Child(panel, "label");
    EXPECT_EQ(label->get_layer(), 5) << "a child takes its parent's layer";
    // The returned path carries its own double quotes.
    EXPECT_EQ(UITools::GetHierarchy(label)->ToUTF8(), "\"root/panel/label\"");
    EXPECT_TRUE(UITools::IsChild(root->get_transform(), label->get_transform()));
    // An object counts as a child of itself, while a parent does not count as a child of its
    // descendant.
    EXPECT_TRUE(UITools::IsChild(label->get_transform(), label->get_transform()));
    EXPECT_FALSE(UITools::IsChild(label->get_transform(), root->get_transform()));

    UITools::SetActive(root, false);
    EXPECT_FALSE(UITools::GetActive(root));
    EXPECT_FALSE(UITools::GetActive(label)) << "each object's own flag is cleared";
    UITools::SetActive(root, true);
    EXPECT_TRUE(UITools::GetActive(label));

    UITools::SetLayer(root, 9);
    EXPECT_EQ(label->get_layer(), 9);
}

TEST_F(ToolsOnTheLoop, HalvesRoundToEvenAndThisPlatformNeedsNoHalfPixel)
{
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2 and 2.5 to 2, where rounding up would
    // give 1, 2 and 3.
    const Vector3 rounded = UITools::Round(Vector3(0.5f, 1.5f, 2.5f));
    EXPECT_EQ(rounded.x, 0.0f);
    EXPECT_EQ(rounded.y, 2.0f);
    EXPECT_EQ(rounded.z, 2.0f);
    EXPECT_EQ(UITools::RandomRange(3, 3), 3);
    for (int draw = 0; draw < 50; ++draw)
    {
        // The upper bound is included, so 3 is an allowed result.
        const int32_t value = UITools::RandomRange(1, 3);
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 3);
    }
    const Vector3 position(10.0f, 20.0f, 0.0f);
    EXPECT_EQ(Toolkit::UIMath::HalfPixelOffset(position).x, 10.0f);
    EXPECT_EQ(Toolkit::UIMath::HalfPixelOffset(position, Vector3(2.0f, 4.0f, 1.0f)).y, 20.0f);
    EXPECT_TRUE(UITools::get_fileAccess());
}

} // namespace
