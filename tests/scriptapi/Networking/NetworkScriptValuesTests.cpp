/*
 * Checks the values scripts exchange with the networking layer (state streams, players, view ids,
 * message records) and the signatures the engine accepts for the two networking messages. The
 * stream tests put a StatePacker over a netkit bit stream and wrap it as a script stream, so a
 * test can act through the wrapper and then inspect the packer and the bits. Player and view
 * queries go to the fixture's manager, which has no connections. Errors gather in the fixture's
 * log until TakeErrors empties it, so a test takes them right after the step it judges.
 */
#include "NetworkScriptFixture.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Networking/BitStreamInternalCalls.h"
#include "Runtime/Networking/NetworkViewIDInternalCalls.h"
#include "Runtime/Networking/ScriptNetworkingHooks.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/BitStream.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/NetworkMessageInfo.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace
{
using brisol::Ref;
using OrvexEngine::BitStream;
using OrvexEngine::NetworkMessageInfo;
using OrvexEngine::NetworkPlayer;
using OrvexEngine::NetworkView;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;
using ScriptViewID = OrvexEngine::NetworkViewID;

std::string Text(const Ref<brisol::String>& text)
{
    return text.IsNull() ? "null" : brisol::StringToUTF8(text.Get());
}

class NetworkScriptValuesTest : public NetworkScriptFixture
{
protected:
    // A script stream over a packer of the stream, as the engine hands one to
    // a state callback.
    Ref<BitStream> ScriptStream(StatePacker& packer)
    {
        // The wrapper works on the packer it is given and not on a copy: tests write through the
        // stream and then ask the packer HasChanged. The packer and its bits therefore have to
        // stay alive while the stream is used.
        return brisol::RefCast<BitStream>(NewScriptBitStream(packer));
    }
};

// Every overload goes through the typed call of its value, so what one side
// writes the other reads back into its own variables.
TEST_F(NetworkScriptValuesTest, WhatAWritingStreamSerializesAReadingStreamGivesBack)
{
    // One Serialize serves both directions, because the stream's overloads take references: a
    // writing stream sends these fields and a reading stream overwrites them. Sharing the method
    // also keeps the two sides in the same order, without which a value would be read from another
    // value's bits.
    struct Values
    {
        // The starting values given here differ from what the test sends, so a field the reading
        // stream leaves alone shows up as a failed comparison.
        bool flag = false;
        char16_t letter = 0;
        int16_t small = 0;
        int32_t number = 0;
        float ratio = 0.0f;
        Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
        Vector3 position;
        NetworkPlayer player{0};
        ScriptViewID view{0, 0, 0};
        Ref<brisol::String> name;

        void Serialize(BitStream& stream)
        {
            stream.Serialize(flag);
            stream.Serialize(letter);
            stream.Serialize(small);
            stream.Serialize(number);
            stream.Serialize(ratio);
            stream.Serialize(rotation);
            stream.Serialize(position);
            stream.Serialize(player);
            stream.Serialize(view);
            stream.Serialize(name);
        }
    };
    Values sent;
    sent.flag = true;
    sent.letter = u'Z';
    sent.small = -12345;
    sent.number = 1 << 30;
    sent.ratio = 0.75f;
    // Not of unit length (the squares add up to 1.25), so getting y = 1 and w = 0.5 back also
    // shows that the components travel without being normalized.
    sent.rotation = Quaternion(0.0f, 1.0f, 0.0f, 0.5f);
    sent.position = Vector3(-1.0f, 2.0f, 8.0f);
    sent.player = NetworkPlayer(4);
    sent.view = ScriptViewID{3, 700, 1};
    sent.name = brisol::NewStringFromUTF8("Ada");
    netkit::BitStream bits;
    StatePacker writer(bits, false);
    Ref<BitStream> writing = ScriptStream(writer);
    ASSERT_FALSE(writing.IsNull());
    EXPECT_TRUE(writing->get_isWriting());
    EXPECT_FALSE(writing->get_isReading());
    sent.Serialize(*writing);

    StatePacker reader(bits, true);
    Ref<BitStream> reading = ScriptStream(reader);
    EXPECT_TRUE(reading->get_isReading());
    Values received;
    received.Serialize(*reading);
    // Both checks are needed: a reader that took fewer bits than the writer wrote could still be
    // Ok, and the unread count catches that.
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(bits.GetNumberOfUnreadBits(), 0u);
    EXPECT_TRUE(received.flag);
    EXPECT_EQ(received.letter, u'Z');
    EXPECT_EQ(received.small, -12345);
    EXPECT_EQ(received.number, 1 << 30);
    EXPECT_EQ(received.ratio, 0.75f);
    EXPECT_EQ(received.rotation.y, 1.0f);
    EXPECT_EQ(received.rotation.w, 0.5f);
    EXPECT_EQ(received.position.x, -1.0f);
    EXPECT_EQ(received.position.z, 8.0f);
    EXPECT_EQ(received.player.index, 4);
    EXPECT_TRUE(ScriptViewID::op_Equality(received.view, sent.view));
    EXPECT_EQ(Text(received.name), "Ada");
}

TEST_F(NetworkScriptValuesTest, ABooleanInAnIntTravelsAsOneBitAndComesBackAsZeroOrOne)
{
    // leftInVariable is what writing does to the caller's own int: 5 and -1 are both turned into 1
    // in place, besides being sent as a set bit.
    struct Case
    {
        int32_t value;
        int32_t leftInVariable;
        bool bitWritten;
    };
    for (const Case& c : {Case{5, 1, true}, Case{-1, 1, true}, Case{1, 1, true}, Case{0, 0, false}})
    {
        SCOPED_TRACE(c.value);
        netkit::BitStream bits;
        StatePacker writer(bits, false);
        int32_t variable = c.value;
        ScriptStream(writer)->Serializeb(variable);
        EXPECT_EQ(variable, c.leftInVariable);
        ASSERT_EQ(bits.GetNumberOfBitsUsed(), 1u);
        // Starts as the opposite of the expected bit, so a read that fails and leaves it alone
        // cannot pass.
        bool bit = !c.bitWritten;
        bits.ReadBit(bit);
        EXPECT_EQ(bit, c.bitWritten);
    }
}

// The overloads without a delta pass 0.00001: a float that moved by less is
// sent as unchanged in the delta form, one that moved by more is sent.
TEST_F(NetworkScriptValuesTest, FloatsVectorsAndQuaternionsWithoutADeltaUseTheDefaultOne)
{
    struct Case
    {
        float moved;
        bool sent;
    };
    for (const Case& c : {Case{0.000005f, false}, Case{0.00002f, true}})
    {
        SCOPED_TRACE(c.moved);
        // Eight floats of 1, laid out in the order of the calls below: the ratio, three for the
        // position, four for the rotation. A changed call order would compare a value with another
        // value's floats.
        const std::vector<float> previousState(1 + 3 + 4, 1.0f);
        netkit::BitStream bits;
        std::vector<uint8_t> newState;
        StatePacker writer(bits, reinterpret_cast<const uint8_t*>(previousState.data()),
                           previousState.size() * sizeof(float), &newState, false);
        Ref<BitStream> stream = ScriptStream(writer);
        // Each of the three values moves in just one float, so three of the eight floats differ: 8
        // flags and 3 * 32 bits make 104 bits when 0.00002 is over the delta, and 8 bits remain
        // when 0.000005 is under it.
        float ratio = 1.0f + c.moved;
        Vector3 position(1.0f + c.moved, 1.0f, 1.0f);
        Quaternion rotation(1.0f, 1.0f, 1.0f, 1.0f + c.moved);
        stream->Serialize(ratio);
        stream->Serialize(position);
        stream->Serialize(rotation);
        EXPECT_EQ(writer.HasChanged(), c.sent);
        // One change flag per float, the float itself behind each changed one.
        EXPECT_EQ(bits.GetNumberOfBitsUsed(), 8u + (c.sent ? 3u * 32u : 0u));
    }
}

TEST_F(NetworkScriptValuesTest, StreamsWithoutANativeStreamRaiseANullReference)
{
    netkit::BitStream bits;
    StatePacker packer(bits, false);
    Ref<BitStream> detached = ScriptStream(packer);
    // Detaching cuts the wrapper from its packer while the packer itself lives on, so the
    // exception comes from the wrapper's check and not from a dead packer.
    DetachScriptBitStream(detached.Get());
    // Two ways to lack a native stream: an object made directly, which was never given one, and a
    // wrapper whose stream was taken away.
    const Ref<BitStream> streams[] = {brisol::New<BitStream>(), detached};
    for (const Ref<BitStream>& stream : streams)
    {
        int32_t number = 3;
        const RaisedScriptException raised = CatchRaised([&] { stream->Serialize(number); });
        EXPECT_EQ(raised.exceptionClass, brisol::NullReferenceException::StaticClass());
        EXPECT_EQ(raised.message, "CHECK_PTR");
        EXPECT_EQ(CatchRaised([&] { stream->get_isReading(); }).message, "CHECK_PTR");
    }
    // The detached stream came from a packer over these bits, so zero here shows that the refused
    // Serialize wrote nothing.
    EXPECT_EQ(bits.GetNumberOfBitsUsed(), 0u);
}

TEST_F(NetworkScriptValuesTest, PlayersCompareByIndexAndAreMadeOnlyByTheNetworkLayer)
{
    EXPECT_TRUE(NetworkPlayer::op_Equality(NetworkPlayer::get_unassigned(), NetworkPlayer::get_unassigned()));
    EXPECT_FALSE(NetworkPlayer::op_Equality(NetworkPlayer::get_unassigned(), NetworkPlayer(0)));
    EXPECT_EQ(Text(NetworkPlayer(-2).ToString()), "-2");
    const NetworkPlayer seven(7);
    Ref<brisol::Object> boxedSeven = brisol::Box(NetworkPlayer(7));
    // The same number in a box of another type: Equals has to tell the boxed classes apart, or the
    // int 7 would equal player 7.
    Ref<brisol::Object> boxedInt = brisol::Box<int32_t>(7);
    EXPECT_TRUE(seven.Equals(boxedSeven.Get()));
    EXPECT_FALSE(seven.Equals(boxedInt.Get()));

    log.Take();
    // Building a player from an address and a port logs an error and leaves index 0 instead of
    // raising.
    const NetworkPlayer made(brisol::NewStringFromUTF8("10.0.0.1"), 25000);
    EXPECT_EQ(made.index, 0);
    EXPECT_THAT(TakeErrors(), SizeIs(1));
}

// A manager that has started nothing has no players: every query by index
// answers its "none" value, the GUID "0" included (the kit would answer its
// own identifier for the address of no player).
TEST_F(NetworkScriptValuesTest, PlayersNoConnectionHasAnswerWithNothing)
{
    for (int32_t index : {5, -2, -1})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Text(NetworkPlayer::Internal_GetIPAddress(index)), "");
        EXPECT_EQ(NetworkPlayer::Internal_GetPort(index), 0);
        EXPECT_EQ(Text(NetworkPlayer::Internal_GetGUID(index)), "0");
    }
    EXPECT_EQ(Text(NetworkPlayer::get_externalIP()), "");
    EXPECT_EQ(NetworkPlayer::get_externalPort(), 0);
    // The device's own address does not wait for a connection.
    EXPECT_EQ(Text(NetworkPlayer::Internal_GetLocalIP()), manager->GetLocalIP());
    EXPECT_EQ(NetworkPlayer::Internal_GetLocalPort(), 0);
    // This and the GUID below are compared with the manager's and the peer's own answers rather
    // than with literals, so the test holds whatever they report.
    EXPECT_EQ(NetworkPlayer::Internal_GetPlayerIndex(), manager->GetPlayerID());
    EXPECT_EQ(Text(NetworkPlayer::Internal_GetLocalGUID()),
              manager->GetPeer().GetGuidFromSystemAddress(netkit::kUnassignedSystemAddress).ToString());
}

