/*
 * Runs script components of brisol classes on networked objects and checks what their state and
 * instantiation messages receive. The scripts leave their traces in function-local statics (the
 * call list, the scores by object name and the last stream), which the tests compare after
 * updating the peers. A state test puts a score on the server, moves the held clock and updates
 * until the clients' scores match. The instantiation test packs its message by hand instead, so
 * that the number of ids can differ from the number of views in the prefab.
 */
#include "ScriptedPeersFixture.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Networking/StatePacker.h"
#include "Runtime/Transform/Transform.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/BitStream.h"
#include "scriptapi/NetworkMessageInfo.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <map>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace SceneStateScripts
{
using brisol::Ref;
using OrvexEngine::BitStream;
using OrvexEngine::NetworkMessageInfo;

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Each object's score by its name: what a writer sends, what a reader got.
std::map<std::string, int32_t>& Scores()
{
    // Looking up an unseen name adds it with 0. The tests therefore send scores other than 0, or a
    // wait for the clients could end before anything arrived.
    static std::map<std::string, int32_t> scores;
    return scores;
}

// The stream of the last call, kept past its end as a careless script would.
Ref<BitStream>& KeptStream()
{
    // Being static, this reference outlives a test, so TearDown has to clear it before the fixture
    // shuts down.
    static Ref<BitStream> kept;
    return kept;
}

// The name is the key into Scores(). All sides share one process and one map, so their objects
// need different names, or a client would seem to have the server's score without receiving it.
std::string NameOf(OrvexEngine::Component& script)
{
    return brisol::StringToUTF8(script.get_gameObject()->get_name().Get());
}

std::string Describe(const NetworkMessageInfo& info)
{
    char text[96];
    std::snprintf(text, sizeof(text), "at %.3f from %d view %d", info.get_timestamp(),
                  info.get_sender().index, info.m_ViewID.b);
    return text;
}

class Tally : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Tally, OrvexEngine::MonoBehaviour)

public:
    // One body serves both directions, because Serialize takes the score by reference. On the
    // server it sends the 5 found in the map and storing it back changes nothing; on "A" the local
    // starts at 0, becomes 5 and is stored.
    void OnSerializeNetworkView(Ref<BitStream> stream, NetworkMessageInfo info)
    {
        const std::string name = NameOf(*this);
        int32_t score = Scores()[name];
        stream->Serialize(score);
        Scores()[name] = score;
        Calls().push_back(name + (stream->get_isWriting() ? " wrote " : " read ") + std::to_string(score) +
                          " " + Describe(info));
        KeptStream() = stream;
    }
};

// The stream alone, as the message also allows.
class BareTally : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(BareTally, OrvexEngine::MonoBehaviour)

public:
    // Records no call and keeps no stream, so a test sees its work only in Scores().
    void OnSerializeNetworkView(Ref<BitStream> stream)
    {
        const std::string name = NameOf(*this);
        int32_t score = Scores()[name];
        stream->Serialize(score);
        Scores()[name] = score;
    }
};

class Spawned : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Spawned, OrvexEngine::MonoBehaviour)

public:
    void OnNetworkInstantiate(NetworkMessageInfo info)
    {
        Calls().push_back(NameOf(*this) + " instantiated " + Describe(info));
    }
};

BRISOL_REGISTER(Tally, "Bilm", "SceneStateScripts")
void Tally::Bind(brisol::ClassBuilder<Tally>& c)
{
    c.Method<&Tally::OnSerializeNetworkView>("OnSerializeNetworkView");
}
BRISOL_REGISTER(BareTally, "Bilm", "SceneStateScripts")
void BareTally::Bind(brisol::ClassBuilder<BareTally>& c)
{
    c.Method<&BareTally::OnSerializeNetworkView>("OnSerializeNetworkView");
}
BRISOL_REGISTER(Spawned, "Bilm", "SceneStateScripts")
void Spawned::Bind(brisol::ClassBuilder<Spawned>& c)
{
    c.Method<&Spawned::OnNetworkInstantiate>("OnNetworkInstantiate");
}
} // namespace SceneStateScripts

