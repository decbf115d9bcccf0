/*
 * Drives a prefab loader through spawning, returning, prewarming and destroying instances, and
 * checks which object comes back, how many are pooled or live, and what is heard in which order.
 * Two probes write short words into one shared list: a component on the prefab notes the pool's
 * messages and a delegate target notes the events, so the list shows how the two interleave. The
 * fixture empties that list and builds a new loader, prefab and event probe before each test.
 * Hearing events is left to the tests that subscribe to them.
 */
#include "game/gameplay/PooledObject.h"
#include "game/objects/PrefabLoader.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LoaderProbes
{
// The list is built on the first call and outlives each test, so a test that compares its whole
// content relies on the clear in SetUp.
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

// Notes the pool's messages with the object's active state at the time.
class MessageNote : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MessageNote, OrvexEngine::MonoBehaviour)

public:
    // A spawn adds the same word whatever the active state is; the state is told apart for a
    // despawn alone.
    void OnSpawned() { Heard().push_back("spawned"); }
    void OnDespawned() { Heard().push_back(get_gameObject()->get_activeSelf() ? "despawned active" : "despawned"); }
};

// A plain object rather than a component, so it hears a loader or the registry through delegates
// and not through messages to a game object. Its words differ from the component's, which lets one
// list show both sources in order.
class EventNote : public brisol::Object
{
    BRISOL_CLASS(EventNote, brisol::Object)

public:
    void Created(brisol::Ref<OrvexEngine::GameObject>) { Heard().push_back("created"); }
    void Despawned(brisol::Ref<OrvexEngine::GameObject> instance)
    {
        Heard().push_back(instance->get_activeSelf() ? "event active" : "event");
    }
};
} // namespace LoaderProbes

BRISOL_REGISTER_NAMED(LoaderProbes::MessageNote, "Bilm", "LoaderProbes", "MessageNote")
void LoaderProbes::MessageNote::Bind(brisol::ClassBuilder<MessageNote>& c)
{
    c.Method<&MessageNote::OnSpawned>("OnSpawned");
    c.Method<&MessageNote::OnDespawned>("OnDespawned");
}

BRISOL_REGISTER_NAMED(LoaderProbes::EventNote, "Bilm", "LoaderProbes", "EventNote")
void LoaderProbes::EventNote::Bind(brisol::ClassBuilder<EventNote>& c)
{
    c.Method<&EventNote::Created>("Created");
    c.Method<&EventNote::Despawned>("Despawned");
}

namespace
{
using brisol::Ref;
using Game::PrefabInstanceHandler;
using Game::PrefabLoader;
using Game::PrefabLoaderRegistry;
using OrvexEngine::GameObject;
using testing::ElementsAre;

class PrefabLoaderTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        // The probe classes are registered first because the lines below create them through
        // AddComponent and New.
        brisol::RegisterClasses<LoaderProbes::MessageNote, LoaderProbes::EventNote>();
        GameFrameTest::SetUp();
        LoaderProbes::Heard().clear();
        // The holder's name, "Props", is the key under which the registry test looks this loader
        // up.
        loader = Make("Props")->AddComponent<PrefabLoader>();
        prefab = Make("Crate");
        // Instances are made from this prefab and bring the probe with them, so a spawn or a
        // despawn is noted without any subscription.
        prefab->AddComponent<LoaderProbes::MessageNote>();
        note = brisol::New<LoaderProbes::EventNote>();
        // One frame passes before a test body runs. The registry test relies on it to find the
        // loader by name, and runs another frame after adding a second loader for the same reason.
        Frame(0.02);
    }

    // Both handlers hang on the one note object. Call this before the spawn whose events matter,
    // since a handler hears nothing raised before it was added.
    void Listen(const Ref<PrefabLoader>& target)
    {
        target->add_InstanceCreated(brisol::MakeDelegate<PrefabInstanceHandler, &LoaderProbes::EventNote::Created>(note));
        target->add_InstanceDespawned(
            brisol::MakeDelegate<PrefabInstanceHandler, &LoaderProbes::EventNote::Despawned>(note));
    }

    static Ref<brisol::String> Name(const char* text) { return brisol::NewStringFromUTF8(text); }

    Ref<PrefabLoader> loader;
    Ref<GameObject> prefab;
    Ref<LoaderProbes::EventNote> note;
};

TEST_F(PrefabLoaderTest, ReturnedInstancesComeBackLastInFirstOut)
{
    const Ref<GameObject> a = loader->Spawn(prefab);
    const Ref<GameObject> b = loader->Spawn(prefab);
    loader->Despawn(a);
    loader->Despawn(b);
    // The pool holds a and then b, so the next spawn takes b from the end and the one after it
    // takes a.
    EXPECT_EQ(loader->Spawn(prefab).Get(), b.Get());
    EXPECT_EQ(loader->Spawn(prefab).Get(), a.Get());
}

