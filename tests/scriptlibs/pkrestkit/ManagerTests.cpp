/*
 * Checks how manager components are found or made: one that exists is reused, otherwise a new one
 * goes on an object named after its class below a shared parent. SampleManager::awakened counts
 * the Awake calls and so reveals a surplus component that the returned pointer would not show. A
 * refusal appears as null with a warning.
 */
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "scriptapi/Transform.h"
#include "tests/scriptlibs/pkrestkit/PKRestKitFixture.h"

#include <gtest/gtest.h>

namespace PKRestKitTests
{
namespace
{
using ScriptLibs::PKRestKit;

class PKRestKitManagerTest : public PKRestKitFixture
{
};

TEST_F(PKRestKitManagerTest, AManagerIsMadeOnceOnItsOwnObjectBelowTheSharedOne)
{
    const Ref<SampleManager> first = PKRestKit::InitializeManager<SampleManager>();
    const Ref<SampleManager> second = PKRestKit::InitializeManager<SampleManager>();
    ASSERT_TRUE(Exists(Ref<OrvexEngine::Object>(first.Get())));
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(SampleManager::awakened, 1);
    const Ref<OrvexEngine::GameObject> object = first->get_gameObject();
    EXPECT_EQ(Name(Ref<OrvexEngine::Object>(object.Get())), "SampleManager");
    const Ref<OrvexEngine::GameObject> shared = PKRestKit::SharedManagerObject();
    EXPECT_EQ(object->get_transform()->get_parent().Get(), shared->get_transform().Get());
    // Only the shared parent is looked up, since the manager's object hangs below it.
    EXPECT_TRUE(GetRuntimeSceneManager().IsKeptAcrossLoads(shared->GetInstanceID()));
    EXPECT_TRUE(MessagesOfType(kLogTypeWarning).empty()) << "marked to survive loads while still a root";
}

TEST_F(PKRestKitManagerTest, AManagerPlacedInTheSceneIsTheOneUsed)
{
    const Ref<SampleManager> placed =
        brisol::New<OrvexEngine::GameObject>(Text("Placed"))->AddComponent<SampleManager>();
    EXPECT_EQ(PKRestKit::InitializeManager<SampleManager>().Get(), placed.Get());
    // The placed component accounts for the one call; a second manager made by InitializeManager
    // would raise the count to 2.
    EXPECT_EQ(SampleManager::awakened, 1);
}

TEST_F(PKRestKitManagerTest, TheSharedObjectIsMadeAgainOnceDestroyed)
{
    const Ref<OrvexEngine::GameObject> shared = PKRestKit::SharedManagerObject();
    EXPECT_EQ(PKRestKit::SharedManagerObject().Get(), shared.Get());
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(shared.Get()));
    const Ref<OrvexEngine::GameObject> again = PKRestKit::SharedManagerObject();
    EXPECT_TRUE(Exists(Ref<OrvexEngine::Object>(again.Get())));
    // The old reference is still held, so the new object cannot merely have reused its address.
    EXPECT_NE(again.Get(), shared.Get());
}

TEST_F(PKRestKitManagerTest, AManagerThatCannotBeMadeIsAWarningAndLeavesNothing)
{
    // Three refusals in a row: an abstract class, a component that is no manager, and no type at
    // all. The warnings are read once at the end and keep the call order, so the first belongs to
    // AbstractManager.
    EXPECT_TRUE(PKRestKit::InitializeManager<AbstractManager>().IsNull());
    EXPECT_TRUE(PKRestKit::InitializeManager(brisol::TypeOf<Listener>()).IsNull()) << "no manager class";
    EXPECT_TRUE(PKRestKit::InitializeManager(nullptr).IsNull());
    const std::vector<std::string> warnings = MessagesOfType(kLogTypeWarning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("PKRestKitTests.AbstractManager"), std::string::npos) << warnings[0];
    EXPECT_TRUE(OrvexEngine::GameObject::Find(Text("AbstractManager")).IsNull());
}
} // namespace
} // namespace PKRestKitTests
