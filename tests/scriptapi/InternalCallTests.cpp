/*
 * Checks how InternalCall wrappers bind a script method name to a registered native function, and
 * how the front helpers pass records and component results. Tests register small functions, call
 * them through static wrappers and compare the results or what the functions noted in file-level
 * variables. A successful binding is kept in the wrapper and outlives the registry entry, while a
 * failed lookup is tried again on the next call.
 */
#include "Runtime/Mono/InternalCallRegistry.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/String.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/InternalCallFronts.h"
#include "scriptapi/TypedComponentAccess.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using OrvexEngine::InternalCall;

// A plain record of three floats, enough to run the record fronts without the script API's own
// vector type.
struct Vector3
{
    float x, y, z;
};

// SetUp resets only this counter. The three values below keep what the last call left, so a test
// has to make its own call before reading them.
int s_PlayCalls = 0;
// Holds no reference; it is only compared with the address of an object the test keeps alive.
brisol::Object* s_PlayTarget = nullptr;
std::string s_PlayName;
int32_t s_PlayMode = -1;

int32_t AnimationPlay(brisol::Object* self, brisol::String* name, int32_t mode)
{
    ++s_PlayCalls;
    s_PlayTarget = self;
    // The text is copied out, so it can be checked independently of the script string's lifetime.
    s_PlayName = brisol::StringToUTF8(name);
    s_PlayMode = mode;
    return 1;
}

std::string s_HashedText;
// Answers the UTF-8 length in place of a real hash, which gives the test a result it can predict
// from the text.
int32_t StringToHash(brisol::String* text)
{
    s_HashedText = brisol::StringToUTF8(text);
    return static_cast<int32_t>(s_HashedText.size());
}

// Leaves the record as it found it, which shows what the front put there before the call.
void WritesNothing(brisol::Object*, Vector3*) {}
void WritesPosition(brisol::Object*, Vector3* position)
{
    *position = {1, 2, 3};
}
Vector3 s_Received{};
void ReadsPosition(brisol::Object*, Vector3* position)
{
    s_Received = *position;
}
void Scale(brisol::Object*, Vector3* value, float factor, Vector3* result)
{
    *result = {value->x * factor, value->y * factor, value->z * factor};
}

brisol::Object* s_FoundComponent = nullptr;
// The caller passes the address just past its result slot, so stepping back by one Ref finds the
// slot. That slot must already hold a constructed Ref, because assigning to it releases the old
// value.
brisol::Object* GetComponentFastPath(brisol::Object* self, brisol::Object*, brisol::IntPtr end)
{
    brisol::Ref<brisol::Object>& resultSlot = *(static_cast<brisol::Ref<brisol::Object>*>(end.value) - 1);
    // Cleared before the null check, so a raise leaves no stale component in the slot.
    resultSlot = nullptr;
    if (self == nullptr)
        brisol::RaiseNullReference();
    // Assigning to the slot takes the reference that the caller ends up with; the raw pointer
    // returned below carries none.
    resultSlot = s_FoundComponent;
    return resultSlot.Get();
}

class InternalCallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is shared by all tests in the process. Clearing it before and after keeps
        // names from leaking in or out.
        ClearInternalCalls();
        s_PlayCalls = 0;
    }
    void TearDown() override { ClearInternalCalls(); }
};

TEST_F(InternalCallTest, AWrapperBindsTheFunctionRegisteredWithoutTheParameterList)
{
    RegisterInternalCall("OrvexEngine.Animation::Play", &AnimationPlay);
    // The wrapper is static and stays bound once bound, so each test declares its own and does not
    // share one.
    static InternalCall<int32_t(brisol::Object*, brisol::String*, int32_t)> play{
        "OrvexEngine.Animation::Play(System.String,OrvexEngine.PlayMode)"};
    brisol::Ref<brisol::Object> animation = brisol::New<brisol::Object>();
    brisol::Ref<brisol::String> name = brisol::NewStringFromUTF8("Run");

    EXPECT_EQ(play(animation.Get(), name.Get(), 4), 1);
    EXPECT_TRUE(play.IsBound());
    EXPECT_EQ(s_PlayTarget, animation.Get());
    EXPECT_EQ(s_PlayName, "Run");
    EXPECT_EQ(s_PlayMode, 4);

    // Bound for good: the registry is no longer asked.
    ClearInternalCalls();
    // The registry is empty now, yet the count reaches 2, so the function was called through the
    // pointer kept in the wrapper.
    EXPECT_EQ(play(animation.Get(), nullptr, 0), 1);
    EXPECT_EQ(s_PlayCalls, 2);
}

TEST_F(InternalCallTest, AnUnregisteredNameRaisesMissingMethodWithTheFullNameOnEveryCall)
{
    static InternalCall<int32_t(brisol::Object*, brisol::String*, int32_t)> play{
        "OrvexEngine.Animation::Play(System.String,OrvexEngine.PlayMode)"};
    // Repeating the call shows that a failed lookup neither binds the wrapper nor changes the
    // exception on later attempts.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        try
        {
            play(nullptr, nullptr, 0);
            ADD_FAILURE() << "no exception on attempt " << attempt;
        }
        catch (const brisol::ScriptException& raised)
        {
            const brisol::Ref<brisol::Exception>& exception = raised.GetException();
            EXPECT_EQ(exception->GetClass(), brisol::MissingMethodException::StaticClass());
            EXPECT_STREQ(exception->GetClass()->GetNamespace(), "System");
            EXPECT_EQ(exception->GetMessageUTF8(),
                      "OrvexEngine.Animation::Play(System.String,OrvexEngine.PlayMode)");
        }
        EXPECT_FALSE(play.IsBound());
    }
    EXPECT_EQ(s_PlayCalls, 0);

    // A registration made later is found by the next call.
    RegisterInternalCall("OrvexEngine.Animation::Play", &AnimationPlay);
    // The same wrapper that failed three times binds now, so a failure is not remembered.
    EXPECT_EQ(play(nullptr, nullptr, 0), 1);
    EXPECT_TRUE(play.IsBound());
}

