/*
 * Sends hand-written payloads to script methods and checks which method ran, with what arguments,
 * and what was logged. The scripts append a line to one shared list when a method runs, and their
 * Bind functions mark methods with the RPC attribute or leave them unmarked. A test builds a game
 * object with some of these scripts, writes the arguments into a Payload in the order of the
 * method's parameters, and passes both through Invoke to the engine's RPC search. The call list
 * and the log keep growing until they are taken, so a test empties them before its next call.
 */
#include "NetworkScriptFixture.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Networking/ScriptRPCInvocation.h"
#include "Runtime/Networking/ScriptRPCNames.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Exception.h"
#include "platform/netkit/StringCodec.h"
#include "scriptapi/Attributes.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/NetworkMessageInfo.h"

#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace RPCScripts
{
using brisol::ArrayOf;
using brisol::IEnumerator;
using brisol::Ref;
using brisol::String;
using OrvexEngine::NetworkMessageInfo;
using OrvexEngine::NetworkPlayer;
using OrvexEngine::NetworkViewID;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

// Shared by all the scripts, because the engine calls their methods and the test sees the
// arguments only through these lines. A function-local static is built on first use, so it exists
// whenever a script first records.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

std::vector<std::string> TakeCalls()
{
    std::vector<std::string> taken;
    taken.swap(Calls());
    return taken;
}

std::string Text(const Ref<String>& text)
{
    return text.IsNull() ? "null" : brisol::StringToUTF8(text.Get());
}

std::string Text(const NetworkViewID& id)
{
    return "id(" + std::to_string(id.a) + "," + std::to_string(id.b) + "," + std::to_string(id.c) + ")";
}

// A null array prints as "null" and an empty one as "[]", so the two can be told apart. Callers
// must name T, because the compiler cannot deduce it from a lambda passed as std::function.
template <class T>
std::string Elements(const Ref<ArrayOf<T>>& array, const std::function<std::string(const T&)>& format)
{
    if (array.IsNull())
        return "null";
    std::string text = "[";
    for (size_t index = 0; index < array->GetLength(); ++index)
        text += (index == 0 ? "" : " ") + format(array->template At<T>(index));
    return text + "]";
}

std::string Number(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Every kind of argument a call carries, each method recording what arrived.
class Receiver : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Receiver, OrvexEngine::MonoBehaviour)

public:
    void Values(bool flag, int32_t count, float ratio, Ref<String> name, NetworkPlayer player,
                NetworkViewID view, Vector3 position, Quaternion rotation)
    {
        Calls().push_back("Values " + std::string(flag ? "true" : "false") + " " + std::to_string(count) +
                          " " + Number(ratio) + " " + Text(name) + " " + std::to_string(player.index) + " " +
                          Text(view) + " " + Number(position.x) + "," + Number(position.y) + "," +
                          Number(position.z) + " " + Number(rotation.x) + "," + Number(rotation.y) + "," +
                          Number(rotation.z) + "," + Number(rotation.w));
    }
    // Of a Vector3 and a Quaternion just the last component is recorded: it comes out right when
    // the whole element was copied at the correct size.
    void Arrays(Ref<ArrayOf<bool>> flags, Ref<ArrayOf<uint8_t>> bytes, Ref<ArrayOf<float>> ratios,
                Ref<ArrayOf<NetworkPlayer>> players, Ref<ArrayOf<NetworkViewID>> views,
                Ref<ArrayOf<Vector3>> points, Ref<ArrayOf<Quaternion>> rotations)
    {
        Calls().push_back(
            "Arrays " + Elements<bool>(flags, [](const bool& flag) { return flag ? "true" : "false"; }) +
            " " + Elements<uint8_t>(bytes, [](const uint8_t& byte) { return std::to_string(byte); }) + " " +
            Elements<float>(ratios, [](const float& ratio) { return Number(ratio); }) + " " +
            Elements<NetworkPlayer>(players, [](const NetworkPlayer& player)
                                    { return std::to_string(player.index); }) +
            " " + Elements<NetworkViewID>(views, [](const NetworkViewID& view) { return Text(view); }) + " " +
            Elements<Vector3>(points, [](const Vector3& point) { return Number(point.z); }) + " " +
            Elements<Quaternion>(rotations, [](const Quaternion& rotation) { return Number(rotation.w); }));
    }
    void Ints(Ref<ArrayOf<int32_t>> values)
    {
        Calls().push_back(
            "Ints " + Elements<int32_t>(values, [](const int32_t& value) { return std::to_string(value); }));
    }
    void Named(Ref<String> name) { Calls().push_back("Named " + Text(name)); }
    // Neither a double nor an array of doubles can be read from a payload, so a line from this
    // method or the next would mean that the call was wrongly let through.
    void Precise(double value) { Calls().push_back("Precise " + std::to_string(value)); }
    void Doubles(Ref<ArrayOf<double>> values)
    {
        Calls().push_back("Doubles " + std::to_string(values.IsNull()));
    }
    void Described(NetworkMessageInfo info)
    {
        Calls().push_back("Described " + std::to_string(info.get_timestamp()) + " " +
                          std::to_string(info.get_sender().index) + " " + Text(info.m_ViewID));
    }
    // Each co_yield hands control back until the next frame. With steps = 2 the lines come one at
    // a time: Walk 0, Walk 1, and Walk done once the loop has ended.
    Ref<IEnumerator> Walk(int32_t steps)
    {
        for (int32_t step = 0; step < steps; ++step)
        {
            Calls().push_back("Walk " + std::to_string(step));
            co_yield nullptr;
        }
        Calls().push_back("Walk done");
    }
    void Unmarked(int32_t) { Calls().push_back("Unmarked"); }
    // Static and, in Bind, marked: it shows that the attribute alone does not put a name on the
    // list of RPC names.
    static void Everywhere() {}
};

