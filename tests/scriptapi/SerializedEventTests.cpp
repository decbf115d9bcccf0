/*
 * Checks the state of new script events and what survives when their fields are written to bytes
 * and read back. Each test runs against a complete scripting runtime with a MonoManager, built in
 * SetUp and taken down in TearDown. Write and Read push an object's fields through
 * TransferScriptFields, which also changes the events on the way. An event holds two lists that
 * are easy to confuse: m_StoredCalls->m_Calls is the list that travels, while
 * m_Calls->m_StoredCalls is built from it at run time and is emptied by a read.
 */
#include "scriptapi/SerializedEvent.h"
#include "scriptapi/ScriptAPIClasses.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"

#include <gtest/gtest.h>

namespace
{

using OrvexEngine::SerializedEvent;
using OrvexEngine::SerializedEventOf;
using OrvexEngine::StoredCall;
using OrvexEngine::StoredCallArguments;

// A game's event type and a class holding events.
using ScoreEventBase = SerializedEventOf<int32_t, float, bool>;
// Three argument types, which is why its m_InvokeArguments has length 3 where a plain
// SerializedEvent has 0.
class ScoreEvent : public ScoreEventBase
{
    BRISOL_CLASS(ScoreEvent, ScoreEventBase)
};

// Holds one event without arguments and one with three. The round-trip test leaves clicked null on
// purpose, to see the write fill it.
class EventHolder : public brisol::Object
{
    BRISOL_CLASS(EventHolder, brisol::Object)
public:
    brisol::Ref<SerializedEvent> clicked;
    brisol::Ref<ScoreEvent> scored;
};

BRISOL_REGISTER(ScoreEvent, "Bilm", "Game")
void ScoreEvent::Bind(brisol::ClassBuilder<ScoreEvent>& c)
{
    // The event class carries the serializable flag. EventHolder has none and is handed to
    // TransferScriptFields directly as the root object.
    c.Flags(brisol::kClassSerializable);
}

BRISOL_REGISTER(EventHolder, "Bilm", "Game")
void EventHolder::Bind(brisol::ClassBuilder<EventHolder>& c)
{
    c.Field("clicked", &EventHolder::clicked).Field("scored", &EventHolder::scored);
}

class SerializedEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A global switch, which TearDown turns back on for whatever runs next.
        ScriptExceptionsAreUnhandled = false;
        const char* arguments[] = {"bilm"};
        ASSERT_TRUE(InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments));
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterEngineClassOf<MonoManager>();
        // Built after both registrations, so that MonoManager is part of it before Produce makes
        // one.
        BuildClassDerivationMatrix();
        m_Manager = static_cast<MonoManager*>(
            ::Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
        // The names are given before AwakeFromLoad runs. Bilm is the image that ScoreEvent and
        // EventHolder are registered in.
        m_Manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
        m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    }
    void TearDown() override
    {
        // Goes down in the opposite direction to SetUp: the manager first, then the tables, then
        // the runtime. Every manager slot is cleared so that no pointer to the deleted manager
        // stays behind for the next test.
        DeleteObjectUnderLock(m_Manager);
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        RunClassCleanupCallbacks();
        CleanupObjectTables();
        CleanupScriptingRuntime();
        ClearScriptingModuleCallbacks();
        ScriptExceptionsAreUnhandled = true;
    }

    // Writes the fields of the instance's own class, so a derived object is written as what it is.
    // The instance may come back changed, since the transfer tidies type names and fills null
    // event fields. CompleteWriting has to run before the bytes are returned.
    static dynamic_array<uint8_t> Write(brisol::Object* instance)
    {
        dynamic_array<uint8_t> bytes;
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer transfer;
        transfer.GetCachedWriter().InitWrite(provider);
        TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
        EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
        return bytes;
    }
    // Fills an existing object from the whole buffer, offset 0 to bytes.size(). The caller
    // supplies an object of the class that was written.
    static void Read(const dynamic_array<uint8_t>& bytes, brisol::Object* instance)
    {
        MemoryCacheReader provider(bytes);
        StreamReadTransfer transfer;
        transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
        TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
        transfer.GetCachedReader().End();
    }

    MonoManager* m_Manager = nullptr;
};

TEST_F(SerializedEventTest, ANewEventHasItsArgumentArrayEmptyListsAndIsDirty)
{
    brisol::Ref<ScoreEvent> scored = brisol::New<ScoreEvent>();
    EXPECT_EQ(scored->m_InvokeArguments->GetLength(), 3u);
    EXPECT_TRUE(scored->m_CallsDirty);
    EXPECT_EQ(scored->m_Calls->m_StoredCalls->get_Count(), 0);
    EXPECT_EQ(scored->m_Calls->m_RuntimeCalls->get_Count(), 0);
    EXPECT_EQ(scored->m_Calls->m_ExecutingCalls->get_Count(), 0);
    EXPECT_TRUE(scored->m_Calls->m_NeedsUpdate);
    EXPECT_EQ(scored->m_StoredCalls->m_Calls->get_Count(), 0);
    // The stored name is the namespace and class followed by the assembly; ToString below gives
    // the full class name twice, without the assembly.
    EXPECT_EQ(scored->m_TypeName->ToUTF8(), "Game.ScoreEvent, Bilm");
    EXPECT_EQ(brisol::New<SerializedEvent>()->m_InvokeArguments->GetLength(), 0u);
    EXPECT_EQ(brisol::New<StoredCall>()->m_CallState, 2);
    EXPECT_EQ(scored->ToString()->ToUTF8(), "Game.ScoreEvent Game.ScoreEvent");
}

