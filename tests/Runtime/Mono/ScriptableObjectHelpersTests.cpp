/*
 * Exercises the helpers that make ScriptableObjects by type, by name or from new, list live
 * objects of a type, find a component by class name and unload a single asset. Three game classes
 * stand for what a type can be: a ScriptableObject, a component, or no engine object at all.
 * Refusals return null or do nothing and are told apart by their log text, which a
 * BridgeLogCapture collects. The fixture registers the classes, runs the base set-up and then
 * calls ScriptFor for the two engine classes, in that order.
 */
#include "ScriptBehaviourTest.h"

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/ScriptingObjectHelpers.h"
#include "platform/brisol/ClassLibrary.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace HelperScripts
{
// A ScriptableObject class of the game.
class Settings : public ScriptTest::ScriptableObject
{
    BRISOL_CLASS(Settings, ScriptTest::ScriptableObject)

public:
    void Awake() { ++s_Awakes; }
    // Static, so it counts over all instances and outlives a test; SetUp sets it back to 0 to keep
    // the counts independent of test order.
    static inline int s_Awakes = 0;
};
// A script component class of the game.
class Crate : public ScriptTest::MonoBehaviour
{
    BRISOL_CLASS(Crate, ScriptTest::MonoBehaviour)
};
// No engine object at all.
class Plain : public brisol::Object
{
    BRISOL_CLASS(Plain, brisol::Object)
};

// The script names differ from the C++ ones. Lookups by name and the expected log texts use
// HelperSettings, HelperCrate and HelperPlain in the namespace Game.
BRISOL_REGISTER_NAMED(Settings, "Bilm", "Game", "HelperSettings")
void Settings::Bind(brisol::ClassBuilder<Settings>&) {}
BRISOL_REGISTER_NAMED(Crate, "Bilm", "Game", "HelperCrate")
void Crate::Bind(brisol::ClassBuilder<Crate>&) {}
BRISOL_REGISTER_NAMED(Plain, "Bilm", "Game", "HelperPlain")
void Plain::Bind(brisol::ClassBuilder<Plain>&) {}
} // namespace HelperScripts

namespace
{
using HelperScripts::Crate;
using HelperScripts::Settings;
using ::testing::UnorderedElementsAre;

class ObjectHelpers : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<Settings, Crate, HelperScripts::Plain>();
        ScriptBehaviourTest::SetUp();
        Settings::s_Awakes = 0;
        ScriptFor(Settings::StaticClass());
        ScriptFor(Crate::StaticClass());
    }

    static brisol::Object* TypeOf(ScriptingClassPtr klass)
    {
        return ScriptingClassGetTypeObject(klass).Get();
    }

    // The native objects of a script array.
    static std::vector<::Object*> NativesOf(const ScriptingArrayRef& array)
    {
        std::vector<::Object*> natives;
        // ScriptingArrayGetLength answers 0 for a null array, so a refused query gives an empty
        // vector and the null reference is never followed.
        for (size_t index = 0; index < ScriptingArrayGetLength(array.Get()); ++index)
            natives.push_back(ScriptingObjectGetNativePtr(array->GetObject(index).Get()));
        return natives;
    }
};

TEST_F(ObjectHelpers, ScriptableObjectsAreMadeByTypeByNameAndFromNewAndRefusedWithTheReason)
{
    BridgeLogCapture log;
    ScriptingObjectRef byType = CreateScriptableObjectFromType(TypeOf(Settings::StaticClass()), true);
    ASSERT_NE(dynamic_cast<Settings*>(byType.Get()), nullptr);
    ::Object* native = ScriptingObjectGetNativePtr(byType.Get());
    ASSERT_NE(native, nullptr);
    // The native side of a ScriptableObject is a MonoBehaviour that sits on no game object; the
    // cast relies on the first half of that.
    EXPECT_EQ(static_cast<MonoBehaviour*>(native)->GetGameObjectPtr(), nullptr);
    // Creation itself runs Awake, once for each object: 1 here, then 2 after the one made by name.
    EXPECT_EQ(Settings::s_Awakes, 1);
    EXPECT_EQ(CreateScriptableObjectFromType(nullptr, true).Get(), nullptr);

    EXPECT_NE(dynamic_cast<Settings*>(CreateScriptableObjectFromName("HelperSettings").Get()), nullptr);
    EXPECT_EQ(Settings::s_Awakes, 2);
    // Two refusals with different reasons: no script has the first name, while the second is a
    // script whose class derives from MonoBehaviour. Each must log its own text exactly once.
    EXPECT_EQ(CreateScriptableObjectFromName("Nothing").Get(), nullptr);
    EXPECT_EQ(CreateScriptableObjectFromName("HelperCrate").Get(), nullptr);
    EXPECT_EQ(log.Count("Instance of Nothing couldn't be created because there is no script with that name."),
              1u);
    EXPECT_EQ(
        log.Count("Instance of HelperCrate couldn't be created. The the script class needs to derive from "
                  "ScriptableObject."),
        1u);

    // ScriptingObjectNew gives the script half alone. CreateScriptableObjectFromScript then
    // supplies the native half, which the non-zero id shows, and logs that CreateInstance should
    // have been used.
    ScriptingObjectRef fromNew = ScriptingObjectNew(Settings::StaticClass());
    CreateScriptableObjectFromScript(fromNew.Get());
    EXPECT_NE(ScriptingObjectGetInstanceID(fromNew.Get()), 0);
    EXPECT_EQ(
        log.Count("Game.HelperSettings must be instantiated using the ScriptableObject.CreateInstance method "
                  "instead of new HelperSettings."),
        1u);
    const int32_t boundID = ScriptingObjectGetInstanceID(fromNew.Get());
    // A second call on an object that is already bound must not give it another native object, so
    // the id stays the same.
    CreateScriptableObjectFromScript(fromNew.Get());
    EXPECT_EQ(ScriptingObjectGetInstanceID(fromNew.Get()), boundID);
}