// Scripts that share a method name, for the search over one game object.
class TakesInt : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TakesInt, OrvexEngine::MonoBehaviour)

public:
    void Hit(int32_t amount) { Calls().push_back("TakesInt.Hit " + std::to_string(amount)); }
};
class AlsoTakesInt : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AlsoTakesInt, OrvexEngine::MonoBehaviour)

public:
    void Hit(int32_t amount) { Calls().push_back("AlsoTakesInt.Hit " + std::to_string(amount)); }
};
class TakesVector : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TakesVector, OrvexEngine::MonoBehaviour)

public:
    void Hit(Vector3 where) { Calls().push_back("TakesVector.Hit " + Number(where.x)); }
};
class RaisesOnHit : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RaisesOnHit, OrvexEngine::MonoBehaviour)

public:
    void Hit(int32_t)
    {
        Calls().push_back("RaisesOnHit.Hit");
        brisol::Raise<brisol::InvalidOperationException>("refused");
    }
};
class UnmarkedHit : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UnmarkedHit, OrvexEngine::MonoBehaviour)

public:
    void Hit(int32_t) { Calls().push_back("UnmarkedHit.Hit"); }
};
// Its method carries the attribute under another name, so the search passes it over for lacking
// Hit and not for lacking a mark.
class WithoutHit : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(WithoutHit, OrvexEngine::MonoBehaviour)

public:
    void Miss(int32_t) { Calls().push_back("WithoutHit.Miss"); }
};

using OrvexEngine::RPC;