TEST_F(SerializedEventTest, StoredCallsTravelAndADeserializedEventIsDirtyWithNoBuiltCalls)
{
    brisol::Ref<EventHolder> source = brisol::New<EventHolder>();
    source->scored = brisol::New<ScoreEvent>();
    brisol::Ref<StoredCall> call = brisol::New<StoredCall>();
    call->m_MethodName = brisol::NewStringFromUTF8("AddPoints");
    call->m_Arguments->m_IntArgument = 5;
    call->m_Arguments->m_ObjectArgumentAssemblyTypeName =
        brisol::NewStringFromUTF8("Game.Coin, Bilm, Version=1.0.0.0, Culture=neutral");
    // Added to the list that is serialized, not to the built one inside m_Calls.
    source->scored->m_StoredCalls->m_Calls->Add(call);
    const dynamic_array<uint8_t> bytes = Write(source.Get());
    // The write tidied the type name first.
    EXPECT_EQ(call->m_Arguments->m_ObjectArgumentAssemblyTypeName->ToUTF8(), "Game.Coin, Bilm");
    // A null event field was given an event to write.
    ASSERT_FALSE(source->clicked.IsNull());

    brisol::Ref<EventHolder> target = brisol::New<EventHolder>();
    target->scored = brisol::New<ScoreEvent>();
    // Makes the target look up to date but stale: one leftover built call and both flags off.
    // Without this the checks after the read would pass on a new event, whose built list is empty
    // and whose flags are already set.
    target->scored->m_Calls->m_StoredCalls->Add(brisol::New<StoredCall>());
    target->scored->m_CallsDirty = false;
    target->scored->m_Calls->m_NeedsUpdate = false;
    Read(bytes, target.Get());
    ASSERT_EQ(target->scored->m_StoredCalls->m_Calls->get_Count(), 1);
    brisol::Ref<StoredCall> read = target->scored->m_StoredCalls->m_Calls->get_Item(0);
    EXPECT_EQ(read->m_MethodName->ToUTF8(), "AddPoints");
    EXPECT_EQ(read->m_Arguments->m_IntArgument, 5);
    // The built list has lost its leftover call and has not been refilled from the one call that
    // was read; the two flags below mark that rebuild as still due.
    EXPECT_EQ(target->scored->m_Calls->m_StoredCalls->get_Count(), 0);
    EXPECT_TRUE(target->scored->m_Calls->m_NeedsUpdate);
    EXPECT_TRUE(target->scored->m_CallsDirty);
}

TEST_F(SerializedEventTest, TheRegistrationNamesEveryClassOfTheFamily)
{
    // Registers the script classes explicitly, then looks each one up by text, so a class missing
    // from the registration shows as null with its name in the message.
    OrvexEngine::RegisterScriptAPIClasses();
    for (const char* name : {"ISerializationCallbackReceiver", "StoredCallArguments", "StoredCall", "StoredCallGroup",
                             "EventCallList", "SerializedEventBase", "SerializedEvent"})
        EXPECT_NE(brisol::FindClass(brisol::GetImageByName("OrvexEngine"), "OrvexEngine", name), nullptr) << name;
}

TEST_F(SerializedEventTest, TidyTypeNameCutsAtTheEarliestMarker)
{
    struct Case
    {
        const char* before;
        const char* after;
    };
    // The third row has two markers and must be cut at the one that stands first, leaving "A";
    // cutting only at Version would leave "A, PublicKeyToken=null". In the last row ", B" is no
    // marker and stays. Names without a marker come back unchanged.
    const Case cases[] = {
        {"Game.Coin", "Game.Coin"},
        {"", ""},
        {"A, PublicKeyToken=null, Version=2", "A"},
        {"A, B, Culture=neutral", "A, B"},
    };
    brisol::Ref<StoredCallArguments> arguments = brisol::New<StoredCallArguments>();
    for (const Case& entry : cases)
    {
        arguments->m_ObjectArgumentAssemblyTypeName = brisol::NewStringFromUTF8(entry.before);
        arguments->TidyTypeName();
        EXPECT_EQ(arguments->m_ObjectArgumentAssemblyTypeName->ToUTF8(), entry.after) << entry.before;
    }
    // A null name is left null and is not turned into an empty string.
    arguments->m_ObjectArgumentAssemblyTypeName = nullptr;
    arguments->TidyTypeName();
    EXPECT_TRUE(arguments->m_ObjectArgumentAssemblyTypeName.IsNull());
}

} // namespace