TEST_F(InternalCallTest, ANameWithoutParameterListIsLookedUpOnlyAsGiven)
{
    RegisterInternalCall("OrvexEngine.Animation::Play", &AnimationPlay);
    static InternalCall<int32_t(brisol::Object*, brisol::String*, int32_t)> exact{
        "OrvexEngine.Animation::Play"};
    // A prefix of the registered name, which would match if the lookup compared only the
    // characters given.
    static InternalCall<int32_t(brisol::Object*, brisol::String*, int32_t)> shorter{
        "OrvexEngine.Animation::Pla"};
    EXPECT_EQ(exact(nullptr, nullptr, 0), 1);
    EXPECT_THROW(shorter(nullptr, nullptr, 0), brisol::ScriptException);
}

TEST_F(InternalCallTest, AStaticWrapperPassesOnlyItsDeclaredParameters)
{
    RegisterInternalCall("OrvexEngine.Animator::StringToHash", &StringToHash);
    static InternalCall<int32_t(brisol::String*)> hash{"OrvexEngine.Animator::StringToHash(System.String)"};
    brisol::Ref<brisol::String> text = brisol::NewStringFromUTF8("Base Layer.Run");
    // "Base Layer.Run" has 14 bytes. A hidden extra argument in front would arrive as the text and
    // spoil both checks.
    EXPECT_EQ(hash(text.Get()), 14);
    EXPECT_EQ(s_HashedText, "Base Layer.Run");
}

TEST_F(InternalCallTest, RecordFrontsPassLocalsByAddress)
{
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_localScale", &WritesNothing);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_position", &WritesPosition);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_set_position", &ReadsPosition);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_CALL_Scale", &Scale);
    static InternalCall<void(brisol::Object*, Vector3*)> getScale{
        "OrvexEngine.Transform::INTERNAL_get_localScale(OrvexEngine.Vector3&)"};
    static InternalCall<void(brisol::Object*, Vector3*)> getPosition{
        "OrvexEngine.Transform::INTERNAL_get_position(OrvexEngine.Vector3&)"};
    static InternalCall<void(brisol::Object*, Vector3*)> setPosition{
        "OrvexEngine.Transform::INTERNAL_set_position(OrvexEngine.Vector3&)"};
    static InternalCall<void(brisol::Object*, Vector3*, float, Vector3*)> scale{
        "OrvexEngine.Transform::INTERNAL_CALL_Scale(OrvexEngine.Transform,OrvexEngine.Vector3&,System.Single,"
        "OrvexEngine.Vector3&)"};

    // The function writes nothing, so zeros here mean the front cleared its local record before
    // passing the address. The null target is fine because these functions ignore it.
    const Vector3 untouched = OrvexEngine::InternalGet(getScale, nullptr);
    EXPECT_EQ(untouched.x, 0.0f);
    EXPECT_EQ(untouched.y, 0.0f);
    EXPECT_EQ(untouched.z, 0.0f);

    const Vector3 position = OrvexEngine::InternalGet(getPosition, nullptr);
    EXPECT_EQ(position.z, 3.0f);

    // The value is a temporary. ReadsPosition copies it during the call, so it can still be
    // checked after the front returns.
    OrvexEngine::InternalSet(setPosition, nullptr, Vector3{4, 5, 6});
    EXPECT_EQ(s_Received.y, 5.0f);

    Vector3 value{1, -2, 3};
    // The front adds the address of its own result as the last argument; the caller passes only
    // the first three. With factor 2, (1, -2, 3) becomes (2, -4, 6).
    const Vector3 scaled = OrvexEngine::InternalCallWithRecordResult<Vector3>(
        scale, static_cast<brisol::Object*>(nullptr), &value, 2.0f);
    EXPECT_EQ(scaled.x, 2.0f);
    EXPECT_EQ(scaled.y, -4.0f);
    EXPECT_EQ(scaled.z, 6.0f);
}

TEST_F(InternalCallTest, TheComponentResultSlotIsTheWordBeforeTheAddressPassed)
{
    RegisterInternalCall("OrvexEngine.Component::GetComponentFastPath", &GetComponentFastPath);
    static InternalCall<brisol::Object*(brisol::Object*, brisol::Object*, brisol::IntPtr)> fastPath{
        "OrvexEngine.Component::GetComponentFastPath(System.Type,System.IntPtr)"};
    brisol::Ref<brisol::Object> owner = brisol::New<brisol::Object>();
    brisol::Ref<brisol::Object> component = brisol::New<brisol::Object>();

    s_FoundComponent = component.Get();
    brisol::Ref<brisol::Object> found =
        OrvexEngine::GetComponentFastPath<brisol::Object>(fastPath, owner.Get());
    EXPECT_EQ(found.Get(), component.Get());
    // One reference belongs to component and one to found. A third would mean the front's slot
    // never released its own.
    EXPECT_EQ(component->GetRefCount(), 2) << "the caller holds its own reference";

    // Finding no component gives an empty reference and no exception.
    s_FoundComponent = nullptr;
    EXPECT_TRUE(
        OrvexEngine::GetComponentFastPath<brisol::Object>(fastPath, owner.Get()).IsNull());

    // A null owner makes the native function raise, and the exception must pass through the front
    // to the caller.
    EXPECT_THROW(OrvexEngine::GetComponentFastPath<brisol::Object>(fastPath, nullptr),
                 brisol::ScriptException);
}

} // namespace