namespace
{
using namespace SceneStateScripts;

// Each side gives its own object this same id, which is what pairs the server's view with the
// clients'. The "view 1" in the expected texts comes from it.
const NetworkViewID kTally = NetworkViewID::Scene(0, 1);

std::vector<std::string> TakeCalls()
{
    std::vector<std::string> taken;
    // Swapping with an empty vector also clears the shared list, so the next take holds only later
    // calls.
    taken.swap(Calls());
    return taken;
}

class ScriptStateScene : public ScriptedPeersFixture
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<Tally, BareTally, Spawned>();
        ScriptedPeersFixture::SetUp();
        // The statics keep what an earlier test in the process left. A leftover score of 5 for "A"
        // and "B" would end the first wait at once.
        TakeCalls();
        Scores().clear();
    }

    void TearDown() override
    {
        KeptStream() = nullptr;
        ScriptedPeersFixture::TearDown();
    }

    // Takes the whole log but returns only errors and exceptions, in order. Entries of other types
    // are dropped and can't be read afterwards.
    std::vector<std::string> TakeErrors()
    {
        std::vector<std::string> errors;
        for (LogCapture::Entry& entry : log.Take())
        {
            if (entry.type == kLogTypeError || entry.type == kLogTypeException)
                errors.push_back(std::move(entry.message));
        }
        return errors;
    }
};

TEST_F(ScriptStateScene, AnObservedScriptWritesItsStateOnTheServerAndReadsItOnEachClient)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkManager* b = Join(server);
    MakeObject<Tally>(server, "server", kTally, true);
    MakeObject<Tally>(a, "A", kTally, true);
    MakeObject<Tally>(b, "B", kTally, true);
    Scores()["server"] = 5;

    // With the clock held no state goes out; 0.1 s is more than the send interval, which the
    // three-peer scene passes with a little over 1/15 s.
    foundation::AdvanceVirtualClock(0.1);
    // Read after the clock was moved and before the updates. The clock then stands still, so the
    // stamp the clients read is this one, and the same "%.3f" as in Describe makes the texts
    // equal.
    const std::string sentAt = []
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%.3f", StampNow());
        return std::string(text);
    }();
    // Both clients must be waited for, since either may be served first; that is also why the
    // calls are compared in any order.
    ASSERT_TRUE(UpdateUntil([] { return Scores()["A"] == 5 && Scores()["B"] == 5; }));
    // Writing, the record names only the view.
    EXPECT_THAT(TakeCalls(), UnorderedElementsAre("server wrote 5 at -1.000 from -1 view 1",
                                                  "A read 5 at " + sentAt + " from 0 view 1",
                                                  "B read 5 at " + sentAt + " from 0 view 1"));
    EXPECT_THAT(TakeErrors(), IsEmpty());

    // The stream lives as long as the call: kept, it reaches no packer.
    ASSERT_FALSE(KeptStream().IsNull());
    int32_t value = 0;
    const RaisedScriptException raised = CatchRaised([&] { KeptStream()->Serialize(value); });
    EXPECT_EQ(raised.exceptionClass, brisol::NullReferenceException::StaticClass());
    EXPECT_EQ(raised.message, "CHECK_PTR");

    // A second round shows that the exception from the kept stream leaves later sending and
    // reading intact. It needs its own clock step, as the interval starts again.
    Scores()["server"] = 8;
    foundation::AdvanceVirtualClock(0.1);
    ASSERT_TRUE(UpdateUntil([] { return Scores()["A"] == 8 && Scores()["B"] == 8; }));
}

TEST_F(ScriptStateScene, AStateMethodWithoutTheMessageRecordTakesTheStreamAlone)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    MakeObject<BareTally>(server, "server", kTally, true);
    MakeObject<BareTally>(a, "A", kTally, true);
    Scores()["server"] = 3;
    foundation::AdvanceVirtualClock(0.1);
    ASSERT_TRUE(UpdateUntil([] { return Scores()["A"] == 3; }));
    // The empty log matters as much as the score: a method with one parameter is accepted without
    // a complaint.
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// The instantiation message as a sender writes it: group 0, the whole
// prefab at the origin, then the count and the ids.
netkit::BitStream InstantiateMessage(const AssetGUID& asset, std::vector<NetworkViewID> viewIDs)
{
    netkit::BitStream stream;
    StatePacker packer(stream, false);
    // The packer's functions take their values by reference, so even constants need a named
    // variable. The order of the calls is the layout of the message and can't be changed alone.
    int32_t group = 0;
    packer.SerializeInt(group);
    for (uint32_t word : asset.data)
    {
        // The cast only changes the type; the 32 bits of the word go out as they are.
        int32_t value = static_cast<int32_t>(word);
        packer.SerializeInt(value);
    }
    // All eight bits are set whether char is signed or not.
    char wholePrefab = static_cast<char>(255);
    Vector3f position(0, 0, 0);
    Quaternionf rotation = Quaternionf::identity;
    int32_t count = static_cast<int32_t>(viewIDs.size());
    packer.SerializeChar(wholePrefab);
    packer.SerializeVector3(position);
    packer.SerializeQuaternion(rotation);
    packer.SerializeInt(count);
    for (NetworkViewID& viewID : viewIDs)
        packer.SerializeViewID(viewID);
    return stream;
}

