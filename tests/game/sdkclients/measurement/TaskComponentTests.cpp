// Throw-away tasks: each calls back exactly once and its object goes,
// whether its work ends, raises or its object is destroyed from outside.

#include "game/sdkclients/measurement/AdIdFetcher.h"
#include "game/sdkclients/measurement/HttpTask.h"
#include "platform/brisol/ClassOf.h"
#include "tests/game/sdkclients/measurement/MeasurementFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace MeasurementDoubles
{
using brisol::Ref;

// Work that waits a frame, sets its result, waits again and then raises.
class RaisingTask : public Game::TaskComponent
{
    // Goes together with the registration and the Bind function further down; a new double needs
    // all three, plus an entry in the RegisterClasses call in SetUp.
    BRISOL_CLASS(RaisingTask, Game::TaskComponent)

public:
    Ref<brisol::IEnumerator> Run(Ref<Game::TaskArguments>) override
    {
        co_yield nullptr;
        // The result is set before the raise and in an earlier step, so the callback has something
        // to deliver although Run never completes.
        result = brisol::NewStringFromUTF8("reached");
        co_yield nullptr;
        brisol::Raise<brisol::InvalidOperationException>("the work broke");
    }
};

// Work that never ends by itself.
class EndlessTask : public Game::TaskComponent
{
    BRISOL_CLASS(EndlessTask, Game::TaskComponent)

public:
    Ref<brisol::IEnumerator> Run(Ref<Game::TaskArguments>) override
    {
        // Set in the first step, before the endless wait, so a test can tell a task that was
        // started from one that never ran.
        result = brisol::NewStringFromUTF8("under way");
        for (;;)
            co_yield nullptr;
    }
};
} // namespace MeasurementDoubles

BRISOL_REGISTER_NAMED(MeasurementDoubles::RaisingTask, "Bilm", "MeasurementTests", "RaisingTask")
void MeasurementDoubles::RaisingTask::Bind(brisol::ClassBuilder<RaisingTask>& c)
{
    c.Method<&RaisingTask::Run>("Run");
}
BRISOL_REGISTER_NAMED(MeasurementDoubles::EndlessTask, "Bilm", "MeasurementTests", "EndlessTask")
void MeasurementDoubles::EndlessTask::Bind(brisol::ClassBuilder<EndlessTask>& c)
{
    c.Method<&EndlessTask::Run>("Run");
}

namespace
{
using brisol::Ref;
using testing::ElementsAre;

// Collects what the callbacks deliver in "heard". A second call would add a second element, so
// comparing the whole list also checks that a task calls back exactly once.
class TaskComponentTest : public MeasurementFrameTest
{
protected:
    void SetUp() override
    {
        // The game's own registration does not know these two doubles, so they are registered
        // here, before any test runs them.
        brisol::RegisterClasses<MeasurementDoubles::RaisingTask, MeasurementDoubles::EndlessTask>();
        MeasurementFrameTest::SetUp();
    }

    // Writes each result's text (or "null", or the class of another object).
    Ref<Game::AnalyticsResultCallback> Recorder()
    {
        // The closure keeps a plain pointer to "heard", so a task must have called back before the
        // fixture is destroyed. That is one reason the tests step the frames to the end.
        return brisol::MakeClosure<Game::AnalyticsResultCallback>(
            [](std::vector<std::string>* into, Ref<brisol::Object> result)
            {
                // Null is handled first, since the last branch asks the object for its class. The
                // cast yields null for anything that is not a string, which leads to that branch.
                if (result.IsNull())
                    into->push_back("null");
                else if (const Ref<brisol::String> text = brisol::RefCast<brisol::String>(result))
                    into->push_back(text->ToUTF8());
                else
                    into->push_back(result->GetClass()->GetName());
            },
            &heard);
    }

    // Packs one object into a one-element array, the form in which Run receives its arguments.
    static Ref<Game::TaskArguments> Arguments(const Ref<brisol::Object>& first)
    {
        Ref<Game::TaskArguments> arguments = brisol::NewArray(brisol::ClassOf<brisol::Object>(), 1);
        arguments->SetObject(0, first.Get());
        return arguments;
    }

    std::vector<std::string> heard;
};

TEST_F(TaskComponentTest, WorkThatRaisesStillCallsBackWithWhatItReachedAndItsObjectGoes)
{
    Game::RunTask<MeasurementDoubles::RaisingTask>(Recorder(), nullptr);
    // Must come before the check of "heard": the task yields twice before it raises, so its
    // callback cannot have come when RunTask returns.
    ASSERT_TRUE(RunTasksToTheEnd());
    EXPECT_THAT(heard, ElementsAre("reached"));
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::Contains(testing::HasSubstr("the work broke")));
}

