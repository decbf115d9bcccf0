/*
 * Checks the update calls, which move an object or colour one step at once instead of launching a
 * tween. Each call advances by the current deltaTime, so the tests set up the frame time first,
 * and a caller must repeat the call every frame to arrive.
 */
#include "tests/tween/TweenFixture.h"

#include "scriptapi/Light.h"

#include <gmock/gmock.h>

namespace
{
using brisol::Ref;
using namespace TweenTests;
using OrvexEngine::Color;

using ObjectRef = Ref<OrvexEngine::GameObject>;

class TweenImmediateUpdates : public TweenFixture
{
};

TEST_F(TweenImmediateUpdates, AMoveUpdateStepsPartOfTheWayWithoutPassingItsDestination)
{
    // The fixture's last frame was 0.05 s long; these bring deltaTime to 1/60 s, which the
    // expected first step depends on.
    for (int frame = 0; frame < 5; ++frame)
        Frame(1.0 / 60.0);
    ASSERT_NEAR(OrvexEngine::Time::get_deltaTime(), 1.0f / 60.0f, 1e-4f);
    ObjectRef object = NewObject();
    TweenLibrary::MoveUpdate(object, Vector3(10, 0, 0), 1.0f);
    // One call covers about 14.5 percent of the ten units.
    EXPECT_NEAR(Position(object).x, 1.4514f, 1e-3f);
    for (int frame = 0; frame < 120; ++frame)
    {
        Frame(1.0 / 60.0);
        TweenLibrary::MoveUpdate(object, Vector3(10, 0, 0), 1.0f);
        ASSERT_LE(Position(object).x, 10.0f);
    }
    EXPECT_GT(Position(object).x, 9.9f);
}

TEST_F(TweenImmediateUpdates, AFrameWithoutTimeLeavesTheObjectWhereItWas)
{
    OrvexEngine::Time::set_timeScale(0.0f);
    // The new scale shows in deltaTime only once a frame has run.
    Frame(1.0 / 60.0);
    ObjectRef object = NewObject();
    TweenLibrary::MoveUpdate(object, Vector3(10, 0, 0), 1.0f);
    TweenLibrary::ScaleUpdate(object, Vector3(3, 3, 3), 1.0f);
    // The time scale is global, so it is restored before anything is checked.
    OrvexEngine::Time::set_timeScale(1.0f);
    EXPECT_EQ(Position(object), Vector3(0, 0, 0));
    EXPECT_EQ(object->get_transform()->get_localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenImmediateUpdates, AColourUpdateStepsEveryDescendantUnlessToldNotTo)
{
    Frame(1.0 / 60.0);
    ObjectRef parent = NewObject("Parent");
    ObjectRef child = NewObject("Child");
    ObjectRef grandchild = NewObject("Grandchild");
    child->get_transform()->set_parent(parent->get_transform());
    grandchild->get_transform()->set_parent(child->get_transform());
    std::vector<Ref<OrvexEngine::Light>> lights;
    for (const ObjectRef& object : {parent, child, grandchild})
    {
        lights.push_back(object->AddComponent<OrvexEngine::Light>());
        lights.back()->set_color(Color(1, 1, 1, 1));
    }
    // This call has to come first: once the children have been darkened, nothing would show that
    // the flag kept them out.
    TweenLibrary::ColorUpdate(parent, TweenLibrary::Hash("color", Color(0, 0, 0, 1), "includechildren", false));
    EXPECT_LT(lights[0]->get_color().r, 1.0f);
    EXPECT_EQ(lights[1]->get_color().r, 1.0f);
    TweenLibrary::ColorUpdate(parent, Color(0, 0, 0, 1), 1.0f);
    EXPECT_LT(lights[1]->get_color().r, 1.0f);
    EXPECT_LT(lights[2]->get_color().r, 1.0f);
}

} // namespace