BRISOL_REGISTER(Receiver, "Bilm", "RPCScripts")
void Receiver::Bind(brisol::ClassBuilder<Receiver>& c)
{
    c.Method<&Receiver::Values>("Values").Attribute<RPC>();
    c.Method<&Receiver::Arrays>("Arrays").Attribute<RPC>();
    c.Method<&Receiver::Ints>("Ints").Attribute<RPC>();
    c.Method<&Receiver::Named>("Named").Attribute<RPC>();
    c.Method<&Receiver::Precise>("Precise").Attribute<RPC>();
    c.Method<&Receiver::Doubles>("Doubles").Attribute<RPC>();
    c.Method<&Receiver::Described>("Described").Attribute<RPC>();
    c.Method<&Receiver::Walk>("Walk").Attribute<RPC>();
    c.Method<&Receiver::Unmarked>("Unmarked");
    c.Method<&Receiver::Everywhere>("Everywhere").Attribute<RPC>();
}
BRISOL_REGISTER(TakesInt, "Bilm", "RPCScripts")
void TakesInt::Bind(brisol::ClassBuilder<TakesInt>& c)
{
    c.Method<&TakesInt::Hit>("Hit").Attribute<RPC>();
}
BRISOL_REGISTER(AlsoTakesInt, "Bilm", "RPCScripts")
void AlsoTakesInt::Bind(brisol::ClassBuilder<AlsoTakesInt>& c)
{
    c.Method<&AlsoTakesInt::Hit>("Hit").Attribute<RPC>();
}
BRISOL_REGISTER(TakesVector, "Bilm", "RPCScripts")
void TakesVector::Bind(brisol::ClassBuilder<TakesVector>& c)
{
    c.Method<&TakesVector::Hit>("Hit").Attribute<RPC>();
}
BRISOL_REGISTER(RaisesOnHit, "Bilm", "RPCScripts")
void RaisesOnHit::Bind(brisol::ClassBuilder<RaisesOnHit>& c)
{
    c.Method<&RaisesOnHit::Hit>("Hit").Attribute<RPC>();
}
BRISOL_REGISTER(UnmarkedHit, "Bilm", "RPCScripts")
void UnmarkedHit::Bind(brisol::ClassBuilder<UnmarkedHit>& c)
{
    // No attribute here: a search that reaches this script ends with an error, even when a later
    // script has a marked Hit.
    c.Method<&UnmarkedHit::Hit>("Hit");
}
BRISOL_REGISTER(WithoutHit, "Bilm", "RPCScripts")
void WithoutHit::Bind(brisol::ClassBuilder<WithoutHit>& c)
{
    c.Method<&WithoutHit::Miss>("Miss").Attribute<RPC>();
}

void RegisterRPCScripts()
{
    brisol::RegisterClasses<Receiver, TakesInt, AlsoTakesInt, TakesVector, RaisesOnHit, UnmarkedHit,
                            WithoutHit>();
}

} // namespace RPCScripts

namespace
{
using brisol::Ref;
using RPCScripts::TakeCalls;

constexpr NetworkViewID kViewID = NetworkViewID::Allocated(42);

// Payloads as a sender writes them.
struct Payload
{
    // Declared before the packer, which is constructed over it; members are built in declaration
    // order, so swapping the two would hand the packer a stream that does not exist yet.
    netkit::BitStream stream;
    StatePacker packer{stream, false};

    Payload& Int(int32_t value)
    {
        packer.SerializeInt(value);
        return *this;
    }
    Payload& Float(float value)
    {
        packer.SerializeFloat(value);
        return *this;
    }
    Payload& Bool(bool value)
    {
        packer.SerializeBool(value);
        return *this;
    }
    Payload& Text(const std::string& text)
    {
        // Strings are encoded straight into the stream, past the packer. Mixing the two works
        // because the packer's writes reach the same stream at once, so arguments stay in call
        // order.
        netkit::EncodeString(text, stream);
        return *this;
    }
    Payload& View(NetworkViewID view)
    {
        packer.SerializeViewID(view);
        return *this;
    }
    Payload& Bytes(const std::vector<uint8_t>& bytes)
    {
        stream.WriteBytes(bytes.data(), bytes.size());
        return *this;
    }
    // count elements whose raw bytes are the words given.
    template <class Word>
    Payload& Array(int32_t count, const std::vector<Word>& words)
    {
        // The count is of elements, not of words, and is not checked against them:
        // Array<int32_t>(1, {1, 2, 3}) is one view id of three words, Array<float>(1, {0, 0, 0,
        // 1}) one quaternion.
        Int(count);
        stream.WriteBytes(words.data(), words.size() * sizeof(Word));
        return *this;
    }
};

class ScriptRPCTest : public NetworkScriptFixture
{
protected:
    void SetUp() override
    {
        RPCScripts::RegisterRPCScripts();
        NetworkScriptFixture::SetUp();
        TakeCalls();
    }
    void TearDown() override
    {
        m_Scripts.clear();
        m_GameObject = nullptr;
        NetworkScriptFixture::TearDown();
    }

    template <class... Scripts>
    GameObject& MakeTarget()
    {
        // The fold over the comma operator below runs left to right, so the components are added
        // in the order of the template arguments, which is the order the search goes through them.
        // The fields keep the script objects referenced while the test holds the native object
        // returned. A second call replaces the game object, so finish with the first target before
        // making another.
        m_GameObject = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Target"));
        (m_Scripts.push_back(m_GameObject->AddComponent<Scripts>()), ...);
        return *ScriptingObjectToNative<GameObject>(m_GameObject.Get());
    }
    GameObject& MakeReceiver() { return MakeTarget<RPCScripts::Receiver>(); }