TEST_F(PrefabLoaderTest, OnlyANewInstanceRaisesCreatedAndTheDespawnIsHeardWhileStillActive)
{
    Listen(loader);
    const Ref<GameObject> made = loader->Spawn(prefab);
    loader->Despawn(made);
    EXPECT_FALSE(made->get_activeSelf());
    EXPECT_EQ(loader->Spawn(prefab).Get(), made.Get());
    // The first spawn builds the object and gives "spawned", then "created". The despawn sends its
    // message before its event, both with the object still active, though it is inactive once
    // Despawn returns. The second spawn reuses the object, so it adds "spawned" and no second
    // "created".
    EXPECT_THAT(LoaderProbes::Heard(),
                ElementsAre("spawned", "created", "despawned active", "event active", "spawned"));
}

TEST_F(PrefabLoaderTest, APooledObjectGoesBackToTheSceneRootAndAnyOtherUnderTheLoader)
{
    const Ref<GameObject> plain = loader->Spawn(prefab);
    const Ref<GameObject> pooledPrefab = Make("Piece");
    // This component is the one difference between the two prefabs that decides the parent after a
    // despawn.
    pooledPrefab->AddComponent<Game::PooledObject>();
    const Ref<GameObject> pooled = loader->Spawn(pooledPrefab);
    loader->Despawn(plain);
    loader->Despawn(pooled);
    EXPECT_EQ(plain->get_transform()->get_parent().Get(), loader->get_transform().Get());
    EXPECT_TRUE(pooled->get_transform()->get_parent().IsNull());
}

TEST_F(PrefabLoaderTest, PrewarmCountsLiveInstancesOnly)
{
    loader->Spawn(prefab);
    loader->Spawn(prefab);
    // Two instances are live, so a prewarm to 5 adds 5 - 2 = 3. The three already pooled are not
    // subtracted, so the same call again adds three more and gives 6: repeating a prewarm makes
    // the pool grow.
    loader->Prewarm(prefab, 5);
    EXPECT_EQ(loader->CountPooled(prefab), 3);
    loader->Prewarm(prefab, 5);
    EXPECT_EQ(loader->CountPooled(prefab), 6);
    for (int i = 0; i < 3; ++i)
        loader->Spawn(prefab);
    // The three spawns bring the live count to 5, so the next prewarm has 5 - 5 = 0 to add and the
    // pool keeps its size.
    const int32_t pooled = loader->CountPooled(prefab);
    loader->Prewarm(prefab, 5);
    EXPECT_EQ(loader->CountPooled(prefab), pooled);
}

// A second return would put the instance in its pool twice, and Spawn would
// hand one object out to two users.
TEST_F(PrefabLoaderTest, ASecondDespawnIsIgnoredWithAWarning)
{
    const Ref<GameObject> made = loader->Spawn(prefab);
    loader->Despawn(made);
    loader->Despawn(made);
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);
    EXPECT_EQ(loader->CountPooled(prefab), 1);
    // The pool holds one entry. The first spawn takes it and the second has to build a new object,
    // which is why the two must differ.
    const Ref<GameObject> first = loader->Spawn(prefab);
    const Ref<GameObject> second = loader->Spawn(prefab);
    EXPECT_NE(first.Get(), second.Get());
}

TEST_F(PrefabLoaderTest, AnObjectTheLoaderNeverHandedOutIsDestroyed)
{
    const Ref<GameObject> stranger = Make("Stranger");
    loader->Despawn(stranger);
    // The destruction is checked after a frame has passed, not straight after the despawn.
    Frame(0.02);
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(stranger));
}

TEST_F(PrefabLoaderTest, APooledInstanceDestroyedElsewhereIsSkippedBySpawn)
{
    const Ref<GameObject> made = loader->Spawn(prefab);
    loader->Despawn(made);
    // The loader is not told of this, so its pool still holds the reference to the dead object
    // when the next spawn looks there.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(made.Get()), false);
    const Ref<GameObject> next = loader->Spawn(prefab);
    EXPECT_TRUE(OrvexEngine::Object::op_Implicit(next));
    EXPECT_TRUE(next->get_activeSelf());
}

TEST_F(PrefabLoaderTest, TheRegistryFindsLoadersByNameAndASecondOfOneNameReplacesTheFirstUnheard)
{
    const Ref<PrefabLoaderRegistry> registry = PrefabLoaderRegistry::get_Instance();
    EXPECT_EQ(registry->Find(Name("Props")).Get(), loader.Get());
    EXPECT_TRUE(registry->Find(Name("Never")).IsNull());
    // The handler sits on the registry and not on the loader, so "created" is heard here only if
    // the registered loader passes its event on.
    registry->InstanceCreated = brisol::MakeDelegate<PrefabInstanceHandler, &LoaderProbes::EventNote::Created>(note);
    loader->Spawn(prefab);
    EXPECT_THAT(LoaderProbes::Heard(), ElementsAre("spawned", "created"));
    const Ref<PrefabLoader> second = Make("Props")->AddComponent<PrefabLoader>();
    Frame(0.02);
    EXPECT_EQ(registry->Find(Name("Props")).Get(), second.Get());
    // Cleared so that the list holds the two spawns below alone. Once the name has changed hands,
    // neither the old loader nor the new one reaches the registry's handler.
    LoaderProbes::Heard().clear();
    loader->Spawn(prefab);
    second->Spawn(prefab);
    EXPECT_THAT(LoaderProbes::Heard(), ElementsAre("spawned", "spawned"));
    // Removing the second loader leaves the name empty; the first one does not come back under it.
    registry->Unregister(second);
    EXPECT_TRUE(registry->Find(Name("Props")).IsNull());
}