TEST_F(ScriptStateScene, APrefabWithTwoViewsSentThreeIdsTakesTwoAndItsScriptsHearOfIt)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    // A turret with a view, a script that listens, a script component whose
    // script is gone, and a barrel below with a second view.
    SetManagerInTable(kNetworkManager, nullptr);
    // No manager is loaded while the prefab is built. A view joins the manager loaded when it
    // wakes, and the prefab's own views must not count among the server's.
    Ref<OrvexEngine::GameObject> turret =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Turret"));
    turret->AddComponent<OrvexEngine::NetworkView>();
    turret->AddComponent<Spawned>();
    auto& prefab = *ScriptingObjectToNative<GameObject>(turret.Get());
    // A bare MonoBehaviour without a script plays the component whose script is gone; the second
    // expected error is about its clone.
    prefab.AddComponentInternal(Make<MonoBehaviour>());
    Ref<OrvexEngine::GameObject> barrel =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Barrel"));
    barrel->AddComponent<OrvexEngine::NetworkView>();
    // The barrel's view counts for the prefab only because it sits below the turret, which makes
    // two views for the three ids sent.
    ScriptingObjectToNative<GameObject>(barrel.Get())->GetTransform().SetParent(&prefab.GetTransform(), 0);
    AssetGUID asset;
    // The same id keys the server's prefab map and goes out in the message; that is how the server
    // finds the turret.
    asset.data[0] = 7;
    server->GetAssetToPrefab()[asset] = PPtr<GameObject>(&prefab);
    server->AwakeFromLoad(kDidLoadFromDisk);
    // Drops whatever building the prefab logged, so that the final check sees only errors of the
    // instantiation.
    TakeErrors();

    const NetworkViewID one = NetworkViewID::Allocated(1), two = NetworkViewID::Allocated(2),
                        three = NetworkViewID::Allocated(3);
    // Taken once and handed to the RPC, so the expected text can be made from the very stamp that
    // was sent.
    const uint64_t sentMs = netkit::Peer::GetTimeMs();
    netkit::BitStream message = InstantiateMessage(asset, {one, two, three});
    ASSERT_TRUE(a->GetPeer().RPC("__RPCNetworkInstantiate", &message, netkit::Priority::kHigh,
                                 netkit::Reliability::kReliableOrdered, 0, a->GetServerAddress(), false,
                                 &sentMs));
    ASSERT_TRUE(UpdateUntil([] { return !Calls().empty(); }));

    // Whole milliseconds become seconds with three decimals: 100250 would read "100.250".
    char stamp[16];
    std::snprintf(stamp, sizeof(stamp), "%.3f", static_cast<double>(sentMs) / 1000.0);
    EXPECT_THAT(TakeCalls(), ElementsAre("Turret(Clone) instantiated at " + std::string(stamp) + " from " +
                                         std::to_string(a->GetPlayerID()) + " view 0"));
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre("Network.Instantiate received non-matching number of view id's as contained in prefab",
                    "Network instantiated object, Turret(Clone), has a missing script component attached"));
    // UpdateUntil leaves the manager of the last side updated in the table, here the client's, so
    // the server's is loaded again before its views are looked up.
    SetManagerInTable(kNetworkManager, server);
    // The ids are dealt out from the front of the list: the first two name views and the surplus
    // third names none.
    EXPECT_NE(server->LookUpNetworkView(one), nullptr);
    EXPECT_NE(server->LookUpNetworkView(two), nullptr);
    EXPECT_EQ(server->LookUpNetworkView(three), nullptr);
}
} // namespace