    bool Invoke(GameObject& target, const char* name, Payload& payload, double timestamp = -1.0,
                int32_t senderPlayerID = -1)
    {
        NetworkCallInfo info;
        info.timestamp = timestamp;
        info.senderPlayerID = senderPlayerID;
        info.viewID = kViewID;
        return InvokeRPCOnGameObject(target, name, payload.stream, info);
    }

    Ref<OrvexEngine::GameObject> m_GameObject;
    std::vector<Ref<OrvexEngine::Component>> m_Scripts;
};

TEST_F(ScriptRPCTest, EachArgumentKindArrivesAsTheSenderWroteIt)
{
    GameObject& target = MakeReceiver();
    Payload payload;
    // Written in the order of the parameters of Values. The player travels as its index, 3, and
    // the floats on the next line are three for the position and then four for the rotation.
    payload.Bool(true).Int(-7).Float(0.5f).Text("hello").Int(3).View(NetworkViewID::Scene(2, 9));
    payload.Float(1.0f).Float(2.0f).Float(3.0f).Float(0.0f).Float(0.0f).Float(0.5f).Float(1.0f);
    EXPECT_TRUE(Invoke(target, "Values", payload));
    EXPECT_THAT(TakeCalls(), ElementsAre("Values true -7 0.5 hello 3 id(2,9,1) 1,2,3 0,0,0.5,1"));
    EXPECT_EQ(payload.stream.GetNumberOfUnreadBits(), 0u);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(ScriptRPCTest, ArraysCopyTheirElementsAndBooleansOtherThanZeroReadAsTrue)
{
    GameObject& target = MakeReceiver();
    Payload payload;
    // Booleans in an array travel as one byte each, so 0, 1, 2 arrive as false, true, true; a bool
    // parameter on its own is written through SerializeBool instead.
    payload.Array<uint8_t>(3, {0, 1, 2}).Array<uint8_t>(2, {255, 7}).Array<float>(1, {0.25f});
    payload.Array<int32_t>(2, {-2, 5}).Array<int32_t>(1, {1, 2, 3}).Array<float>(1, {0.0f, 0.0f, 4.5f});
    payload.Array<float>(1, {0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Invoke(target, "Arrays", payload));
    EXPECT_THAT(TakeCalls(),
                ElementsAre("Arrays [false true true] [255 7] [0.25] [-2 5] [id(1,2,3)] [4.5] [1]"));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// Counts come from the sender: one that no payload could back is refused
// before any array is made (a count of 2^31 - 1 ints would be 8 GB).
TEST_F(ScriptRPCTest, ArrayCountsThePayloadCannotHoldAreAParameterMismatch)
{
    struct Case
    {
        const char* name;
        int32_t count;
        std::vector<int32_t> elements;
    };
    // Two ints follow the count in the first three cases and none in the last. A count of 3 needs
    // 12 bytes where 8 are present, the closest miss.
    const Case cases[] = {
        {"negative", -1, {1, 2}},
        {"largest", std::numeric_limits<int32_t>::max(), {1, 2}},
        {"one more than present", 3, {1, 2}},
        {"missing altogether", 1, {}},
    };
    GameObject& target = MakeReceiver();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Payload payload;
        payload.Int(c.count);
        payload.stream.WriteBytes(c.elements.data(), c.elements.size() * sizeof(int32_t));
        EXPECT_FALSE(Invoke(target, "Ints", payload));
        EXPECT_THAT(TakeCalls(), IsEmpty());
        EXPECT_THAT(TakeErrors(),
                    ElementsAre("Failed to invoke arriving RPC method because the parameters didn't "
                                "match the function declaration. 'Ints' of 'Receiver'."));
    }
    // The same two ints under a count of 2 go through, so the check does not refuse one element
    // too early.
    Payload exact;
    exact.Array<int32_t>(2, {1, 2});
    EXPECT_TRUE(Invoke(target, "Ints", exact));
    EXPECT_THAT(TakeCalls(), ElementsAre("Ints [1 2]"));
}

TEST_F(ScriptRPCTest, StringsOverTheCodecLimitArriveAsNullAndCutStringsFailTheCall)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<std::string> calls;
    };
    // The first two bytes are the length, high byte first: 0x13, 0x88 is 0x1388 = 5000. All 5000
    // characters are there, so it is the limit alone that turns the string into null, and the call
    // still runs.
    std::vector<uint8_t> overLimit = {0x13, 0x88}; // 5000 bytes follow
    overLimit.resize(2 + 5000, 'x');
    // An empty calls list means the call must fail: ten characters announced with two present, or
    // one byte of a two-byte length. An empty string is no failure and arrives as "" rather than
    // null.
    const Case cases[] = {
        {"whole", {0x00, 0x02, 'h', 'i'}, {"Named hi"}},
        {"empty", {0x00, 0x00}, {"Named "}},
        {"over the limit", overLimit, {"Named null"}},
        {"cut short", {0x00, 0x0A, 'h', 'i'}, {}},
        {"no count", {0x00}, {}},
    };
    GameObject& target = MakeReceiver();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Payload payload;
        payload.Bytes(c.bytes);
        EXPECT_EQ(Invoke(target, "Named", payload), !c.calls.empty());
        EXPECT_EQ(TakeCalls(), c.calls);
        TakeErrors();
    }
}

