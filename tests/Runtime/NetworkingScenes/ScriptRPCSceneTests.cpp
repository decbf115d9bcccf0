/*
 * Sends RPCs between managers in one process and checks which script methods run, on which peer
 * and with what arguments and message record. The script classes append a line per call to one
 * shared list, which the tests wait on and then empty. Peers hold separate objects with the same
 * view id, and that id is how a call sent from one peer finds its object on another. A class must
 * be registered before objects carrying it are made, which SetUp takes care of.
 */
#include "ScriptedPeersFixture.h"

#include "Runtime/Networking/StatePacker.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Attributes.h"
#include "scriptapi/NetworkMessageInfo.h"
#include "scriptapi/Vector3.h"

#include <gmock/gmock.h>

#include <cstdio>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace SceneRPCScripts
{
using brisol::IEnumerator;
using brisol::Ref;
using OrvexEngine::NetworkMessageInfo;

// One list for all peers, so a line has to name its object to show where a call ran. As a
// function-local static it is built on first use.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

std::string NameOf(OrvexEngine::Component& script)
{
    return brisol::StringToUTF8(script.get_gameObject()->get_name().Get());
}

// Expected and actual times both pass through this rounding to three decimals, so they can be
// compared as text.
std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", seconds);
    return text;
}

// Says on which object a call ran, with what, sent when and by whom.
class Scoreboard : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Scoreboard, OrvexEngine::MonoBehaviour)

public:
    // The sender packs only the points; the message record is filled in on the peer that runs the
    // call.
    void Score(int32_t points, NetworkMessageInfo info)
    {
        Calls().push_back(NameOf(*this) + " Score " + std::to_string(points) + " at " +
                          Seconds(info.get_timestamp()) + " from " + std::to_string(info.get_sender().index));
    }
    // The record first: the value after it must still be the sender's.
    void Stamp(NetworkMessageInfo info, int32_t value)
    {
        Ref<OrvexEngine::NetworkView> view = info.get_networkView();
        Calls().push_back(NameOf(*this) + " Stamp " + std::to_string(value) + " from " +
                          std::to_string(info.get_sender().index) + " on " +
                          (view == nullptr ? std::string("no view") : NameOf(*view)));
    }
    // The loop yields after each step: Walk(2) logs "Walk 0" within the call, "Walk 1" on the
    // first resume and "Walk done" on the second. Walk(0) would log "Walk done" at once.
    Ref<IEnumerator> Walk(int32_t steps)
    {
        for (int32_t step = 0; step < steps; ++step)
        {
            Calls().push_back("Walk " + std::to_string(step));
            co_yield nullptr;
        }
        Calls().push_back("Walk done");
    }
};

// Scripts sharing the method name "Hit", for the search over one object.
class FirstHit : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(FirstHit, OrvexEngine::MonoBehaviour)

public:
    void Hit(int32_t amount) { Calls().push_back("FirstHit " + std::to_string(amount)); }
};
class SecondHit : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SecondHit, OrvexEngine::MonoBehaviour)

public:
    void Hit(int32_t amount) { Calls().push_back("SecondHit " + std::to_string(amount)); }
};
class VectorHit : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(VectorHit, OrvexEngine::MonoBehaviour)

public:
    // One packed int cannot fill a Vector3, so a "Hit" carrying one is reported as a mismatch and
    // the search moves on to the next script.
    void Hit(OrvexEngine::Vector3) { Calls().push_back("VectorHit"); }
};
class UnmarkedHit : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UnmarkedHit, OrvexEngine::MonoBehaviour)

public:
    void Hit(int32_t) { Calls().push_back("UnmarkedHit"); }
};

using OrvexEngine::RPC;

BRISOL_REGISTER(Scoreboard, "Bilm", "SceneRPCScripts")
void Scoreboard::Bind(brisol::ClassBuilder<Scoreboard>& c)
{
    // The bound name is what SendRPC's text is matched against, and the attribute is what allows
    // an arriving call to run the method.
    c.Method<&Scoreboard::Score>("Score").Attribute<RPC>();
    c.Method<&Scoreboard::Stamp>("Stamp").Attribute<RPC>();
    c.Method<&Scoreboard::Walk>("Walk").Attribute<RPC>();
}
BRISOL_REGISTER(FirstHit, "Bilm", "SceneRPCScripts")
void FirstHit::Bind(brisol::ClassBuilder<FirstHit>& c)
{
    c.Method<&FirstHit::Hit>("Hit").Attribute<RPC>();
}
BRISOL_REGISTER(SecondHit, "Bilm", "SceneRPCScripts")
void SecondHit::Bind(brisol::ClassBuilder<SecondHit>& c)
{
    c.Method<&SecondHit::Hit>("Hit").Attribute<RPC>();
}
BRISOL_REGISTER(VectorHit, "Bilm", "SceneRPCScripts")
void VectorHit::Bind(brisol::ClassBuilder<VectorHit>& c)
{
    c.Method<&VectorHit::Hit>("Hit").Attribute<RPC>();
}
BRISOL_REGISTER(UnmarkedHit, "Bilm", "SceneRPCScripts")
void UnmarkedHit::Bind(brisol::ClassBuilder<UnmarkedHit>& c)
{
    // Bound without the attribute: a call that meets this method first ends in an error, and later
    // scripts on the object are not tried.
    c.Method<&UnmarkedHit::Hit>("Hit");
}
} // namespace SceneRPCScripts

