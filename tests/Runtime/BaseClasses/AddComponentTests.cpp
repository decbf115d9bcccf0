/*
 * Checks which components a game object accepts, in what order they end up on it and what error
 * text a refusal gives. The tests add by class id, by name, by a list of names or while creating
 * the object, then compare the component list with ComponentClasses. Received collects the
 * announcements and is cleared where the ones from setting up would get in the way. Objects from
 * CreateGameObject are destroyed by the test that made them.
 */
#include "HierarchyFixture.h"

#include <gmock/gmock.h>

namespace hierarchy_test
{
namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AddingComponents = HierarchyTest;

// Lists the class names in index order, so a comparison checks the order of the components as well
// as their presence.
std::vector<std::string> ComponentClasses(const GameObject& gameObject)
{
    std::vector<std::string> classes;
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
        classes.push_back(gameObject.GetComponentAtIndex(index).GetClassName());
    return classes;
}

TEST_F(AddingComponents, RequiredComponentIsAddedFirstAndEachAdditionIsAnnounced)
{
    GameObject& hud = Make("Hud");
    // Drops what building the object announced, leaving only the events of the call under test.
    Received().clear();
    std::string error;
    Component* layer = AddComponent(hud, ClassID::GUILayer, &error);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetClassID(), ClassID::GUILayer);
    EXPECT_EQ(error, "");
    // Make supplies the Transform and the Listener. GUILayer requires a Camera, which must be in
    // place before GUILayer itself is attached.
    EXPECT_THAT(ComponentClasses(hud), ElementsAre("Transform", "Listener", "Camera", "GUILayer"));
    EXPECT_THAT(Received(), ElementsAre("Added Hud Camera", "Added Hud GUILayer"));
}

TEST_F(AddingComponents, RequirementAlreadyPresentIsNotAddedAgain)
{
    GameObject& hud = Make("Hud", {"Camera"});
    ASSERT_NE(AddComponent(hud, ClassID::GUILayer), nullptr);
    // The camera given to Make already meets the requirement; a second one would also break the
    // rule of one camera per object.
    EXPECT_EQ(hud.CountComponentsDerivedFrom(ClassID::Camera), 1);
}

TEST_F(AddingComponents, RefusalsLeaveTheGameObjectUnchanged)
{
    struct Case
    {
        const char* what;
        int32_t classID;
        std::string message;
    };
    // The reasons are distinct: already present, abstract, not a component, not registered. An
    // unregistered id has no class name to show, hence the empty quotes in the last message.
    const Case cases[] = {
        {"a second camera", ClassID::Camera,
         "Can't add component 'Camera' to Stage because such a component is already added to the game "
         "object!"},
        {"a second transform", ClassID::Transform,
         "Can't add component 'Transform' to Stage because such a component is already added to the game "
         "object!"},
        {"an abstract class", ClassID::Renderer,
         "Cannot add component of type 'Renderer' because it is abstract. Add component of type that is "
         "derived "
         "from 'Renderer' instead."},
        {"a class that is no component", ClassID::Material,
         "Can't add component because 'Material' is not derived from Component."},
        {"a class that is not registered", ClassID::Rigidbody,
         "Can't add component because '' is not derived from Component."},
    };
    GameObject& stage = Make("Stage", {"Camera"});
    // Taken once before the loop, so a component slipped in by one case would also show up in the
    // later ones.
    const std::vector<std::string> before = ComponentClasses(stage);
    for (const Case& c : cases)
    {
        // Filled beforehand to show that a refusal replaces the caller's text and does not append
        // to it.
        std::string error = "stale text";
        EXPECT_EQ(AddComponent(stage, c.classID, &error), nullptr) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
        EXPECT_EQ(ComponentClasses(stage), before) << c.what;
        // The error text is optional, so a refusal must also work when there is nowhere to write
        // it.
        EXPECT_EQ(AddComponent(stage, c.classID), nullptr) << c.what << " without an error text";
    }
}

