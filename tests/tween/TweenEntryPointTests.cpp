/*
 * Drives the static entry points of TweenLibrary and checks the table each launch leaves in
 * TweenLibrary::tweens, not just the motion that follows. A test launches, reads the entry at
 * index 0 and compares keys such as type, method and easetype; several then step frames to see
 * where the object or colour comes to rest. Refused calls are checked through LogCapture for one
 * error and through Count for an unchanged list. That list is static, so counts add up within a
 * test until tweens finish or Stop is called.
 */
#include "tests/tween/TweenFixture.h"

#include "scriptapi/GUITexture.h"
#include "scriptapi/Light.h"
#include "tween/TweenEnums.h"
#include "tween/TweenLiterals.h"

#include <gmock/gmock.h>

namespace
{
using brisol::Ref;
using namespace TweenTests;
using OrvexEngine::Color;
using Tween::EaseType;

using ObjectRef = Ref<OrvexEngine::GameObject>;

class TweenEntryPoints : public TweenFixture
{
protected:
    // The newest listed table.
    static Ref<brisol::Hashtable> Newest()
    {
        // Relies on a launch putting its table at the front: after a float and then a Vector3
        // value tween, index 0 reads "vector3". The list must not be empty here.
        return brisol::RefCast<brisol::Hashtable>((*TweenLibrary::tweens)->get_Item(0));
    }

    static std::string TextUnder(brisol::Hashtable& table, const char* key)
    {
        // A missing key or a value that is no string becomes "(none)", so a failed comparison
        // prints readable text instead of dereferencing null.
        Ref<brisol::String> text = brisol::RefCast<brisol::String>(table.get_Item(Text(key)));
        return text.IsNull() ? std::string("(none)") : brisol::StringToUTF8(text.Get());
    }