// The view lookup and the local address come from other parts of the layer,
// through the functions they install.
TEST_F(NetworkScriptValuesTest, ViewLookupAndLocalAddressGoThroughWhatIsInstalled)
{
    // Static, so the lambda below can use them without a capture. NetworkViewID is the engine's
    // own type here; the id passed in is a ScriptNetworkViewID and is converted on the way.
    static NetworkViewID asked;
    static Object* answer = nullptr;
    answer = Make<GameObject>();
    SetNetworkViewFinder(
        [](const NetworkViewID& viewID) -> Object*
        {
            asked = viewID;
            return answer;
        });
    SetLocalIPSource([] { return std::string("10.1.2.3"); });
    const ScriptNetworkViewID id{2, 77, 1};
    // Wrappers are compared by reference: both sides have to yield the same script object for the
    // native one, not two equal ones.
    EXPECT_EQ(NetworkViewFind(&id).Get(), ScriptingWrapperFor(answer).Get());
    EXPECT_EQ(asked, NetworkViewID::Scene(2, 77));
    // This peer's own player answers with the local address, any other by its record.
    EXPECT_EQ(Text(NetworkPlayer(manager->GetPlayerID()).get_ipAddress()), "10.1.2.3");
    EXPECT_EQ(Text(NetworkPlayer(manager->GetPlayerID() + 5).get_ipAddress()), "");
    // What was installed outlives the test, so both functions are taken out again; otherwise a
    // later lookup would answer with this test's object.
    SetNetworkViewFinder(nullptr);
    SetLocalIPSource(nullptr);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// Classes nothing names by symbol would be left out of the program.
TEST_F(NetworkScriptValuesTest, EachClassIsFoundByName)
{
    for (const char* name :
         {"RPC", "NetworkPlayer", "NetworkViewID", "NetworkMessageInfo", "NetworkView", "BitStream"})
        EXPECT_NE(brisol::FindClassInAnyImage("OrvexEngine", name), nullptr) << name;
}

TEST_F(NetworkScriptValuesTest, ViewIDsCompareByAllThreeWordsAndHashIgnoringTheirOrder)
{
    const ScriptViewID unassigned = ScriptViewID::get_unassigned();
    EXPECT_EQ(unassigned.a | unassigned.b | unassigned.c, 0);
    EXPECT_TRUE(ScriptViewID::op_Equality(unassigned, ScriptViewID::get_unassigned()));
    EXPECT_EQ(Text(unassigned.ToString()), "AllocatedID: 0");
    EXPECT_EQ(Text(ScriptViewID{3, 700, 1}.ToString()), "SceneID: 700 Level Prefix: 3");

    // The same words in reverse order give equal hashes and yet unequal ids, so code that keys on
    // the hash must still compare the ids.
    const ScriptViewID forward{1, 2, 3};
    const ScriptViewID backward{3, 2, 1};
    EXPECT_EQ(forward.GetHashCode(), backward.GetHashCode());
    EXPECT_FALSE(ScriptViewID::op_Equality(forward, backward));
    EXPECT_TRUE(ScriptViewID::op_Inequality(forward, backward));
    Ref<brisol::Object> boxed = brisol::Box(ScriptViewID{1, 2, 3});
    EXPECT_TRUE(forward.Equals(boxed.Get()));
    EXPECT_FALSE(backward.Equals(boxed.Get()));
}

TEST_F(NetworkScriptValuesTest, AMessageRecordWithoutAViewGivesAViewThatEqualsNullButIsAnObject)
{
    NetworkMessageInfo info{};
    Ref<NetworkView> view = info.get_networkView();
    // The reference holds an object, so IsNull is false, while == nullptr asks whether the view
    // counts as missing and is true. A caller that relied on IsNull would take this for a usable
    // view.
    EXPECT_FALSE(view.IsNull());
    EXPECT_TRUE(view == nullptr);
    EXPECT_THAT(TakeErrors(), SizeIs(1));

    // An assigned id that no view has is looked up, and the lookup's error names it.
    info.m_ViewID = ScriptViewID{0, 12, 0};
    EXPECT_TRUE(info.get_networkView().IsNull());
    EXPECT_THAT(TakeErrors(),
                ElementsAre("View ID AllocatedID: 12 not found during lookup. Strange behaviour may occur"));
}

} // namespace