TEST_F(ObjectHelpers, FindingAllObjectsOfATypeTakesSceneObjectsInUseByMode)
{
    BridgeLogCapture log;
    GameObject& awake = MakeGameObject("awake");
    GameObject& asleep = MakeGameObject("asleep");
    MonoBehaviour* active = AddScript<Crate>(awake);
    MonoBehaviour* inactive = AddScript<Crate>(asleep);
    // Deactivated after the script was added, so the two Crates differ only in the state of their
    // game object.
    asleep.Deactivate(kNormalDeactivate);
    ScriptingObjectRef asset = CreateScriptableObjectFromType(TypeOf(Settings::StaticClass()), true);

    // Mode 1 leaves out the script on the inactive game object and mode 2 takes it in. The
    // Settings object has no game object that could be inactive, and mode 1 finds it.
    EXPECT_EQ(NativesOf(FindAllObjectsOfType(TypeOf(Crate::StaticClass()), 1)),
              std::vector<::Object*>{active});
    // Compared without regard to order, which this test leaves open.
    EXPECT_THAT(NativesOf(FindAllObjectsOfType(TypeOf(Crate::StaticClass()), 2)),
                UnorderedElementsAre(active, inactive));
    EXPECT_EQ(NativesOf(FindAllObjectsOfType(TypeOf(Settings::StaticClass()), 1)),
              std::vector<::Object*>{ScriptingObjectGetNativePtr(asset.Get())});

    // A null type and a type outside the engine's object chain both answer null; only the log
    // texts tell the two apart.
    EXPECT_EQ(FindAllObjectsOfType(nullptr, 0).Get(), nullptr);
    EXPECT_EQ(FindAllObjectsOfType(TypeOf(HelperScripts::Plain::StaticClass()), 0).Get(), nullptr);
    EXPECT_EQ(log.Count("FindAllObjectsOfType: Invalid Type"), 1u);
    EXPECT_EQ(
        log.Count(
            "FindAllObjectsOfType: The type has to be derived from OrvexEngine.Object. Type is HelperPlain."),
        1u);
}

TEST_F(ObjectHelpers, AComponentIsFoundByNativeOrScriptClassName)
{
    GameObject& holder = MakeGameObject("holder");
    MonoBehaviour* crate = AddScript<Crate>(holder);
    // One component answers to two names: its script class and the native class behind it.
    // HelperSettings is a known script class too, but this game object does not carry it.
    EXPECT_EQ(GetComponentByName(holder, "HelperCrate").Get(), crate->GetInstance());
    EXPECT_EQ(GetComponentByName(holder, "MonoBehaviour").Get(), crate->GetInstance());
    EXPECT_EQ(GetComponentByName(holder, "HelperSettings").Get(), nullptr);
    EXPECT_EQ(GetComponentByName(holder, "").Get(), nullptr);
}

TEST_F(ObjectHelpers, OnlyAssetsFromAFileAreUnloaded)
{
    BridgeLogCapture log;
    // Three steps follow: an object that is not persistent is refused, a persistent game object is
    // refused with another text, and a persistent ScriptableObject is really unloaded.
    GameObject& runtimeObject = MakeGameObject("made at run time");
    UnloadAssetSingle(&runtimeObject);
    EXPECT_EQ(log.Count("UnloadAsset can only be used on assets;"), 1u);

    // Marked persistent by hand in place of loading it from a file; the mark is taken off again
    // after the refusal.
    GameObject& prefab = MakeGameObject("prefab", false);
    ::Object::SetIsPersistent(&prefab, true);
    UnloadAssetSingle(&prefab);
    EXPECT_EQ(
        log.Count("UnloadAsset may only be used on individual assets and can not be used on GameObject's / "
                  "Components or AssetBundles"),
        1u);
    ::Object::SetIsPersistent(&prefab, false);

    ScriptingObjectRef asset = CreateScriptableObjectFromType(TypeOf(Settings::StaticClass()), true);
    ::Object* native = ScriptingObjectGetNativePtr(asset.Get());
    // Read before the unload, which deletes the native object; afterwards only the id can be
    // looked up.
    const int32_t assetID = native->GetInstanceID();
    ::Object::SetIsPersistent(native, true);
    UnloadAssetSingle(native);
    EXPECT_EQ(FindLiveObject(assetID), nullptr);
    UnloadAssetSingle(nullptr);
}

} // namespace