    static size_t Errors(LogCapture& log)
    {
        size_t errors = 0;
        // Take empties the capture, so a second call counts only what was logged in between.
        // Entries of other types are passed over.
        for (const LogCapture::Entry& entry : log.Take())
            errors += entry.type == kLogTypeError ? 1 : 0;
        return errors;
    }
};

TEST_F(TweenEntryPoints, FadeToLaunchesOneTweenPerObjectAndTheDescendantsTablesAreMarked)
{
    ObjectRef parent = NewObject("Parent");
    ObjectRef left = NewObject("Left");
    left->get_transform()->set_parent(parent->get_transform());
    NewObject("Right")->get_transform()->set_parent(parent->get_transform());
    // Below hangs under Left, not under the parent, so the fade has to recurse: four objects in
    // all, three of them descendants.
    NewObject("Below")->get_transform()->set_parent(left->get_transform());
    TweenLibrary::FadeTo(parent, 0.0f, 1.0f);
    ASSERT_EQ(TweenLibrary::Count(), 4);
    int marked = 0;
    // Only the presence of the key is tested, not its value. The parent's own table must lack it,
    // which gives 3 of 4.
    for (Ref<brisol::Object> entry : **TweenLibrary::tweens)
        marked += brisol::RefCast<brisol::Hashtable>(entry)->ContainsKey(Text("ischild")) ? 1 : 0;
    EXPECT_EQ(marked, 3);
    EXPECT_EQ(TextUnder(*Newest(), "type"), "color");

    // Clears the four listed tweens; otherwise the count below would not show what the second fade
    // launched by itself.
    TweenLibrary::Stop();
    TweenLibrary::FadeTo(parent, TweenLibrary::Hash("alpha", 0.0f, "time", 1.0f, "includechildren", false));
    EXPECT_EQ(TweenLibrary::Count(), 1);
}

TEST_F(TweenEntryPoints, ColorFromShowsTheStartColourAtOnceAndTweensBackToTheColourBefore)
{
    ObjectRef object = NewObject();
    Ref<OrvexEngine::Light> light = object->AddComponent<OrvexEngine::Light>();
    ASSERT_TRUE(light);
    light->set_color(Color(1, 1, 1, 1));
    // Only alpha is given, so the other channels come from the light: white (1,1,1,1) starts at
    // (1,1,1,0) and tweens back to (1,1,1,1).
    TweenLibrary::ColorFrom(object, TweenLibrary::Hash("alpha", 0.0f, "time", 0.5f));
    // Read before any frame has run: the start colour is applied by the call itself.
    EXPECT_EQ(light->get_color(), Color(1, 1, 1, 0));
    // The table has to be fetched before Run, because a finished tween leaves the list.
    Ref<brisol::Hashtable> table = Newest();
    ASSERT_FALSE(table.IsNull());
    EXPECT_EQ(*brisol::Unbox<Color>(table->get_Item(Text("color")).Get()), Color(1, 1, 1, 1));
    // The alpha has been folded into the color entry and its own key removed.
    EXPECT_FALSE(table->ContainsKey(Text("alpha")));
    EXPECT_EQ(TextUnder(*table, "type"), "color");
    EXPECT_EQ(TextUnder(*table, "method"), "to");
    // The call names no ease, so Linear is what the colour entry point fills in.
    EXPECT_EQ(*brisol::Unbox<EaseType>(table->get_Item(Text("easetype")).Get()), EaseType::Linear);
    Run(1.0);
    EXPECT_EQ(light->get_color(), Color(1, 1, 1, 1));
}

TEST_F(TweenEntryPoints, ValueToChoosesItsMethodByTheTypeOfFromAndRefusesWhatItCannotTween)
{
    ObjectRef object = NewObject();
    // Integers are accepted for from and to, and select the "float" method.
    TweenLibrary::ValueTo(object, TweenLibrary::Hash("from", 0, "to", 10, "onupdate", "UpdatedWith"));
    ASSERT_EQ(TweenLibrary::Count(), 1);
    EXPECT_EQ(TextUnder(*Newest(), "method"), "float");
    TweenLibrary::ValueTo(object, TweenLibrary::Hash("from", Vector3(0, 0, 0), "to", Vector3(1, 1, 1), "onupdate", "UpdatedWith"));
    EXPECT_EQ(TextUnder(*Newest(), "method"), "vector3");

    struct Case
    {
        const char* name;
        Ref<brisol::Hashtable> table;
    };
    // Each row breaks one requirement: a from of a type that cannot be tweened, no onupdate, or no
    // to.
    const Case refused[] = {
        {"string from", TweenLibrary::Hash("from", "zero", "to", 10, "onupdate", "UpdatedWith")},
        {"no onupdate", TweenLibrary::Hash("from", 0, "to", 10)},
        {"no to", TweenLibrary::Hash("from", 0, "onupdate", "UpdatedWith")},
    };
    for (const Case& entry : refused)
    {
        SCOPED_TRACE(entry.name);
        LogCapture log;
        TweenLibrary::ValueTo(object, entry.table);
        EXPECT_EQ(Errors(log), 1u);
        // No frame runs in this test, so the two accepted launches stay listed and 2 is the count
        // a refusal must leave.
        EXPECT_EQ(TweenLibrary::Count(), 2);
    }
}

TEST_F(TweenEntryPoints, CallerErrorsLogOneErrorAndLaunchNothing)
{
    ObjectRef object = NewObject();
    // An array of length zero rather than null, so the path key is present and only its length can
    // cause the refusal.
    Ref<brisol::Array> noPoints = brisol::NewArray(brisol::ClassOf<Vector3>(), 0);
    struct Case
    {
        const char* name;
        std::function<void()> call;
    };
    // The calls are wrapped in lambdas so that each runs inside the loop, after its own LogCapture
    // exists.
    const Case cases[] = {
        {"LookFrom without looktarget", [&] { TweenLibrary::LookFrom(object, TweenLibrary::Hash("time", 1.0f)); }},
        {"MoveFrom with an empty path", [&] { TweenLibrary::MoveFrom(object, TweenLibrary::Hash("path", noPoints)); }},
        {"MoveTo without an object", [&] { TweenLibrary::MoveTo(nullptr, TweenLibrary::Hash("time", 1.0f)); }},
        {"MoveTo without a table", [&] { TweenLibrary::MoveTo(object, Ref<brisol::Hashtable>()); }},
        {"camera fade without a fade object", [] { TweenLibrary::CameraFadeTo(1.0f, 2.0f); }},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        LogCapture log;
        entry.call();
        EXPECT_EQ(Errors(log), 1u);
        EXPECT_EQ(TweenLibrary::Count(), 0);
    }
    // The refused MoveFrom must not have moved the object before it noticed the empty path.
    EXPECT_EQ(object->get_transform()->get_position(), Vector3(0, 0, 0));
}

TEST_F(TweenEntryPoints, MoveFromJumpsToTheFirstPathPointAndEndsThePathWhereTheObjectWas)
{
    ObjectRef object = NewObject();
    object->get_transform()->set_position(Vector3(5, 0, 0));
    struct Case
    {
        Vector3 last;
        size_t points;
    };
    // The object stands at x = 5. A path already ending there keeps its 3 points; one ending at x
    // = 9 gets the old position appended and has 4.
    for (const Case& entry : {Case{Vector3(5, 0, 0), 3u}, Case{Vector3(9, 0, 0), 4u}})
    {
        // MoveFrom moved the object to the first path point in the previous pass, so the starting
        // position is set again.
        object->get_transform()->set_position(Vector3(5, 0, 0));
        Ref<brisol::Array> path = brisol::NewArray(brisol::ClassOf<Vector3>(), 3);
        path->At<Vector3>(0) = Vector3(0, 1, 0);
        path->At<Vector3>(1) = Vector3(2, 1, 0);
        path->At<Vector3>(2) = entry.last;
        TweenLibrary::MoveFrom(object, TweenLibrary::Hash("path", path, "time", 1.0f));
        EXPECT_EQ(Position(object), Vector3(0, 1, 0));
        Ref<brisol::Array> launched = brisol::RefCast<brisol::Array>(Newest()->get_Item(Text("path")));
        ASSERT_FALSE(launched.IsNull());
        ASSERT_EQ(launched->GetLength(), entry.points);
        EXPECT_EQ(launched->At<Vector3>(entry.points - 1), Vector3(5, 0, 0));
        TweenLibrary::Stop();
    }
}

TEST_F(TweenEntryPoints, PunchesAlwaysCarryTheCurvelessEaseAndOtherCurvelessTweensUseTheDefault)
{
    ObjectRef object = NewObject();
    // Linear is passed on purpose: the punch must replace it with kNoCurve.
    TweenLibrary::PunchPosition(object, TweenLibrary::Hash("amount", Vector3(0, 2, 0), "time", 0.5f, "easetype",
                                                           EaseType::Linear));
    EXPECT_EQ(*brisol::Unbox<EaseType>(Newest()->get_Item(Text("easetype")).Get()), Tween::kNoCurve);
    Run(1.0);
    EXPECT_NEAR(Position(object).y, 0.0f, 1e-5f) << "a punch ends where it began";

    ObjectRef other = NewObject();
    // The reverse case: kNoCurve on an ordinary move must still give a usable ease, so the object
    // arrives exactly at x = 3.
    TweenLibrary::MoveTo(other, TweenLibrary::Hash("position", Vector3(3, 0, 0), "time", 0.5f, "easetype",
                                                   Tween::kNoCurve));
    Run(1.0);
    EXPECT_EQ(Position(other), Vector3(3, 0, 0));
}

TEST_F(TweenEntryPoints, PrepareLaunchesAZeroMoveBy)
{
    ObjectRef object = NewObject();
    TweenLibrary::Prepare(object);
    ASSERT_EQ(TweenLibrary::Count(), 1);
    EXPECT_EQ(TextUnder(*Newest(), "method"), "by");
    // Four frames are enough for the prepared tween to finish and leave the list without having
    // moved the object.
    Run(0.2);
    EXPECT_EQ(TweenLibrary::Count(), 0);
    EXPECT_EQ(Position(object), Vector3(0, 0, 0));
}

TEST_F(TweenEntryPoints, OneFadeObjectAtATimeInFrontOfEverythingAndTransparent)
{
    ObjectRef fade = TweenLibrary::CameraFadeAdd(nullptr, 7);
    ASSERT_TRUE(fade);
    // The depth becomes z, while x and y are the middle of the screen.
    EXPECT_EQ(Position(fade), Vector3(0.5f, 0.5f, 7.0f));
    EXPECT_EQ(fade->GetComponent<OrvexEngine::GUITexture>()->get_color(), Color(0.5f, 0.5f, 0.5f, 0.0f));
    // A second add returns null and ignores its depth: z stays 7, not 3.
    EXPECT_TRUE(TweenLibrary::CameraFadeAdd(nullptr, 3).IsNull());
    EXPECT_EQ(Position(fade).z, 7.0f);
    TweenLibrary::CameraFadeDepth(5);
    EXPECT_EQ(Position(fade), Vector3(0.5f, 0.5f, 5.0f));

    TweenLibrary::CameraFadeTo(1.0f, 0.5f);
    Run(1.0);
    EXPECT_EQ(fade->GetComponent<OrvexEngine::GUITexture>()->get_color().a, 1.0f);

    TweenLibrary::CameraFadeDestroy();
    // A frame passes after the destroy before a new fade object is requested.
    Frame(kFrame);
    EXPECT_TRUE(TweenLibrary::CameraFadeAdd(nullptr, 1));
}

} // namespace