TEST_F(PrefabLoaderTest, DestroyingPooledInstancesLeavesLiveOnesWhichGetANewListWhenReturned)
{
    const Ref<GameObject> kept = loader->Spawn(prefab);
    const Ref<GameObject> pooled = loader->Spawn(prefab);
    loader->Despawn(pooled);
    loader->DestroyPooled();
    // No frame runs before this check, so DestroyPooled has to destroy at once. The live instance
    // stays counted and can still be returned, which starts the prefab's pool again at 1.
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(pooled));
    EXPECT_EQ(loader->CountLive(prefab), 1);
    loader->Despawn(kept);
    EXPECT_EQ(loader->CountPooled(prefab), 1);
}
} // namespace

namespace LoaderProbes
{
// Spawns the prefab again from inside the despawn event.
class Respawner : public brisol::Object
{
    BRISOL_CLASS(Respawner, brisol::Object)

public:
    // The result is kept so that the test can compare it with the instance being returned.
    void Despawned(brisol::Ref<OrvexEngine::GameObject>) { respawned = loader->Spawn(prefab); }

    // The loader and the prefab must be set before the event is raised, because the handler uses
    // them unchecked.
    brisol::Ref<Game::PrefabLoader> loader;
    brisol::Ref<OrvexEngine::GameObject> prefab;
    brisol::Ref<OrvexEngine::GameObject> respawned;
};
} // namespace LoaderProbes

BRISOL_REGISTER_NAMED(LoaderProbes::Respawner, "Bilm", "LoaderProbes", "Respawner")
void LoaderProbes::Respawner::Bind(brisol::ClassBuilder<Respawner>& c)
{
    c.Method<&Respawner::Despawned>("Despawned");
}

namespace
{
TEST_F(PrefabLoaderTest, AnInstanceSpawnedAgainFromItsOwnDespawnEventStaysLiveAndActive)
{
    brisol::RegisterClasses<LoaderProbes::Respawner>();
    const Ref<LoaderProbes::Respawner> respawner = brisol::New<LoaderProbes::Respawner>();
    respawner->loader = loader;
    respawner->prefab = prefab;
    const Ref<GameObject> made = loader->Spawn(prefab);
    loader->add_InstanceDespawned(
        brisol::MakeDelegate<PrefabInstanceHandler, &LoaderProbes::Respawner::Despawned>(respawner));
    loader->Despawn(made);
    // The nested spawn gets the very instance being returned, so it is already in the pool when
    // the event is raised. Despawn must therefore leave it alone after the handler if it was taken
    // again, or a live object would be switched off.
    ASSERT_EQ(respawner->respawned.Get(), made.Get());
    EXPECT_TRUE(made->get_activeSelf());
    EXPECT_EQ(loader->CountLive(prefab), 1);
    EXPECT_EQ(loader->CountPooled(prefab), 0);
}

// An instance destroyed while out (with the piece it sat on, say) used to
// count as live for good: every later prewarm came up short by it.
TEST_F(PrefabLoaderTest, AnInstanceDestroyedWhileOutNoLongerCountsAsLive)
{
    loader->Spawn(prefab);
    const Ref<GameObject> lost = loader->Spawn(prefab);
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(lost.Get()), false);
    EXPECT_EQ(loader->CountLive(prefab), 1);
    // One of two instances is left, so the prewarm adds 5 - 1 = 4. Returning the destroyed one
    // afterwards must not raise that number.
    loader->Prewarm(prefab, 5);
    EXPECT_EQ(loader->CountPooled(prefab), 4);
    loader->Despawn(lost);
    EXPECT_EQ(loader->CountPooled(prefab), 4);
}

TEST_F(PrefabLoaderTest, ManyInstancesComeAndGoWithoutLoss)
{
    std::vector<Ref<GameObject>> made;
    // All 2000 are out before the first return, so none of them is a reused instance.
    for (int i = 0; i < 2000; ++i)
        made.push_back(loader->Spawn(prefab));
    for (const Ref<GameObject>& instance : made)
        loader->Despawn(instance);
    EXPECT_EQ(loader->CountPooled(prefab), 2000);
    EXPECT_EQ(loader->CountLive(prefab), 0);
}
} // namespace
