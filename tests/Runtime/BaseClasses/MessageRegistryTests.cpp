/*
 * Checks how messages get their ids, how a class finds its handler and which messages reach a
 * component. Small component classes register handlers that append a line to a shared list, which
 * tests compare after sending. The MessageRegistry fixture adds these classes to a full start-up,
 * while MessageIdentifiers goes through the first stages alone, with extra identifier records that
 * clash with the engine's or shift their ids.
 */
#include "GameObjectTestSupport.h"

#include <gmock/gmock.h>

#include <cstring>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Handlers are plain functions with no test object to write to, so they share this list. Tests
// empty it after adding components, which keeps messages sent during the building out of the
// comparison.
std::vector<std::string>& HandledMessages()
{
    static std::vector<std::string> handled;
    return handled;
}

// The tag is a template argument, so each registration gets a distinct function. An entry names
// the registration that was called, not the receiver's class: an inherited handler still writes
// "base".
template <const char* kWho>
void Record(Object*, int messageID, MessageData&)
{
    HandledMessages().push_back(std::string(kWho) + " " + GetMessageHandler().GetMessageName(messageID));
}

// Named arrays, since a string literal cannot be a template argument.
constexpr char kBase[] = "base";
constexpr char kOverride[] = "override";
constexpr char kGeneral[] = "general";
constexpr char kMismatch[] = "mismatch";

// Handles two messages so that HandlerOverrides can replace one and still inherit the other.
class HandlerBase : public Component
{
    ORVEX_DECLARE_CLASS(HandlerBase, Component, 241, false)
public:
    HandlerBase(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(kClassID, kOnLayersChanged, &Record<kBase>, 0);
        RegisterMessageHandler(kClassID, kOnBecameVisible, &Record<kBase>, 0);
    }
};

// Declares no InitializeClass, so whatever it handles has to come from HandlerBase.
class HandlerInherits : public HandlerBase
{
    ORVEX_DECLARE_CLASS(HandlerInherits, HandlerBase, 242, false)
public:
    HandlerInherits(MemLabelId label, ObjectCreationMode mode) : HandlerBase(label, mode) {}
};

class HandlerOverrides : public HandlerBase
{
    ORVEX_DECLARE_CLASS(HandlerOverrides, HandlerBase, 243, false)
public:
    HandlerOverrides(MemLabelId label, ObjectCreationMode mode) : HandlerBase(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(kClassID, kOnLayersChanged, &Record<kOverride>, 0);
    }
};

// Receives every message meant for scripts through one handler, as script
// components do.
class GeneralHandler : public Component
{
    ORVEX_DECLARE_CLASS(GeneralHandler, Component, 244, false)
public:
    GeneralHandler(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass() { RegisterAllMessagesHandler(kClassID, &Record<kGeneral>, &CanHandle); }
    // The cast relies on this function being registered for GeneralHandler's class id alone.
    static bool CanHandle(Object* receiver, int, MessageData& data)
    {
        // The test is always asked with empty data.
        EXPECT_EQ(data.type, 0);
        EXPECT_EQ(data.value, 0u);
        return static_cast<GeneralHandler*>(receiver)->hasMethod;
    }
    // Kept per object, so two receivers with the same class bits can answer differently.
    bool hasMethod = true;
};

class MismatchedHandler : public Component
{
    ORVEX_DECLARE_CLASS(MismatchedHandler, Component, 245, false)
public:
    MismatchedHandler(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        // This type differs from the message's own, so the handler is refused when the table is
        // built; the next registration gives 0 and skips that comparison.
        RegisterMessageHandler(kClassID, kOnTransformChanged, &Record<kMismatch>, kMessageDataBool);
        RegisterMessageHandler(kClassID, kOnApplicationPause, &Record<kMismatch>, 0);
    }
};

class MessageRegistry : public GameObjectTest
{
protected:
    void RegisterTestClasses() override
    {
        // The list outlives a single test, so leftovers of the one before are dropped here.
        HandledMessages().clear();
        RegisterEngineClassOf<HandlerBase>();
        RegisterEngineClassOf<HandlerInherits>();
        RegisterEngineClassOf<HandlerOverrides>();
        RegisterEngineClassOf<GeneralHandler>();
        RegisterEngineClassOf<MismatchedHandler>();
    }

    // Asks about the class alone; no object takes part.
    static bool Handles(int32_t classID, const MessageIdentifier& message)
    {
        return GetMessageHandler().HasMessageCallback(classID, message.messageID);
    }