namespace
{
using namespace SceneRPCScripts;

constexpr int32_t kToServer = 0;
// Only this mode uses SendRPC's player argument; the other two are sent with -1.
constexpr int32_t kToPlayer = 3;
constexpr int32_t kToAllBuffered = 6;
const NetworkViewID kBoard = NetworkViewID::Scene(0, 1);

// Swapping empties the shared list as it is read, so a later wait for a nonempty list sees new
// calls only.
std::vector<std::string> TakeCalls()
{
    std::vector<std::string> taken;
    taken.swap(Calls());
    return taken;
}

// Packs in plain mode, so Ints({7}) is the 32 bits 00 00 00 07. The loop copies each value because
// the packer needs a variable it could also write to.
netkit::BitStream Ints(std::initializer_list<int32_t> values)
{
    netkit::BitStream stream;
    StatePacker packer(stream, false);
    for (int32_t value : values)
        packer.SerializeInt(value);
    return stream;
}

class ScriptRPCScene : public ScriptedPeersFixture
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<Scoreboard, FirstHit, SecondHit, VectorHit, UnmarkedHit>();
        ScriptedPeersFixture::SetUp();
        // The list outlives a test, so lines left by an earlier one are dropped here.
        TakeCalls();
    }

    // Takes the whole log and keeps errors and exceptions; entries of other types are gone
    // afterwards.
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