namespace StateScripts
{
using brisol::Ref;
using OrvexEngine::BitStream;
using OrvexEngine::NetworkMessageInfo;

class SyncsState : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SyncsState, OrvexEngine::MonoBehaviour)

public:
    void OnSerializeNetworkView(Ref<BitStream>) {}
    void OnNetworkInstantiate(NetworkMessageInfo) {}
};
// The stream followed by a message record is accepted too, while an int in place of the record is
// refused, which leaves that slot empty and logs an error naming the method.
class SyncsStateWithInfo : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SyncsStateWithInfo, OrvexEngine::MonoBehaviour)

public:
    void OnSerializeNetworkView(Ref<BitStream>, NetworkMessageInfo) {}
    void OnNetworkInstantiate(int32_t) {}
};

BRISOL_REGISTER(SyncsState, "Bilm", "StateScripts")
void SyncsState::Bind(brisol::ClassBuilder<SyncsState>& c)
{
    c.Method<&SyncsState::OnSerializeNetworkView>("OnSerializeNetworkView");
    c.Method<&SyncsState::OnNetworkInstantiate>("OnNetworkInstantiate");
}
BRISOL_REGISTER(SyncsStateWithInfo, "Bilm", "StateScripts")
void SyncsStateWithInfo::Bind(brisol::ClassBuilder<SyncsStateWithInfo>& c)
{
    c.Method<&SyncsStateWithInfo::OnSerializeNetworkView>("OnSerializeNetworkView");
    c.Method<&SyncsStateWithInfo::OnNetworkInstantiate>("OnNetworkInstantiate");
}
} // namespace StateScripts