    // Built before SetUp, so it sees what the table build reports.
    LogCapture m_StartUpLog;
};

// Ids are positions in the sorted list of names: 70 messages take 0 to 69, which makes
// kOnWillRenderObject at 69 the last. Adding a message moves the numbers behind it and this table
// with them. kOnDestroyedComponent is not in the list and keeps -1, which is also the answer to
// looking up its name.
TEST_F(MessageRegistry, IdsAreTheRanksOfTheNames)
{
    struct Case
    {
        const MessageIdentifier* message;
        int expectedID;
    };
    const Case cases[] = {
        {&kForceRecreateCollider, 0}, {&kOnAnimatorIK, 1},       {&kOnAnimatorMove, 2},
        {&kOnAnimatorMoveBuiltin, 3}, {&kOnDidAddComponent, 25}, {&kOnLayersChanged, 45},
        {&kOnTransformChanged, 59},   {&kOnTriggerEnter, 62},    {&kOnWillRenderObject, 69},
        {&kOnDestroyedComponent, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message->messageName);
        EXPECT_EQ(c.message->messageID, c.expectedID);
        EXPECT_EQ(GetMessageHandler().MessageNameToID(c.message->messageName), c.expectedID);
    }

    const MessageHandler& handler = GetMessageHandler();
    ASSERT_EQ(handler.GetMessageCount(), 70);
    // Strictly less, so this also shows that no name occurs twice.
    for (int id = 1; id < handler.GetMessageCount(); ++id)
        EXPECT_LT(std::strcmp(handler.GetMessageName(id - 1), handler.GetMessageName(id)), 0);
    EXPECT_EQ(handler.GetMessageParameterType(kOnApplicationPause.messageID), kMessageDataBool);
    EXPECT_STREQ(handler.GetMessageIdentifier(kOnPlayerConnected.messageID).scriptParameterTypeName,
                 "NetworkPlayer");
}

TEST_F(MessageRegistry, AMessageWithoutIdHasNoBitForAnyClass)
{
    // An id of -1 must not be turned into a bit position, neither for a class that takes script
    // messages in general nor for one with single registrations.
    EXPECT_FALSE(Handles(GeneralHandler::kClassID, kOnDestroyedComponent));
    EXPECT_FALSE(Handles(HandlerBase::kClassID, kOnDestroyedComponent));
}

TEST_F(MessageRegistry, HandlersAreInheritedAndTheNearestOneWins)
{
    GameObject* gameObject = MakeGameObject("object");
    gameObject->AddComponentInternal(Make<HandlerBase>());
    gameObject->AddComponentInternal(Make<HandlerInherits>());
    gameObject->AddComponentInternal(Make<HandlerOverrides>());
    HandledMessages().clear();

    gameObject->SendMessage(kOnLayersChanged);
    gameObject->SendMessage(kOnBecameVisible);

    // Components answer in the order they were added. For OnLayersChanged the third has its own
    // handler, giving base, base, override; for OnBecameVisible it falls back to HandlerBase,
    // giving base three times.
    EXPECT_THAT(HandledMessages(),
                ElementsAre("base OnLayersChanged", "base OnLayersChanged", "override OnLayersChanged",
                            "base OnBecameVisible", "base OnBecameVisible", "base OnBecameVisible"));
}

TEST_F(MessageRegistry, TheGeneralHandlerReceivesOnlyMessagesMeantForScripts)
{
    // The kSendToScripts option decides this. OnLayersChanged has options 0, as the conflict test
    // below confirms, so the general handler gets no bit for it.
    EXPECT_TRUE(Handles(GeneralHandler::kClassID, kOnTriggerEnter));
    EXPECT_TRUE(Handles(GeneralHandler::kClassID, kOnApplicationPause));
    EXPECT_FALSE(Handles(GeneralHandler::kClassID, kOnTransformChanged));
    EXPECT_FALSE(Handles(GeneralHandler::kClassID, kOnLayersChanged));

    GameObject* gameObject = MakeGameObject("object");
    GeneralHandler* script = Make<GeneralHandler>();
    gameObject->AddComponentInternal(script);
    HandledMessages().clear();
    gameObject->SendMessage(kOnTriggerEnter);
    gameObject->SendMessage(kOnTransformChanged);
    EXPECT_THAT(HandledMessages(), ElementsAre("general OnTriggerEnter"));

    // Whether it will act is the receiver's own answer.
    EXPECT_TRUE(gameObject->WillHandleMessage(kOnTriggerEnter));
    // The class bit is unchanged; this object's field alone turns the answer, by way of CanHandle.
    script->hasMethod = false;
    EXPECT_FALSE(gameObject->WillHandleMessage(kOnTriggerEnter));
}

TEST_F(MessageRegistry, AHandlerWithAnotherParameterTypeGetsNoBitAndOneError)
{
    EXPECT_FALSE(Handles(MismatchedHandler::kClassID, kOnTransformChanged));
    // Registered with type 0: never checked.
    EXPECT_TRUE(Handles(MismatchedHandler::kClassID, kOnApplicationPause));
    // The capture covers the whole start-up, so the exact match also shows that the registration
    // with type 0 reported nothing.
    EXPECT_THAT(
        m_StartUpLog.TakeMessages(),
        ElementsAre("The message: OnTransformChanged in the class with classID: 245 uses a parameter type "
                    "that is different from the message's parameter type: 100001 != 100000."));
}

TEST_F(MessageRegistry, SendingToOneObjectUsesItsClassOnly)
{
    HandlerOverrides* component = Make<HandlerOverrides>();
    HandledMessages().clear();
    MessageData data;
    SendMessageToObject(*component, kOnLayersChanged, data);
    // Neither this class nor HandlerBase registers OnTriggerEnter, so the call leaves no entry.
    SendMessageToObject(*component, kOnTriggerEnter, data);
    EXPECT_THAT(HandledMessages(), ElementsAre("override OnLayersChanged"));
}

// The registry's first start-up states only, with records of a test's own.
class MessageIdentifiers : public ::testing::Test
{
protected:
    // The identifier records are static and would carry their ids into the next test.
    // IdsAreClearedWithTheList has already made both calls when this runs, so repeating them has
    // to work.
    void TearDown() override
    {
        CleanupMessageHandlers();
        CleanupMessageIdentifiers();
    }
};

TEST_F(MessageIdentifiers, ConflictingDefinitionsAreReportedAndTheFirstStays)
{
    // These records are static because the registry goes on using them after registration:
    // InitializeMessageHandlers writes their messageID.
    static MessageIdentifier otherOptions("OnLayersChanged", 0, MessageIdentifier::kSendToScripts);
    static MessageIdentifier otherParameter("OnLayersChanged", kMessageDataInt, 0);
    static MessageIdentifier otherScriptType("OnPlayerConnected", kMessageDataInt,
                                             MessageIdentifier::kSendToScripts, "NetworkDisconnection");
    // Repeats the existing definition exactly, so four duplicates lead to three reports.
    static MessageIdentifier agreeing("OnLayersChanged", 0, 0);
    RegisterMessageIdentifiers();
    RegisterMessageIdentifier(otherOptions);
    RegisterMessageIdentifier(otherParameter);
    RegisterMessageIdentifier(otherScriptType);
    RegisterMessageIdentifier(agreeing);
    // Capture starts after the registrations, so the reports come from InitializeMessageHandlers,
    // where records of the same name are compared.
    LogCapture log;

    InitializeMessageHandlers();

    const std::string definitions =
        ". The parameter of one message has to be the same across all definitions of "
        "that message.";
    EXPECT_THAT(
        log.TakeMessages(),
        ElementsAre("There are conflicting options of the message: OnLayersChanged",
                    "There are conflicting definitions of the message: OnLayersChanged" + definitions,
                    "There are conflicting definitions of the message: OnPlayerConnected" + definitions));
    const MessageIdentifier stored = GetMessageHandler().GetMessageIdentifier(kOnLayersChanged.messageID);
    EXPECT_EQ(stored.options, 0);
    EXPECT_EQ(stored.parameterType, 0);
    // A record that lost the conflict still receives the id of its name, and the count stays at 70
    // because duplicates share one entry.
    EXPECT_EQ(otherOptions.messageID, kOnLayersChanged.messageID);
    EXPECT_EQ(GetMessageHandler().GetMessageCount(), 70);
}

// The new name sorts first and takes 0, so the old 0 becomes 1, the old 69 becomes 70 and the
// count rises to 71.
TEST_F(MessageIdentifiers, ANewNameShiftsTheRanksAfterIt)
{
    static MessageIdentifier first("AnEarlyName", 0, 0);
    RegisterMessageIdentifiers();
    RegisterMessageIdentifier(first);

    InitializeMessageHandlers();

    EXPECT_EQ(first.messageID, 0);
    EXPECT_EQ(kForceRecreateCollider.messageID, 1);
    EXPECT_EQ(kOnWillRenderObject.messageID, 70);
    EXPECT_EQ(GetMessageHandler().GetMessageCount(), 71);
}

TEST_F(MessageIdentifiers, IdsAreClearedWithTheList)
{
    RegisterMessageIdentifiers();
    InitializeMessageHandlers();
    // Makes sure an id was really assigned; otherwise the -1 below would prove nothing.
    ASSERT_EQ(kOnTransformChanged.messageID, 59);
    CleanupMessageHandlers();
    CleanupMessageIdentifiers();
    EXPECT_EQ(kOnTransformChanged.messageID, -1);
    EXPECT_EQ(GetMessageHandlerPtr(), nullptr);
}
} // namespace