TEST_F(AddingComponents, ClassesAllowedTwiceCanBeAddedTwice)
{
    GameObject& speaker = Make("Speaker", {"AudioSource"});
    EXPECT_NE(AddComponent(speaker, ClassID::AudioSource), nullptr);
    // One source from Make and one added here; this class is exempt from the uniqueness rule.
    EXPECT_EQ(speaker.CountComponentsDerivedFrom(ClassID::AudioSource), 2);
    // Uniqueness looks at components derived from the class being added: a
    // sibling class is no duplicate, the same class is.
    GameObject& mesh = Make("Mesh", {"MeshRenderer"});
    std::string error;
    EXPECT_NE(AddComponent(mesh, ClassID::SkinnedMeshRenderer, &error), nullptr);
    EXPECT_EQ(AddComponent(mesh, ClassID::MeshRenderer, &error), nullptr);
    EXPECT_EQ(error,
              "Can't add component 'MeshRenderer' to Mesh because such a component is already added to "
              "the game object!");
}

TEST_F(AddingComponents, GameObjectBeingDestroyedAcceptsNoComponent)
{
    GameObject& doomed = Make("Doomed");
    std::string error;
    // The hook runs from the Listener that Make put on the object, at a moment when destruction
    // has begun but the object can still be reached.
    Listener::onWillDestroy = [](Listener& listener)
    {
        std::string inner;
        EXPECT_EQ(AddComponent(listener.GetGameObject(), ClassID::Light, &inner), nullptr);
        // Carries the message out of the callback, where the check after the destruction can find
        // it.
        Received().push_back(inner);
    };
    DestroyObjectWithChecks(&doomed);
    // Looks for the one message among whatever else the destruction has announced.
    EXPECT_THAT(Received(), ::testing::Contains("Can't add component to object that is being destroyed."));
}

TEST_F(AddingComponents, GeneratedPrefabIsRefused)
{
    GameObject& prefab = Make("Prefab");
    Object::SetIsPersistent(&prefab, true);
    // The persistent mark and these hide flags together make the object count as a generated
    // prefab here.
    prefab.SetHideFlags(8);
    std::string error;
    EXPECT_EQ(AddComponent(prefab, ClassID::Light, &error), nullptr);
    EXPECT_EQ(error,
              "Can't add component 'Light' to Prefab because the game object is a generated prefab and can "
              "only be modified through an AssetPostprocessor.");
    // Takes the persistent mark back before the fixture's teardown gets to the object.
    Object::SetIsPersistent(&prefab, false);
}

TEST_F(AddingComponents, AbstractRequirementListsTheClassesThatCouldBeAdded)
{
    GameObject& stage = Make("Stage");
    std::string error;
    // An abstract class cannot be created to meet a requirement, so the check fails and names the
    // concrete classes derived from it, joined by "or".
    EXPECT_FALSE(CheckRequiredClassInstantiable(stage, ClassID::Renderer, &error));
    EXPECT_EQ(error, "Adding component failed. Add required component of type 'MeshRenderer' or "
                     "'SkinnedMeshRenderer' to the game object 'Stage' first.");
    // Passes although Stage has no Light: the question is whether the class can be created, not
    // whether it is present.
    EXPECT_TRUE(CheckRequiredClassInstantiable(stage, ClassID::Light, &error));
}

