/*
 * Checks that a LoadOperation holds a texture back until its upload is done, and that textures
 * integrate in the order they were read. The fixture replaces the global upload hooks: one names
 * an upload for each texture, the other looks that name up in g_DoneUploads. WriteTextures saves
 * textures to a file and destroys the originals, so the operation has to read them back. Perform
 * does the reading, and repeated IntegrateTimeSliced calls then hand over what is ready.
 */
#include "Runtime/Loading/LoadOperation.h"
#include "Runtime/Loading/PreloadUploads.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/SceneFileFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace
{
// Every texture read waits for an upload named by its instance id, done once
// the test says so.
std::set<const void*> g_DoneUploads;

const void* UploadOf(int32_t instanceID)
{
    // The pointer is just a key made from the id and must never be dereferenced.
    return reinterpret_cast<const void*>(static_cast<intptr_t>(instanceID));
}

bool EveryTextureUploads(Object& object, PendingUpload& upload)
{
    // Returning false means the object has no upload to wait for.
    if (!object.IsDerivedFrom(ClassID::Texture2D))
        return false;
    upload = {UploadOf(object.GetInstanceID()), 1};
    return true;
}

bool IsMarkedDone(const PendingUpload& upload)
{
    return g_DoneUploads.count(upload.request) != 0;
}

class LoadOperationUploads : public SceneFileTest
{
protected:
    void RegisterSceneFileClasses() override { RegisterTextureClasses(); }

    void SetUp() override
    {
        SceneFileTest::SetUp();
        Texture::InitializeClass();
        // The set is global, so marks left by an earlier test could match ids used in this one.
        g_DoneUploads.clear();
        PreloadUploadHooks& hooks = GetPreloadUploadHooks();
        hooks.pendingUpload = &EveryTextureUploads;
        hooks.isDone = &IsMarkedDone;
    }
    void TearDown() override
    {
        // Default hooks go back in, or later tests would still call the functions of this file.
        GetPreloadUploadHooks() = PreloadUploadHooks();
        Texture::CleanupClass();
        SceneFileTest::TearDown();
    }

    // Writes `count` small textures to one file, forgets the originals and
    // gives the instance ids that now stand for the file's objects.
    std::vector<int32_t> WriteTextures(int count)
    {
        SerializedFileWriter writer(GetPersistentManager());
        std::vector<Texture2D*> originals;
        for (int index = 0; index < count; ++index)
        {
            Texture2D& texture = Produce<Texture2D>();
            EXPECT_TRUE(texture.InitTexture(4, 4, kTexFormatRGBA32, 0));
            // Local ids run from 1, and the lookup at the end has to use the same index + 1.
            writer.AddObject(index + 1, texture);
            originals.push_back(&texture);
        }
        EXPECT_TRUE(writer.WriteToFile(Path("textures.assets").c_str()));
        for (Texture2D* texture : originals)
        {
            GetPersistentManager().MakeObjectUnpersistent(texture->GetInstanceID(), 0);
            DestroyObjectByInstanceID(texture->GetInstanceID());
        }
        std::vector<int32_t> ids;
        for (int index = 0; index < count; ++index)
            ids.push_back(GetPersistentManager().GetInstanceIDFromPathAndLocalID(Path("textures.assets"), index + 1));
        return ids;
    }

    static bool Integrated(int32_t instanceID)
    {
        // A pending object has been read but not handed over yet, so being integrated takes both:
        // gone from the pending ones and found among the live ones.
        return GetPersistentManager().FindPendingObject(instanceID) == nullptr &&
               FindLiveObject(instanceID) != nullptr;
    }
};

TEST_F(LoadOperationUploads, ATextureWaitsForItsUploadAndHoldsBackTheTexturesReadAfterIt)
{
    const std::vector<int32_t> ids = WriteTextures(2);
    LoadOperation* operation = new LoadOperation();
    operation->GetInstanceIDs().assign(ids.begin(), ids.end());
    // Called directly on the test's thread, so reading has finished before the first integration
    // step.
    operation->Perform();

    // The budget is unlimited, so running out of time cannot be the reason for false; only the
    // uploads can.
    EXPECT_FALSE(operation->IntegrateTimeSliced(PreloadManager::kUnlimitedBudget));
    EXPECT_FALSE(Integrated(ids[0]));
    EXPECT_FALSE(Integrated(ids[1]));

    // Only the second upload is done, yet its texture must stay behind the first one.
    g_DoneUploads.insert(UploadOf(ids[1]));
    EXPECT_FALSE(operation->IntegrateTimeSliced(PreloadManager::kUnlimitedBudget));
    EXPECT_FALSE(Integrated(ids[1])) << "uploads integrate in the order read";

    g_DoneUploads.insert(UploadOf(ids[0]));
    EXPECT_TRUE(operation->IntegrateTimeSliced(PreloadManager::kUnlimitedBudget));
    EXPECT_TRUE(Integrated(ids[0]));
    EXPECT_TRUE(Integrated(ids[1]));
    // The final step comes after the time-sliced part has returned true. Release then gives up the
    // reference the test got from new.
    operation->IntegrateMainThread();
    operation->Release();
}
} // namespace