TEST_F(TaskComponentTest, ATaskDestroyedFromOutsideCallsBackOnceAsItGoes)
{
    Game::RunTask<MeasurementDoubles::EndlessTask>(Recorder(), nullptr);
    // Two frames let Run start and set its result. The check that follows shows that a task still
    // at work has not called back.
    Frame(1.0 / 60.0);
    Frame(1.0 / 60.0);
    EXPECT_TRUE(heard.empty());
    const Ref<OrvexEngine::GameObject> host =
        OrvexEngine::GameObject::Find(Text(Game::TaskComponent::kTaskObjectName));
    ASSERT_TRUE(host);
    // Run never returns, so destroying the object is the only thing here that can bring on the
    // callback.
    OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(host.Get()));
    ASSERT_TRUE(RunTasksToTheEnd());
    // One more frame after the object has gone gives a wrong second callback the chance to show up
    // in "heard".
    Frame(1.0 / 60.0);
    EXPECT_THAT(heard, ElementsAre("under way"));
}

TEST_F(TaskComponentTest, AnHttpTaskReportsItsBatchWithTheTransfersErrorOrAnswer)
{
    struct Case
    {
        const char* what;
        LoopbackReply reply;
        bool failed;
        const char* text;
    };
    // The connection closes without an answer, so the task reports an error and an empty text.
    LoopbackReply dropped;
    dropped.dropConnection = true;
    LoopbackReply missing;
    missing.status = 500;
    missing.body = "down";
    LoopbackReply answered;
    answered.body = "fine";
    // Status 500 counts as an error, but its body is still handed on: "down" arrives together with
    // the error flag. Only the 200 case is free of an error.
    const Case cases[] = {
        {"dropped", dropped, true, ""},
        {"500", missing, true, "down"},
        {"200", answered, false, "fine"},
    };
    for (const Case& replyCase : cases)
    {
        // A fresh server for each case, so its request list holds nothing from the case before.
        LoopbackHttpServer server;
        server.Answer("/task", replyCase.reply);
        Ref<Game::HttpTaskRequest> request = brisol::New<Game::HttpTaskRequest>();
        request->url = Text(server.Url("/task?a=1"));
        request->body = Text("b=2");
        request->batch = brisol::New<Game::EventParamList>();
        request->fromStore = true;
        // The callback writes through a pointer to this local, so the task has to finish before
        // the loop body ends.
        Ref<Game::HttpTaskResponse> response;
        Game::RunTask<Game::HttpTask>(
            brisol::MakeClosure<Game::AnalyticsResultCallback>(
                [](Ref<Game::HttpTaskResponse>* into, Ref<brisol::Object> result)
                { *into = brisol::RefCast<Game::HttpTaskResponse>(result); },
                &response),
            Arguments(request));
        ASSERT_TRUE(RunTasksToTheEnd()) << replyCase.what;
        ASSERT_TRUE(response) << replyCase.what;
        EXPECT_EQ(response->get_HasError(), replyCase.failed) << replyCase.what;
        EXPECT_EQ(brisol::StringToUTF8(response->text.Get()), replyCase.text) << replyCase.what;
        // Compares addresses: the response must hand back the very list the request carried, not
        // an equal copy.
        EXPECT_EQ(response->batch.Get(), request->batch.Get());
        EXPECT_TRUE(response->fromStore);
        ASSERT_FALSE(server.Requests().empty());
        // The url already has a query, so the body b=2 is joined with "&": /task?a=1 becomes
        // /task?a=1&b=2.
        EXPECT_EQ(server.Requests().back().target, "/task?a=1&b=2") << "the body joins the query";
    }
}

TEST_F(TaskComponentTest, AnHttpTaskWithoutARequestStillCallsBackWithAFailure)
{
    Ref<Game::HttpTaskResponse> response;
    // The argument is a string where the task expects a request. The caller must still get a
    // response object with its error flag set, not silence or null.
    Game::RunTask<Game::HttpTask>(brisol::MakeClosure<Game::AnalyticsResultCallback>(
                                      [](Ref<Game::HttpTaskResponse>* into, Ref<brisol::Object> result)
                                      { *into = brisol::RefCast<Game::HttpTaskResponse>(result); },
                                      &response),
                                  Arguments(Text("no request")));
    ASSERT_TRUE(RunTasksToTheEnd());
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->get_HasError());
}

TEST_F(TaskComponentTest, TheAdvertisingTaskAnswersTheProfilesIdentifierAndTrackingAFrameLater)
{
    // Changes a copy and installs it as the profile; the fixture's TearDown puts the earlier
    // profile back.
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    profile.advertisingIdentifier = "abcd-ef";
    profile.advertisingTrackingEnabled = false;
    foundation::SetDeviceProfile(profile);
    Ref<Game::AdIdInfo> info;
    Game::RunTask<Game::AdIdFetcher>(brisol::MakeClosure<Game::AnalyticsResultCallback>(
                                         [](Ref<Game::AdIdInfo>* into, Ref<brisol::Object> result)
                                         { *into = brisol::RefCast<Game::AdIdInfo>(result); },
                                         &info),
                                     nullptr);
    // Still null straight after RunTask: the callback comes in a later frame, never inside the
    // call.
    EXPECT_FALSE(info);
    ASSERT_TRUE(RunTasksToTheEnd());
    ASSERT_TRUE(info);
    // The identifier comes back in upper case, so abcd-ef is reported as ABCD-EF.
    EXPECT_EQ(brisol::StringToUTF8(info->identifier.Get()), "ABCD-EF");
    // The flag has the opposite sense to the profile's: tracking enabled is false, so the limit is
    // true.
    EXPECT_TRUE(info->limitAdTracking);
}
} // namespace
