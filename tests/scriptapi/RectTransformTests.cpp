/*
 * Drives the static reapplyDrivenProperties event from the native side and checks what script
 * handlers see, then checks the warning given when a rect transform is reparented from script.
 * Subscribe makes a Layout, wraps its Reapply in a delegate and adds that to the event; a native
 * RectTransform then sends, and each Layout appends to one shared list. The event, that list and
 * s_Reported are all static or global, so every test has to start from an emptied list and leave
 * no handler behind.
 */
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Transform/RectTransform.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/RectTransform.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/ScriptCast.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LayoutScripts
{
// A layout script: records which rect transforms it was asked to re-apply.
class Layout : public brisol::Object
{
    BRISOL_CLASS(Layout, brisol::Object)

public:
    // The call is recorded before anything else, so a run that destroys or raises still shows up
    // in calls. Destroying the object from here can enter Reapply again before this call has
    // returned, which adds another entry.
    void Reapply(brisol::Ref<OrvexEngine::RectTransform> driven)
    {
        calls.push_back(name + ":" + std::to_string(driven->m_InstanceID));
        if (destroys)
            OrvexEngine::Object::DestroyImmediate(driven->get_gameObject());
        if (raises)
            brisol::Raise<brisol::InvalidOperationException>("layout failed");
    }
    std::string name;
    bool raises = false;
    bool destroys = false;
    // One list for all layouts, so that it shows the order between handlers and not just the calls
    // of one.
    static inline std::vector<std::string> calls;
};

BRISOL_REGISTER_NAMED(Layout, "Bilm", "Game", "DrivenLayout")
void Layout::Bind(brisol::ClassBuilder<Layout>& c)
{
    c.Method<&Layout::Reapply>("Reapply");
}
} // namespace LayoutScripts

namespace
{

using brisol::Ref;
using Handler = OrvexEngine::RectTransform::ReapplyDrivenPropertiesHandler;

class RectTransformScriptTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<LayoutScripts::Layout>();
        ScriptedSceneTest::SetUp();
        LayoutScripts::Layout::calls.clear();
    }
    void TearDown() override
    {
        // The event is static and outlives the fixture, so handlers are taken off before the scene
        // goes down. The destruction test has already removed its own, and Remove is then called
        // for those a second time.
        for (const Ref<Handler>& handler : m_Handlers)
            OrvexEngine::RectTransform::reapplyDrivenProperties.Remove(handler);
        m_Handlers.clear();
        ScriptedSceneTest::TearDown();
    }

    Ref<LayoutScripts::Layout> Subscribe(const char* name, bool raises = false, bool destroys = false)
    {
        Ref<LayoutScripts::Layout> layout = brisol::New<LayoutScripts::Layout>();
        layout->name = name;
        layout->raises = raises;
        layout->destroys = destroys;
        // The delegate is kept in m_Handlers because the same one has to be handed to Remove
        // later.
        m_Handlers.push_back(brisol::MakeDelegate<Handler, &LayoutScripts::Layout::Reapply>(layout));
        OrvexEngine::RectTransform::reapplyDrivenProperties.Add(m_Handlers.back());
        return layout;
    }

    // The static_cast relies on the object being made with ClassID::RectTransform; an object made
    // without it, like "Plain" below, must not go through here.
    RectTransform& MakeRect(const char* name)
    {
        return static_cast<RectTransform&>(
            MakeObject(name, Listener::kNone, ClassID::RectTransform).GetTransform());
    }

    std::vector<Ref<Handler>> m_Handlers;
};

TEST_F(RectTransformScriptTest, TheEngineReachesEveryLayoutHandlerInOrderWithTheDrivenRectTransform)
{
    RectTransform& rect = MakeRect("Panel");
    Ref<LayoutScripts::Layout> first = Subscribe("first");
    Ref<LayoutScripts::Layout> second = Subscribe("second");

    rect.SendReapplyDrivenProperties();
    const std::string id = std::to_string(rect.GetInstanceID());
    EXPECT_EQ(LayoutScripts::Layout::calls, (std::vector<std::string>{"first:" + id, "second:" + id}));
    EXPECT_EQ(ScriptingWrapperFor(&rect)->GetClass(), OrvexEngine::RectTransform::StaticClass());
}

TEST_F(RectTransformScriptTest, WithoutHandlersNothingRunsAndARaisingHandlerIsLoggedAndStopsTheRest)
{
    RectTransform& rect = MakeRect("Panel");
    LogCapture log;
    rect.SendReapplyDrivenProperties();
    EXPECT_TRUE(LayoutScripts::Layout::calls.empty());
    EXPECT_TRUE(log.Take().empty());

    // The raising handler joins first, since handlers run in the order they were added. Its own
    // entry is recorded before it raises, and "after" leaves none.
    Subscribe("broken", true);
    Subscribe("after");
    rect.SendReapplyDrivenProperties();
    EXPECT_EQ(LayoutScripts::Layout::calls,
              (std::vector<std::string>{"broken:" + std::to_string(rect.GetInstanceID())}));
    const std::vector<LogCapture::Entry> logged = log.Take();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].message.find("layout failed"), std::string::npos) << logged[0].message;
}

