/*
 * Destroys materials, textures or the whole system at awkward moments of generation and checks
 * that what remains is intact. Loading a material queues its generation; Update hands queued work
 * to the worker and integrates finished results, WaitForWorker waits without integrating, and
 * WaitForCompletion runs the whole chain to its end. The tests choose among these calls to stop
 * work at a known stage before destroying something. Uploads recorded by the fixture's device tell
 * whose results were integrated.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"
#include "tests/Runtime/Textures/Procedural/ProceduralFixture.h"

#include <gtest/gtest.h>

namespace
{
const std::string kPackage = "graph Checks\n"
                             "  input 1 $outputsize int2 4 4\n"
                             "  output 10 diffuse\n"
                             "    noise 4 0 0 0 1 1 1 1 1\n"
                             "end\n";

// Materials and their textures destroyed, or the system itself, while
// generation is queued for the worker or running on it.
class SubstanceSystemTeardownTest : public ProceduralTest
{
protected:
    void SetUp() override
    {
        ProceduralTest::SetUp();
        m_System = SubstanceSystem::Create({});
        m_Package = Make<SubstanceArchive>();
        m_Package->SetAssembly(reinterpret_cast<const uint8_t*>(kPackage.data()), kPackage.size());
    }

    // The system goes before the base fixture is torn down. A test that destroys it early sets
    // m_System to null, so no dangling pointer is passed here.
    void TearDown() override
    {
        SubstanceSystem::Destroy(m_System);
        ProceduralTest::TearDown();
    }

    // The texture is loaded before the material that refers to it, and the data, package and
    // textures are in place before the material's AwakeFromLoad, which queues the generation.
    // Callers pass different hashes to keep the materials distinct.
    ProceduralMaterial& LoadMaterial(uint64_t hash)
    {
        SubstanceTextureOutput record;
        record.format = kSubstanceFormatRaw;
        record.graphOutputIdentifier = 10;
        ProceduralTexture& texture = MakeTexture(record);
        texture.AwakeFromLoad(kDidLoadFromDisk);
        ProceduralMaterial& material = *Make<ProceduralMaterial>();
        material.GetData().prototypeName = "Checks";
        material.GetData().loadingBehavior = kProceduralLoadGenerate;
        material.GetData().hash.u64[0] = hash;
        material.SetPackage(PPtr<SubstanceArchive>(m_Package->GetInstanceID()));
        material.SetTextures({PPtr<ProceduralTexture>(texture.GetInstanceID())});
        material.AwakeFromLoad(kDidLoadFromDisk);
        return material;
    }

    static void DestroyWithTexture(ProceduralMaterial& material)
    {
        // The texture has to be looked up first, since the material that names it is gone after
        // the next line.
        ProceduralTexture* texture = material.GetTextures()[0].Dereference();
        DestroyObjectWithChecks(&material);
        DestroyObjectWithChecks(texture);
    }

    SubstanceSystem* m_System = nullptr;
    SubstanceArchive* m_Package = nullptr;
};
} // namespace

TEST_F(SubstanceSystemTeardownTest,
       MaterialsDestroyedWhileTheirGenerationIsQueuedOrRunningLeaveTheOthersWhole)
{
    ProceduralMaterial* materials[4];
    for (int i = 0; i < 4; ++i)
        materials[i] = &LoadMaterial(100 + static_cast<uint64_t>(i));
    // Finishes linking and the first generation, so the uploads counted below start from a settled
    // state.
    m_System->WaitForCompletion();
    // The identifier is kept rather than trusting the pointer, so that the lookup at the end
    // proves the object is still alive.
    const int32_t survivor = materials[3]->GetInstanceID();
    const size_t uploads = device.uploads.size();

    // 0 is handed to the worker and destroyed as it may be running; 1 is
    // destroyed while only queued; 2 is destroyed between its result and
    // the frame that would integrate it.
    for (ProceduralMaterial* material : materials)
        m_System->QueueSubstance(*material, false);
    m_System->Update(false);
    DestroyWithTexture(*materials[0]);
    DestroyWithTexture(*materials[1]);
    // The worker's results are now ready but not integrated, because that takes another Update.
    m_System->WaitForWorker();
    DestroyWithTexture(*materials[2]);
    m_System->WaitForCompletion();
    EXPECT_FALSE(m_System->IsBusy());

    auto* left = dynamic_cast<ProceduralMaterial*>(FindLiveObject(survivor));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetTextures()[0].Dereference()->GetOutputRecord().uploadState, kSubstanceUploadGenerated);
    // Four generations were queued and three targets destroyed: with 4 uploads before, the count
    // must be 5 and not 8.
    EXPECT_EQ(device.uploads.size(), uploads + 1) << "only the survivor's result reaches the device";
}

// Material 0 goes to the worker with the Update, while 1 and 2 are queued after it and stay in the
// queue when the system is destroyed.
TEST_F(SubstanceSystemTeardownTest, TheSystemDestroyedWithWorkQueuedAndRunningFreesItAndItsMaterialsLiveOn)
{
    ProceduralMaterial* materials[3];
    for (int i = 0; i < 3; ++i)
        materials[i] = &LoadMaterial(200 + static_cast<uint64_t>(i));
    m_System->WaitForCompletion();
    m_System->QueueSubstance(*materials[0], false);
    m_System->Update(false);
    m_System->QueueSubstance(*materials[1], false);
    m_System->QueueSubstance(*materials[2], false);
    SubstanceSystem::Destroy(m_System);
    // Keeps TearDown from destroying the system a second time.
    m_System = nullptr;
    EXPECT_EQ(GetSubstanceSystem(), nullptr);
    // Materials outlive the system: destroying them reaches no system.
    DestroyWithTexture(*materials[0]);
    DestroyWithTexture(*materials[1]);
    EXPECT_NE(materials[2]->GetData().linkedData, nullptr);
}

// Clones start out listing the textures of the material they came from. A request for generation
// is what gives a clone its own, and that must not depend on the clone in between.
TEST_F(SubstanceSystemTeardownTest, ACloneOfACloneGeneratesIntoTexturesOfItsOwnAfterTheMiddleOneIsDestroyed)
{
    ProceduralMaterial& original = LoadMaterial(300);
    m_System->WaitForCompletion();
    ProceduralTexture* originalTexture = original.GetTextures()[0].Dereference();
    ProceduralMaterial* clone = original.Clone();
    ProceduralMaterial* grandchild = clone->Clone();
    ASSERT_NE(grandchild, nullptr);
    EXPECT_EQ(grandchild->GetTextures(), original.GetTextures());

    clone->RequestGeneration();
    grandchild->RequestGeneration();
    ProceduralTexture* cloneTexture = clone->GetTextures()[0].Dereference();
    ASSERT_NE(cloneTexture, nullptr);
    ASSERT_NE(cloneTexture, originalTexture);
    // The middle clone goes while its request is still pending, together with the texture it had
    // just been given.
    DestroyWithTexture(*clone);
    m_System->WaitForCompletion();

    ProceduralTexture* own = grandchild->GetTextures()[0].Dereference();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, originalTexture);
    EXPECT_EQ(own->GetOwner(), grandchild);
    EXPECT_EQ(own->GetOutputRecord().uploadState, kSubstanceUploadGenerated);
    // The original must keep its texture and remain the owner, although both clones once listed
    // it.
    EXPECT_EQ(original.GetTextures()[0].Dereference(), originalTexture);
    EXPECT_EQ(originalTexture->GetOwner(), &original);
    DestroyWithTexture(*grandchild);
}
