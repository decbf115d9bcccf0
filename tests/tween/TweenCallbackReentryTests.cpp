/*
 * Runs tweens whose callbacks call back into the tween library or destroy the object they run on.
 * A receiver component on the same object is reached by method name from the launch table. The
 * tests then let time pass and check that neither the shared table list nor the object keeps a
 * leftover.
 */
#include "tests/tween/TweenFixture.h"

#include "tween/TweenEnums.h"

#include <gmock/gmock.h>

// Callbacks that turn on the tweens that send them: each one changes the
// tween list or the object's components while a tween is in its step.
namespace
{
using brisol::Ref;
using namespace TweenTests;
using Tween::EaseType;

using ObjectRef = Ref<OrvexEngine::GameObject>;

class ReentrantReceiver : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ReentrantReceiver, OrvexEngine::MonoBehaviour)

public:
    void StopEverything() { TweenLibrary::Stop(); }
    // Destroys the object that carries this receiver as well as the tween that is calling it.
    void DestroyObject() { OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(get_gameObject().Get())); }
    void LaunchAnother()
    {
        // Launches on the same object, so a new table and component appear while the finishing
        // tween is still in its completion step.
        TweenLibrary::MoveTo(get_gameObject(), TweenLibrary::Hash("position", Vector3(0, 5, 0), "time", 0.5f,
                                                                  "easetype", EaseType::Linear));
    }
    void PauseAndResumeAll()
    {
        TweenLibrary::Pause();
        TweenLibrary::Resume();
    }
};

BRISOL_REGISTER_NAMED(ReentrantReceiver, "Bilm", "TweenTests", "TweenReentrantReceiver")
void ReentrantReceiver::Bind(brisol::ClassBuilder<ReentrantReceiver>& c)
{
    // These names must equal the strings that the launch tables pass as callbacks, since that is
    // how the methods are found.
    c.Method<&ReentrantReceiver::StopEverything>("StopEverything");
    c.Method<&ReentrantReceiver::DestroyObject>("DestroyObject");
    c.Method<&ReentrantReceiver::LaunchAnother>("LaunchAnother");
    c.Method<&ReentrantReceiver::PauseAndResumeAll>("PauseAndResumeAll");
}

class TweenCallbackReentry : public TweenFixture
{
protected:
    void SetUp() override
    {
        TweenFixture::SetUp();
        brisol::RegisterClasses<ReentrantReceiver>();
    }
};

TEST_F(TweenCallbackReentry, CallbacksThatStopDestroyOrLaunchLeaveNoTweenBehind)
{
    const struct
    {
        const char* callback;
        const char* message;
        bool objectLives;
    } cases[] = {
        {"onupdate", "StopEverything", true},   {"onstart", "StopEverything", true},
        {"oncomplete", "StopEverything", true}, {"onupdate", "DestroyObject", false},
        {"onstart", "DestroyObject", false},    {"oncomplete", "DestroyObject", false},
        {"onupdate", "PauseAndResumeAll", true},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(std::string(item.callback) + " " + item.message);
        ObjectRef object = NewObject();
        object->AddComponent<ReentrantReceiver>();
        TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(1, 0, 0), "time", 0.5f, item.callback,
                                                        item.message));
        // A second tween on the same object gives the callback a sibling to stop or destroy, so
        // the shared list changes by more than the calling tween's table.
        TweenLibrary::ScaleTo(object, TweenLibrary::Hash("scale", Vector3(2, 2, 2), "time", 0.5f));
        Run(1.5);
        // The reference turns false once its object is destroyed, even though the test still holds
        // it.
        EXPECT_EQ(static_cast<bool>(object), item.objectLives);
        EXPECT_EQ(TweenLibrary::Count(), 0) << "no table left behind";
        if (item.objectLives)
        {
            EXPECT_EQ(TweensOn(object).size(), 0u) << "every tween ended";
        }
        // A further stop with nothing left must change nothing.
        TweenLibrary::Stop();
        Frame(kFrame);
        EXPECT_EQ(TweenLibrary::Count(), 0);
    }
}

// A completion that launches a new tween on its own object: the new one runs
// to its own end, the old table is gone.
TEST_F(TweenCallbackReentry, ACompletionThatLaunchesAnotherTweenOnItsObjectRunsIt)
{
    ObjectRef object = NewObject();
    object->AddComponent<ReentrantReceiver>();
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(1, 0, 0), "time", 0.5f, "easetype",
                                                    EaseType::Linear, "oncomplete", "LaunchAnother"));
    // The first tween ends at about 0.5 and the second runs until about 1.0. At 0.75 a count of 1
    // therefore means the old table is gone and the new one is present.
    Run(0.75);
    EXPECT_EQ(TweenLibrary::Count(), 1);
    Run(1.0);
    // The new tween also brings x back from 1 to 0, so this shows that it ran fully and that the
    // old one no longer writes.
    EXPECT_EQ(Position(object), Vector3(0, 5, 0));
    EXPECT_EQ(TweenLibrary::Count(), 0);
    EXPECT_EQ(TweensOn(object).size(), 0u);
}
} // namespace
