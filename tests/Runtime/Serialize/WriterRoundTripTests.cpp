/*
 * Writes a small object graph into two serialized files, destroys the originals and loads the
 * graph back through the same manager. One asset links to a GameObject, a Transform, an object in
 * the other file and an object that is in neither. Loading that asset must rebuild the hierarchy,
 * open the second file and leave the unwritten link empty.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Transform/Transform.h"
#include "tests/Runtime/Serialize/PersistentManagerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
class WriterRoundTripTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RunClassInitCallbacks();
    }

    // The Transform is attached before the object is returned, because the test calls GetTransform
    // on the result straight away.
    GameObject* MakeGameObject(const char* name)
    {
        GameObject* gameObject = Make<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        Transform* transform = Make<Transform>();
        transform->Reset();
        gameObject->AppendComponentPair(transform);
        return gameObject;
    }
};

TEST_F(WriterRoundTripTest, WrittenFilesReadBackWithReferencesInsideAndAcrossFiles)
{
    // This file is written first: mainWriter is never given the shared object, so it can learn
    // that the link means object 5 of "shared" only from what the manager already knows.
    LinkedAsset* shared = Make<LinkedAsset>();
    shared->value = 50;
    SerializedFileWriter sharedWriter(Manager());
    sharedWriter.AddObject(5, *shared);
    ASSERT_TRUE(sharedWriter.WriteToFile(Path("shared").c_str()));

    GameObject* root = MakeGameObject("Root");
    GameObject* child = MakeGameObject("Child");
    // Parent and child are linked before either is written, so the files hold both directions: the
    // root's child list and the child's parent.
    root->GetTransform().AppendClonedChild(child->GetTransform());
    child->GetTransform().SetLocalPositionNoNotify(Vector3f(1.0f, 2.0f, 3.0f));
    LinkedAsset* asset = Make<LinkedAsset>();
    asset->value = 7;
    asset->links.push_back(PPtr<Object>(root));
    asset->links.push_back(PPtr<Object>(&child->GetTransform()));
    asset->links.push_back(PPtr<Object>(shared));
    asset->links.push_back(PPtr<Object>(Make<LinkedAsset>())); // written nowhere: stored as nothing
    SerializedFileWriter mainWriter(Manager());
    // The numbers are identifiers within the file, not instance IDs. Objects 1 to 4 are the two
    // GameObjects with their Transforms, and 10 is the asset through which everything is loaded.
    mainWriter.AddObject(1, *root);
    mainWriter.AddObject(2, root->GetTransform());
    mainWriter.AddObject(3, *child);
    mainWriter.AddObject(4, child->GetTransform());
    mainWriter.AddObject(10, *asset);
    ASSERT_TRUE(mainWriter.WriteToFile(Path("main").c_str()));

    // The originals go; the files alone bring everything back.
    for (Object* object : std::initializer_list<Object*>{asset, &child->GetTransform(), child, &root->GetTransform(),
                                                         root, shared})
        DestroyObjectByInstanceID(object->GetInstanceID());
    // Nothing has opened "shared" for reading yet, so finding it open later shows that loading
    // from "main" did it.
    ASSERT_FALSE(Manager().IsFileOpen(Path("shared")));

    LinkedAsset* loaded = Loaded("main", 10);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->value, 7);
    // The unwritten link keeps its place in the array: four entries come back, the last with
    // instance ID 0.
    ASSERT_EQ(loaded->links.size(), 4u);
    EXPECT_EQ(loaded->links[3].GetInstanceID(), 0);

    // The links are typed as plain Object, so the instance ID is wrapped in a GameObject pointer
    // before it is dereferenced.
    GameObject* loadedRoot = PPtr<GameObject>(loaded->links[0].GetInstanceID()).Dereference();
    ASSERT_NE(loadedRoot, nullptr);
    EXPECT_STREQ(loadedRoot->GetName(), "Root");
    // GetTransform returns a reference, so the presence of a Transform is asserted before the
    // hierarchy is followed.
    ASSERT_NE(loadedRoot->QueryTransform(), nullptr);
    ASSERT_EQ(loadedRoot->GetTransform().GetChildrenCount(), 1u);
    Transform& loadedChild = loadedRoot->GetTransform().GetChild(0);
    EXPECT_EQ(loaded->links[1].GetInstanceID(), loadedChild.GetInstanceID());
    EXPECT_EQ(loadedChild.GetParent(), &loadedRoot->GetTransform());
    EXPECT_STREQ(loadedChild.GetGameObject().GetName(), "Child");
    EXPECT_EQ(loadedChild.GetLocalPosition(), Vector3f(1.0f, 2.0f, 3.0f));

    // The load opened the second file and brought its object in with the rest.
    EXPECT_TRUE(Manager().IsFileOpen(Path("shared")));
    EXPECT_EQ(loaded->links[2].GetInstanceID(), IDOf("shared", 5));
    // The cast is unchecked and relies on object 5 having been written from a LinkedAsset.
    LinkedAsset* loadedShared = static_cast<LinkedAsset*>(FindLiveObject(IDOf("shared", 5)));
    ASSERT_NE(loadedShared, nullptr);
    EXPECT_EQ(loadedShared->value, 50);
}
} // namespace
