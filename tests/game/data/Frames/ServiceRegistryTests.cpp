/*
 * Checks that one service registry serves the whole process: the first one made fills and
 * publishes the table of services, a later one goes, and a lookup answers by class name. The first
 * test works through components on root objects and needs a frame to pass. The second uses the
 * static table with no registry object at all.
 */
#include "game/data/ConfigOverrides.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/WebRequestQueue.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/GameObject.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::ServiceRegistry;
using OrvexEngine::GameObject;

class ServiceRegistryTest : public GameFrameTest
{
protected:
    Ref<GameObject> MakeRoot() { return Make("GameRoot"); }
};

// Null means the call raised nothing, so a comparison with a class then fails. Exceptions other
// than script ones pass through to gtest.
const brisol::Class* ClassRaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const brisol::ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}

TEST_F(ServiceRegistryTest, TheFirstRegistryAddsAndRegistersItsServicesAndASecondOneGoes)
{
    Ref<GameObject> root = MakeRoot();
    Ref<ServiceRegistry> registry = root->AddComponent<ServiceRegistry>();
    ASSERT_TRUE(ServiceRegistry::IsReady());
    EXPECT_EQ(ServiceRegistry::Instance().Get(), registry.Get());
    Ref<Game::WebRequestQueue> queue = ServiceRegistry::Get<Game::WebRequestQueue>();
    ASSERT_FALSE(queue.IsNull());
    EXPECT_EQ(queue.Get(), root->GetComponent<Game::WebRequestQueue>().Get());
    EXPECT_FALSE(ServiceRegistry::Get<Game::ConfigOverrides>().IsNull());

    Ref<GameObject> second = MakeRoot();
    second->AddComponent<ServiceRegistry>();
    Frame(0.02);
    // `second` still holds a reference, so the destruction shows in the engine's conversion to
    // bool, not in a null reference.
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(second.Get())));
    EXPECT_EQ(ServiceRegistry::Instance().Get(), registry.Get());
    EXPECT_EQ(ServiceRegistry::Get<Game::WebRequestQueue>().Get(), queue.Get());
}

TEST_F(ServiceRegistryTest, RegisterReplacesAndUnknownClassesRaiseTheMissingKeyError)
{
    EXPECT_EQ(ClassRaisedBy([] { ServiceRegistry::Get<Game::WebRequestQueue>(); }),
              brisol::KeyNotFoundException::StaticClass());
    const Ref<brisol::String> first = Text("first");
    const Ref<brisol::String> second = Text("second");
    EXPECT_TRUE(ServiceRegistry::Register("Game.Custom", first));
    EXPECT_TRUE(ServiceRegistry::Register("Game.Custom", second));
    EXPECT_EQ(ServiceRegistry::TheServices()->get_Item(ServiceRegistry::KeyOf("Game.Custom")).Get(),
              second.Get());
    // Get finds the entry by class name and then casts it: text stored under that name raises the
    // cast error, while a stored null counts as an entry and comes back as null.
    ServiceRegistry::Register("Game.WebRequestQueue", first);
    EXPECT_EQ(ClassRaisedBy([] { ServiceRegistry::Get<Game::WebRequestQueue>(); }),
              brisol::InvalidCastException::StaticClass());
    ServiceRegistry::Register("Game.WebRequestQueue", nullptr);
    EXPECT_TRUE(ServiceRegistry::Get<Game::WebRequestQueue>().IsNull());
}
} // namespace