TEST_F(ScriptRPCTest, ParametersOfOtherKindsAreAMismatch)
{
    GameObject& target = MakeReceiver();
    for (const char* name : {"Precise", "Doubles"})
    {
        SCOPED_TRACE(name);
        Payload payload;
        // The leading zero would do as the count of an empty array, so the refusal of Doubles
        // comes from its element type and not from a short payload.
        payload.Int(0).Int(0).Int(0);
        EXPECT_FALSE(Invoke(target, name, payload));
        EXPECT_THAT(TakeCalls(), IsEmpty());
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("parameters didn't match")));
    }
}

TEST_F(ScriptRPCTest, AMessageInfoParameterReadsNoBitsAndDescribesTheCall)
{
    GameObject& target = MakeReceiver();
    Payload payload;
    // The method takes no payload argument, so the 99 stays unread and the read offset is still 0
    // afterwards; time, sender and view id come from the call info built by Invoke.
    payload.Int(99);
    EXPECT_TRUE(Invoke(target, "Described", payload, 1.5, 3));
    EXPECT_THAT(TakeCalls(), ElementsAre("Described 1.500000 3 id(0,42,0)"));
    EXPECT_EQ(payload.stream.GetReadOffset(), 0u);
}

TEST_F(ScriptRPCTest, AMethodReturningAnEnumeratorRunsAsACoroutineOfItsScript)
{
    GameObject& target = MakeReceiver();
    Payload payload;
    payload.Int(2);
    // The first step runs inside the call itself; each Frame then resumes the coroutine once, so
    // the three lines need the call and two frames.
    EXPECT_TRUE(Invoke(target, "Walk", payload));
    EXPECT_THAT(TakeCalls(), ElementsAre("Walk 0"));
    Frame(0.1);
    EXPECT_THAT(TakeCalls(), ElementsAre("Walk 1"));
    Frame(0.1);
    EXPECT_THAT(TakeCalls(), ElementsAre("Walk done"));
}

