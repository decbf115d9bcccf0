// Scripts' Play, Stop and Clear over a hierarchy of particle systems: by
// default they reach every system below through an unbroken chain of
// systems, parents first; with false only the system itself.
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Particles/ParticlesInternalCallList.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

namespace
{

using brisol::Ref;

class ParticleScriptTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        RegisterParticleClasses();
        FrameFixture::SetUp();
        RegisterParticlesInternalCalls();
    }

    Ref<OrvexEngine::GameObject> MakeObject(const char* name, const Ref<OrvexEngine::GameObject>& parent)
    {
        Ref<OrvexEngine::GameObject> made = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name));
        if (!parent.IsNull())
            made->get_transform()->set_parent(parent->get_transform());
        return made;
    }
    Ref<OrvexEngine::ParticleSystem> MakeSystem(const char* name, const Ref<OrvexEngine::GameObject>& parent)
    {
        Ref<OrvexEngine::ParticleSystem> system =
            MakeObject(name, parent)->AddComponent<OrvexEngine::ParticleSystem>();
        // Scripts decide when these play: stopped with nothing left to show.
        ::ParticleSystem& native = *static_cast<::ParticleSystem*>(system->m_NativeObjectPtr);
        native.Stop();
        native.Clear();
        return system;
    }
};

TEST_F(ParticleScriptTest, PlayReachesTheSystemsBelowThroughSystemsOnlyAndFalseOnlyItself)
{
    Ref<OrvexEngine::ParticleSystem> root = MakeSystem("root", nullptr);
    Ref<OrvexEngine::ParticleSystem> child = MakeSystem("child", root->get_gameObject());
    Ref<OrvexEngine::ParticleSystem> grandchild = MakeSystem("grandchild", child->get_gameObject());
    Ref<OrvexEngine::GameObject> plain = MakeObject("plain", root->get_gameObject());
    Ref<OrvexEngine::ParticleSystem> belowPlain = MakeSystem("below plain", plain);
    for (const auto& system : {root, child, grandchild, belowPlain})
        ASSERT_FALSE(system->get_isPlaying());

    root->Play(false);
    EXPECT_TRUE(root->get_isPlaying());
    EXPECT_FALSE(child->get_isPlaying());

    root->Play();
    EXPECT_TRUE(child->get_isPlaying());
    EXPECT_TRUE(grandchild->get_isPlaying());
    EXPECT_FALSE(belowPlain->get_isPlaying());

    // Emitting shows on the stopped system at once.
    belowPlain->Emit(10);
    EXPECT_EQ(static_cast<::ParticleSystem*>(belowPlain->m_NativeObjectPtr)->GetParticleCount(), 10u);
    belowPlain->Clear(false);
    EXPECT_EQ(static_cast<::ParticleSystem*>(belowPlain->m_NativeObjectPtr)->GetParticleCount(), 0u);
}

} // namespace