TEST_F(ScriptRPCScene, ABufferedCallToAllRunsEverywhereAndALaterClientGetsItFirstStampedWithItsJoining)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkManager* b = Join(server);
    // The script class is first cached here, after these managers were made.
    MakeObject<Scoreboard>(server, "server", kBoard);
    GameObject& onA = MakeObject<Scoreboard>(a, "A", kBoard);
    MakeObject<Scoreboard>(b, "B", kBoard);

    // Read just before sending, because the stamp must show the moment of sending also on peers
    // that run the call later.
    const std::string sentAt = Seconds(StampNow());
    const std::string fromA = std::to_string(a->GetPlayerID());
    ASSERT_TRUE(a->SendRPC(ViewOf(onA), "Score", kToAllBuffered, -1, Ints({5})));
    // Three lines, since the sender runs a call to all on its own object too. Their order across
    // the peers is not fixed, hence the unordered comparison.
    ASSERT_TRUE(UpdateUntil([] { return Calls().size() == 3; }));
    // B hears it from the server, which passed it on.
    EXPECT_THAT(TakeCalls(), UnorderedElementsAre("A Score 5 at " + sentAt + " from " + fromA,
                                                  "server Score 5 at " + sentAt + " from " + fromA,
                                                  "B Score 5 at " + sentAt + " from 0"));
    // The server keeps the call itself, and this stored entry is what the later client receives.
    ASSERT_EQ(server->GetBufferedRPCs().size(), 1u);

    // This manager is made after the class was cached.
    foundation::AdvanceVirtualClock(5.0);
    NetworkManager* c = MakeSide();
    // The object must exist before connecting, or the buffered call would arrive with no view to
    // run on.
    MakeObject<Scoreboard>(c, "C", kBoard);
    // The clock has moved on by 5.0 since the call was sent, so this time cannot be confused with
    // sentAt. The sender is 0 because the server delivers the stored call.
    const std::string joinedAt = Seconds(StampNow());
    ASSERT_EQ(c->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
    ASSERT_TRUE(UpdateUntil([] { return !Calls().empty(); }));
    EXPECT_THAT(TakeCalls(), ElementsAre("C Score 5 at " + joinedAt + " from 0"));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(ScriptRPCScene, ACallToAnotherClientPassesThroughTheServerAndRunsOnlyOnItsTarget)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkManager* b = Join(server);
    MakeObject<Scoreboard>(server, "server", kBoard);
    GameObject& onA = MakeObject<Scoreboard>(a, "A", kBoard);
    MakeObject<Scoreboard>(b, "B", kBoard);

    ASSERT_TRUE(a->SendRPC(ViewOf(onA), "Score", kToPlayer, b->GetPlayerID(), Ints({9})));
    ASSERT_TRUE(UpdateUntil([] { return !Calls().empty(); }));
    // Whatever the server did with it, it did before passing it on.
    ASSERT_EQ(Calls().size(), 1u);
    // Checks only the start of the line, as the time stamp does not matter here.
    EXPECT_EQ(Calls().front().rfind("B Score 9 at ", 0), 0u) << Calls().front();
    EXPECT_TRUE(server->GetBufferedRPCs().empty());
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// Which of the server object's scripts runs a client's call carrying one int.
TEST_F(ScriptRPCScene, TheFirstScriptWhoseMethodTakesTheCallRunsIt)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    const std::string mismatch = "Failed to invoke arriving RPC method because the parameters didn't match "
                                 "the function declaration. 'Hit' of 'VectorHit'.";
    const std::string unmarked = "RPC call failed because the function 'Hit' in 'UnmarkedHit' does not have "
                                 "the RPC attribute. You need to add the RPC attribute in front of the "
                                 "function declaration";
    struct Case
    {
        const char* name;
        NetworkViewID viewID;
        std::vector<std::string> calls;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"both take it: the first", NetworkViewID::Scene(0, 2), {"FirstHit 7"}, {}},
        {"the first's arguments do not match: the second",
         NetworkViewID::Scene(0, 3),
         {"SecondHit 7"},
         {mismatch}},
        {"the first lacks the attribute: none", NetworkViewID::Scene(0, 4), {}, {unmarked}},
    };
    // The order of the template arguments is the order in which the scripts are searched, and that
    // order decides the outcome of the cases.
    MakeObject<FirstHit, SecondHit>(server, "both", cases[0].viewID);
    MakeObject<VectorHit, SecondHit>(server, "vector first", cases[1].viewID);
    MakeObject<UnmarkedHit, SecondHit>(server, "unmarked first", cases[2].viewID);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The sender's object carries no scripts, so any line or error must come from the server's
        // object.
        GameObject& sender = MakeObject<>(a, c.name, c.viewID);
        TakeErrors();
        ASSERT_TRUE(a->SendRPC(ViewOf(sender), "Hit", kToServer, -1, Ints({7})));
        std::vector<std::string> errors;
        // The wait ends on the first line or error. The mismatch case expects both, so the error
        // and the second script's run have to happen within one update.
        ASSERT_TRUE(UpdateUntil(
            [&]
            {
                // TakeErrors empties the log each time, so the errors are gathered across the
                // repeated checks.
                for (std::string& error : TakeErrors())
                    errors.push_back(std::move(error));
                return !Calls().empty() || !errors.empty();
            }));
        EXPECT_EQ(TakeCalls(), c.calls);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST_F(ScriptRPCScene, AMessageRecordParameterReadsNoBitsAndNamesTheCallsSenderAndView)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    MakeObject<Scoreboard>(server, "server", kBoard);
    GameObject& onA = MakeObject<Scoreboard>(a, "A", kBoard);

    // The payload is a single int although Stamp takes the record first. If the record used up any
    // bits, the value would not come out as 7.
    ASSERT_TRUE(a->SendRPC(ViewOf(onA), "Stamp", kToServer, -1, Ints({7})));
    ASSERT_TRUE(UpdateUntil([] { return !Calls().empty(); }));
    // The view named is the one on the server that received the call, not the sender's view "A".
    EXPECT_THAT(TakeCalls(),
                ElementsAre("server Stamp 7 from " + std::to_string(a->GetPlayerID()) + " on server"));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(ScriptRPCScene, ACallReturningAnEnumeratorGoesOnAsACoroutineOverTheServersFrames)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    MakeObject<Scoreboard>(server, "server", kBoard);
    GameObject& onA = MakeObject<Scoreboard>(a, "A", kBoard);

    ASSERT_TRUE(a->SendRPC(ViewOf(onA), "Walk", kToServer, -1, Ints({2})));
    ASSERT_TRUE(UpdateUntil([] { return !Calls().empty(); }));
    // The first step runs within the call itself, before any frame has passed.
    EXPECT_THAT(TakeCalls(), ElementsAre("Walk 0"));
    // Put in the table before the first Frame, which from here on takes the place of the explicit
    // updates; each frame then has to resume the coroutine exactly once.
    SetManagerInTable(kNetworkManager, server);
    Frame(0.1);
    EXPECT_THAT(TakeCalls(), ElementsAre("Walk 1"));
    Frame(0.1);
    EXPECT_THAT(TakeCalls(), ElementsAre("Walk done"));
}
} // namespace