// A handler may destroy the game object of the rect transform it is given,
// from each place the engine calls it. The destruction deactivates the rect
// transform, which asks the handlers once more (their second try is refused);
// during a deactivation the object model refuses the destruction itself.
TEST_F(RectTransformScriptTest, AHandlerMayTryToDestroyTheDrivenGameObjectWhereverTheEngineAsks)
{
    const char* const kRefusal = "Cannot destroy GameObject while it is being activated or deactivated.";
    // Each row gives a way into the handler, how often it should run and whether the object should
    // be gone. For "direct", the send records call 1, DestroyImmediate deactivates the rect
    // transform, that records call 2, whose own destruction is refused, and the first one then
    // completes: 2 calls, destroyed. For "deactivation", the first attempt is already the refused
    // one: 1 call, still alive.
    const struct
    {
        const char* where;
        void (*send)(RectTransform&);
        size_t calls;
        bool destroyed;
    } cases[] = {
        {"awake", [](RectTransform& rect) { rect.AwakeFromLoad(kDidLoadFromDisk); }, 2, true},
        {"deactivation", [](RectTransform& rect) { rect.GetGameObject().Deactivate(kNormalDeactivate); }, 1,
         false},
        {"direct", [](RectTransform& rect) { rect.SendReapplyDrivenProperties(); }, 2, true},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.where);
        LayoutScripts::Layout::calls.clear();
        // Made before the handler joins: adding a rect transform asks too.
        RectTransform& rect = MakeRect("Doomed");
        // The ID is read now because rect and its game object may no longer exist once send
        // returns; after that only the ID is used.
        const int32_t gameObjectID = rect.GetGameObject().GetInstanceID();
        Subscribe("wrecker", false, true);
        LogCapture log;
        entry.send(rect);
        // Taken off inside the loop, or this wrecker would also run for the rect transform that
        // the next case makes.
        OrvexEngine::RectTransform::reapplyDrivenProperties.Remove(m_Handlers.back());
        EXPECT_EQ(LayoutScripts::Layout::calls.size(), entry.calls);
        EXPECT_EQ(FindLiveObject(gameObjectID) == nullptr, entry.destroyed);
        // Exactly one refusal in every case: it comes from the nested second attempt when the
        // object dies, and from the only attempt during a deactivation.
        EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{kRefusal});
    }
}

// What the central log was asked to report, with its mode and context.
struct Reported
{
    std::string message;
    int32_t mode;
    int32_t instanceID;
};
// Global because the log callback is a plain function with no argument through which a test could
// pass its own list.
std::vector<Reported> s_Reported;

void RecordReport(const std::string& message, std::string*, std::string*, int32_t, std::string*, int32_t*,
                  int32_t mode, int32_t instanceID)
{
    s_Reported.push_back({message, mode, instanceID});
}

TEST_F(RectTransformScriptTest, SettingTheParentOfARectTransformWarnsWithItAsContextAndStillReparents)
{
    RectTransform& canvas = MakeRect("Canvas");
    RectTransform& panel = MakeRect("Panel");
    Transform& plain = MakeObject("Plain", Listener::kNone).GetTransform();
    Ref<OrvexEngine::Transform> canvasScript =
        OrvexEngine::CastTo<OrvexEngine::Transform>(ScriptingWrapperFor(&canvas));
    LogCapture quiet;
    SetLogPreprocessCallback(&RecordReport);
    // Starts the count here, so that only what set_parent reports is in the list.
    s_Reported.clear();

    OrvexEngine::CastTo<OrvexEngine::Transform>(ScriptingWrapperFor(&panel))->set_parent(canvasScript);
    ASSERT_EQ(s_Reported.size(), 1u);
    EXPECT_EQ(s_Reported[0].mode, 0x4200);
    EXPECT_EQ(s_Reported[0].instanceID, panel.GetInstanceID());
    EXPECT_NE(s_Reported[0].message.find("SetParent"), std::string::npos) << s_Reported[0].message;
    // The warning does not stop the change: the native parent is the canvas afterwards.
    EXPECT_EQ(panel.GetParent(), &canvas);

    // A plain transform is reparented without a word.
    s_Reported.clear();
    OrvexEngine::CastTo<OrvexEngine::Transform>(ScriptingWrapperFor(&plain))->set_parent(canvasScript);
    SetLogPreprocessCallback(nullptr);
    EXPECT_TRUE(s_Reported.empty());
    EXPECT_EQ(plain.GetParent(), &canvas);
}

} // namespace