TEST_F(AddingComponents, ByName)
{
    GameObject& lamp = Make("Lamp");
    std::string error;
    // The namespace before the dot is dropped and "Light" is looked up. The second failure below
    // shows the same, as its message names only "Lantern".
    Component* light = AddComponentByName(lamp, "OrvexEngine.Light", &error);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetClassID(), ClassID::Light);

    // Material is found but is no component, so it gets a different message from an unknown name.
    // The lower-case "light" is unknown because the lookup heeds case.
    const std::pair<const char*, const char*> failures[] = {
        {"Lantern", "Can't add component because class 'Lantern' doesn't exist!"},
        {"OrvexEngine.Lantern", "Can't add component because class 'Lantern' doesn't exist!"},
        {"Material", "Can't add component because 'Material' is not derived from Component."},
        {"light", "Can't add component because class 'light' doesn't exist!"},
    };
    for (const auto& [name, message] : failures)
    {
        // The error string is shared by the whole loop, so a call that failed to overwrite it
        // would show the previous message.
        EXPECT_EQ(AddComponentByName(lamp, name, &error), nullptr) << name;
        EXPECT_EQ(error, message) << name;
    }
}

TEST_F(AddingComponents, AddingSeveralByNameLogsEachFailureAndGoesOn)
{
    GameObject& rig = Make("Rig");
    LogCapture log;
    // One unknown name and one duplicate sit between valid entries. The AudioSource after them
    // must still arrive, and the messages come in the order of the names.
    AddComponentsByName(rig, {"Light", "Lantern", "Light", "AudioSource"});
    EXPECT_THAT(ComponentClasses(rig), ElementsAre("Transform", "Listener", "Light", "AudioSource"));
    EXPECT_THAT(
        log.TakeMessages(),
        ElementsAre("Can't add component because class 'Lantern' doesn't exist!",
                    "Can't add component 'Light' to Rig because such a component is already added to the "
                    "game object!"));
}

TEST_F(AddingComponents, CreatedGameObjectIsActiveBeforeItsComponentsArrive)
{
    LogCapture log;
    // Components are attached in the order given. Camera comes before GUILayer, so the requirement
    // is met already and no camera is added on its own.
    GameObject* created = CreateGameObject("Made", {"Transform", "Camera", "GUILayer"});
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->GetName(), "Made");
    EXPECT_TRUE(created->IsActiveInHierarchy());
    // No Listener here: unlike Make, this call adds only what it is given.
    EXPECT_THAT(ComponentClasses(*created), ElementsAre("Transform", "Camera", "GUILayer"));
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    DestroyObjectWithChecks(created);

    GameObject* hidden = CreateGameObjectWithHideFlags("Hidden", false, 1, {"Transform"});
    EXPECT_FALSE(hidden->IsSelfActive());
    EXPECT_EQ(hidden->GetHideFlags(), 1u);
    // The hide flags passed for the game object are handed on to its components.
    EXPECT_EQ(hidden->GetComponentAtIndex(0).GetHideFlags(), 1u);
    DestroyObjectWithChecks(hidden);
}

TEST_F(AddingComponents, TransformIsAddedOnceAndKeptFirst)
{
    // Leaves the Transform out of the list, which gives an object whose first component is
    // something else.
    GameObject* bare = CreateGameObject("Bare", {"Listener"});
    ASSERT_EQ(bare->GetComponentCount(), 1);
    std::string error;
    Component* transform = AddComponent(*bare, ClassID::Transform, &error);
    ASSERT_NE(transform, nullptr);
    // The Transform takes index 0 and pushes the Listener that was there to index 1.
    EXPECT_EQ(&bare->GetComponentAtIndex(0), transform);
    // Goes to the attaching step directly, which has its own guard against a second Transform and
    // its own wording for it.
    EXPECT_EQ(CreateAndAttachComponent(*bare, ClassID::Transform, nullptr, &error), nullptr);
    EXPECT_EQ(error, "Can't add a Transform component because one is already added.");
    // Still the Transform and the Listener, so the refused attempt left nothing behind.
    EXPECT_EQ(bare->GetComponentCount(), 2);
    // A requirement of a later component is met by the transform in place.
    ASSERT_NE(AddComponent(*bare, ClassID::Light), nullptr);
    EXPECT_THAT(ComponentClasses(*bare), ElementsAre("Transform", "Listener", "Light"));
    DestroyObjectWithChecks(bare);
}
} // namespace
} // namespace hierarchy_test
