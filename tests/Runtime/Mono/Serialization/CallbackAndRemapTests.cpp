/*
 * Script objects are sent through the transfers to check when the serialization callbacks run and
 * what a remap of references may change. Remap drives TransferScriptFields with a
 * PPtrRemapTransfer, which passes the instance id of a reference to a GenerateIDFunctor and, with
 * write-back on, stores the object of the id it returns. WithCallbacks logs into the static
 * s_Calls, which its instances share, so the tests clear it between steps.
 */
#include "ScriptFieldTest.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Transform/Transform.h"

#include <cstring>

namespace
{

using Game::WithCallbacks;
using Calls = std::vector<std::string>;

class CallbackTest : public ScriptFieldTest
{
protected:
    static void Remap(brisol::Object* instance, bool writeBack, GenerateIDFunctor& functor)
    {
        PPtrRemapTransfer transfer(kNoTransferInstructionFlags, writeBack);
        transfer.SetGenerateIDFunctor(&functor);
        TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
    }
};

class IdentityFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) override
    {
        // The list also serves as proof of a call: it stays empty when no reference reached the
        // functor.
        seenFlags.push_back(metaFlags);
        return instanceID;
    }
    std::vector<TransferMetaFlags> seenFlags;
};

TEST_F(CallbackTest, BeforeSerializeRunsBeforeTheFirstFieldAndAfterDeserializeAfterTheLast)
{
    brisol::Ref<WithCallbacks> source = Make<WithCallbacks>();
    source->last = 7;
    const dynamic_array<uint8_t> bytes = Write(source.Get());
    EXPECT_EQ(WithCallbacks::s_Calls, Calls{"before first=0"});
    int32_t written[2];
    ASSERT_EQ(bytes.size(), sizeof(written));
    std::memcpy(written, bytes.data(), sizeof(written));
    // The callback logged first as 0, yet 100 is stored, so it sets the field and has to run
    // before the field is written.
    EXPECT_EQ(written[0], 100);
    EXPECT_EQ(written[1], 7);

    WithCallbacks::s_Calls.clear();
    brisol::Ref<WithCallbacks> target = Make<WithCallbacks>();
    Read(bytes, target.Get());
    ReadSwapped(bytes, target.Get());
    // The second read takes the same bytes in the opposite order: 7 is 0x00000007, which becomes
    // 0x07000000, or 117440512.
    EXPECT_EQ(WithCallbacks::s_Calls, (Calls{"after last=7", "after last=117440512"}));

    WithCallbacks::s_Calls.clear();
    TypeTree tree;
    GenerateTree(target.Get(), tree);
    SafeRead(bytes, tree, target.Get());
    // The target still held 117440512 from the swapped read, so seeing 7 shows that the callback
    // ran after the field was filled. Generating the tree logged no call.
    EXPECT_EQ(WithCallbacks::s_Calls, Calls{"after last=7"});
}

TEST_F(CallbackTest, ARemapCallsAfterDeserializeOnlyWhenItWritesBack)
{
    brisol::Ref<WithCallbacks> instance = Make<WithCallbacks>();
    IdentityFunctor functor;
    Remap(instance.Get(), false, functor);
    EXPECT_EQ(WithCallbacks::s_Calls, Calls{"before first=0"});
    WithCallbacks::s_Calls.clear();
    Remap(instance.Get(), true, functor);
    // The first remap's callback left first at 100 even without write-back, so the second one logs
    // 100. Nothing sets last, which stays 0.
    EXPECT_EQ(WithCallbacks::s_Calls, (Calls{"before first=100", "after last=0"}));
    // No reference field: nothing was handed to the functor.
    EXPECT_TRUE(functor.seenFlags.empty());
}

class MapTo : public GenerateIDFunctor
{
public:
    MapTo(int32_t from, int32_t to) : m_From(from), m_To(to) {}
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        // Other ids pass through unchanged, so unrelated references keep their objects.
        return instanceID == m_From ? m_To : instanceID;
    }

private:
    int32_t m_From;
    int32_t m_To;
};

TEST_F(CallbackTest, ARemapRewritesOnlyReferencesAndRefusesObjectsOfAnotherClass)
{
    Transform* first = MakeNative<Transform>();
    Transform* second = MakeNative<Transform>();
    ::Object* other = MakeNative<GameObject>();
    brisol::Ref<Game::EveryKind> every = Make<Game::EveryKind>();
    every->target = brisol::Ref<OrvexEngine::Transform>::FromObject(ScriptingWrapperFor(first).Get());
    every->number = 42;
    every->text = Text("kept");
    // Kept to compare identity later: the remap must leave the same string object, not an equal
    // copy.
    brisol::String* text = every->text.Get();
    every->inner = brisol::New<Game::Inner>();
    // The same reference now sits in a plain field, in a nested object and, below, in a list, so
    // the remap has to reach all three.
    every->inner->target = every->target;
    every->targetList = brisol::New<brisol::List<brisol::Ref<OrvexEngine::Transform>>>();
    every->targetList->Add(every->target);

    MapTo toSecond(first->GetInstanceID(), second->GetInstanceID());
    Remap(every.Get(), true, toSecond);
    const int32_t secondID = second->GetInstanceID();
    EXPECT_EQ(ScriptingObjectGetInstanceID(every->target.Get()), secondID);
    EXPECT_EQ(ScriptingObjectGetInstanceID(every->inner->target.Get()), secondID);
    EXPECT_EQ(ScriptingObjectGetInstanceID(every->targetList->get_Item(0).Get()), secondID);
    EXPECT_EQ(every->number, 42);
    EXPECT_EQ(every->text.Get(), text);

    // A game object is no Transform: the fields become null.
    MapTo toOther(secondID, other->GetInstanceID());
    Remap(every.Get(), true, toOther);
    EXPECT_TRUE(every->target.IsNull());
    EXPECT_TRUE(every->inner->target.IsNull());
    EXPECT_TRUE(every->targetList->get_Item(0).IsNull());
}

TEST_F(CallbackTest, ARemapWithoutWriteBackStillDropsReferencesToDestroyedObjects)
{
    Transform* native = MakeNative<Transform>();
    brisol::Ref<Game::EveryKind> every = Make<Game::EveryKind>();
    every->target = brisol::Ref<OrvexEngine::Transform>::FromObject(ScriptingWrapperFor(native).Get());
    IdentityFunctor functor;
    Remap(every.Get(), false, functor);
    EXPECT_FALSE(every->target.IsNull());
    // Script fields carry their meta flags into the remap.
    ASSERT_FALSE(functor.seenFlags.empty());
    EXPECT_EQ(functor.seenFlags.front() & 0x800u, 0x800u);
    DestroyObjectByInstanceID(native->GetInstanceID());
    // The functor returns ids unchanged and write-back is off, so the null comes from the remap
    // finding the object gone, not from a new id.
    Remap(every.Get(), false, functor);
    EXPECT_TRUE(every->target.IsNull());
}

} // namespace