namespace
{
class NetworkMessageSlotsTest : public NetworkScriptFixture
{
protected:
    void SetUp() override
    {
        // Registered before the base SetUp, as the fixture does with the script API's classes, so
        // they are known when the frame starts.
        brisol::RegisterClasses<StateScripts::SyncsState, StateScripts::SyncsStateWithInfo>();
        NetworkScriptFixture::SetUp();
    }

    // The state and instantiation slots of the class's cache.
    std::pair<bool, bool> Slots(ScriptingClassPtr klass)
    {
        // The cache comes with a reference the caller must release, so both slots are reduced to
        // booleans before Release, after which the pointer must not be used.
        MonoScriptCache* cache = GetOrCreateMonoScriptCache(klass, false, nullptr);
        const std::pair<bool, bool> slots{cache->GetMethod(kSlotOnSerializeNetworkView) != nullptr,
                                          cache->GetMethod(kSlotOnNetworkInstantiate) != nullptr};
        cache->Release();
        return slots;
    }
};

// The engine's checkers of the two networking messages look for the script
// classes of the stream and the message record.
TEST_F(NetworkMessageSlotsTest, TheNetworkMessagesTakeTheStreamAndTheMessageRecord)
{
    EXPECT_EQ(Slots(StateScripts::SyncsState::StaticClass()), std::make_pair(true, true));
    EXPECT_THAT(TakeErrors(), IsEmpty());
    EXPECT_EQ(Slots(StateScripts::SyncsStateWithInfo::StaticClass()), std::make_pair(true, false));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("OnNetworkInstantiate")));
}
} // namespace