// The search over a game object's scripts: which script runs, and what is
// logged, for the scripts in component order.
TEST_F(ScriptRPCTest, TheFirstScriptWhoseMethodTakesThePayloadRuns)
{
    using namespace RPCScripts;
    struct Case
    {
        const char* name;
        // A function rather than a finished object, so a case's target is made when its turn
        // comes; MakeTarget keeps one game object at a time.
        std::function<GameObject&()> target;
        bool vectorPayload;
        std::vector<std::string> calls;
        std::vector<std::string> errors;
    };
    const std::string mismatch =
        "Failed to invoke arriving RPC method because the parameters didn't match the "
        "function declaration. 'Hit' of 'TakesVector'.";
    // An int payload has 4 bytes and a Vector3 needs 12, so TakesVector refuses Int(7), and the
    // next script must start again from the first bit to get 7. A refusal, an exception and a
    // missing method let the search go on; an unmarked Hit ends it, so the TakesInt behind it
    // stays silent. If no script has the method at all, the error names the game object instead of
    // a class.
    const Case cases[] = {
        {"both take it: the first only",
         [&]() -> GameObject& { return MakeTarget<TakesInt, AlsoTakesInt>(); },
         false,
         {"TakesInt.Hit 7"},
         {}},
        {"the first cannot take it: the second, from the same bits",
         [&]() -> GameObject& { return MakeTarget<TakesVector, TakesInt>(); },
         false,
         {"TakesInt.Hit 7"},
         {mismatch}},
        {"the first takes it",
         [&]() -> GameObject& { return MakeTarget<TakesVector, TakesInt>(); },
         true,
         {"TakesVector.Hit 7"},
         {}},
        {"the first raises: the second",
         [&]() -> GameObject& { return MakeTarget<RaisesOnHit, TakesInt>(); },
         false,
         {"RaisesOnHit.Hit", "TakesInt.Hit 7"},
         {"InvalidOperationException: refused"}},
        {"a script without the method is passed over",
         [&]() -> GameObject& { return MakeTarget<WithoutHit, TakesInt>(); },
         false,
         {"TakesInt.Hit 7"},
         {}},
        {"an unmarked method stops the search",
         [&]() -> GameObject& { return MakeTarget<UnmarkedHit, TakesInt>(); },
         false,
         {},
         {"RPC call failed because the function 'Hit' in 'UnmarkedHit' does not have the RPC attribute. You "
          "need "
          "to add the RPC attribute in front of the function declaration"}},
        {"no script has it",
         [&]() -> GameObject& { return MakeTarget<WithoutHit>(); },
         false,
         {},
         {"RPC call failed because the function 'Hit' does not exist in any script attached to'Target'"}},
        {"the only one cannot take it",
         [&]() -> GameObject& { return MakeTarget<TakesVector>(); },
         false,
         {},
         {mismatch}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& target = c.target();
        Payload payload;
        if (c.vectorPayload)
            payload.Float(7.0f).Float(0.0f).Float(0.0f);
        else
            payload.Int(7);
        // The last line decides: a raising script does not count as success, so a list ending with
        // RaisesOnHit.Hit would expect false. No calls also means false.
        EXPECT_EQ(Invoke(target, "Hit", payload), !c.calls.empty() && c.calls.back() != "RaisesOnHit.Hit");
        EXPECT_EQ(TakeCalls(), c.calls);
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_EQ(errors.size(), c.errors.size());
        for (size_t index = 0; index < errors.size(); ++index)
            EXPECT_THAT(errors[index], HasSubstr(c.errors[index]));
    }
}

TEST_F(ScriptRPCTest, CachingAScriptClassNotesItsMarkedInstanceMethods)
{
    // Adding the component makes the engine cache the class, which is what notes the names; the
    // object itself is not used.
    MakeReceiver();
    const std::vector<std::string>& names = GetScriptRPCNames();
    for (const char* marked : {"Values", "Arrays", "Ints", "Named", "Described", "Walk"})
        EXPECT_THAT(names, Contains(marked));
    EXPECT_THAT(names, Not(Contains("Unmarked")));
    EXPECT_THAT(names, Not(Contains("Everywhere")));

    // A listener hears the names noted before it, then each new one once.
    static std::vector<std::string> heard;
    // Static, so the lambda can reach it without a capture; cleared because it would keep its
    // contents if the test ran again in the same process.
    heard.clear();
    SetScriptRPCNameListener([](const char* name) { heard.push_back(name); });
    EXPECT_EQ(heard, names);
    heard.clear();
    // Names stay noted for the process: this one is new whichever test ran before.
    static int run = 0;
    // The counter changes with repeated runs and the size with the names already noted, giving for
    // example Arrival1_9 on a first run with nine names.
    const std::string fresh = "Arrival" + std::to_string(++run) + "_" + std::to_string(names.size());
    NoteScriptRPCName(fresh.c_str());
    // The repeat, the name already noted from Receiver and the empty name are ignored, so of these
    // four calls the listener hears one.
    NoteScriptRPCName(fresh.c_str());
    NoteScriptRPCName("Values");
    NoteScriptRPCName("");
    SetScriptRPCNameListener(nullptr);
    EXPECT_THAT(heard, ElementsAre(fresh));
}

} // namespace
