/*
 * Checks the state kept per GL context, using the fixture's context and a second one created from
 * it. Framebuffers and vertex arrays belong to the context that made them, so they can be deleted
 * only while it is current. ContextState(key) selects the state of a context and does its overdue
 * clean-up, so the matching context has to be made current before that call.
 */
#include "Runtime/GfxDevice/GLES/ContextStateGLES.h"

#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/GLESDeviceDouble.h"

namespace
{
class ContextStates : public GLApiOnMesa
{
protected:
    void SetUp() override
    {
        GLApiOnMesa::SetUp();
        std::string error;
        other = gles::Context::Create(3, &error, &m_Context.GetContext());
        ASSERT_NE(other, nullptr) << error;
    }
    void TearDown() override
    {
        // A test can end while the other context is current, but the base tear-down works on the
        // fixture's own.
        ASSERT_TRUE(m_Context.MakeCurrent());
        GLApiOnMesa::TearDown();
    }

    // Keys are the addresses of the context objects, so they stay valid and distinct as long as
    // both contexts live.
    ContextStatesGLES::Key MasterKey()
    {
        return reinterpret_cast<ContextStatesGLES::Key>(&m_Context.GetContext());
    }
    ContextStatesGLES::Key OtherKey() { return reinterpret_cast<ContextStatesGLES::Key>(other.get()); }

    std::unique_ptr<gles::Context> other;
    GLESDeviceDouble device{api};
};

TEST_F(ContextStates, AFramebufferOfASurfaceDestroyedElsewhereGoesWhenItsContextIsCurrentAgain)
{
    const int row = api.GetTables().TextureFormatRow(kTexFormatRGBA32, false);
    GLuint texture = api.CreateTexture(2, row, 1, 16, 16, 1);
    device.RegisterTexture(7, texture);
    RenderSurfaceGLES color;
    color.textureID = 7;
    color.width = color.height = 16;
    color.samples = 1;
    color.dim = 2;
    color.colorSurface = 1;

    ContextStatesGLES states(api, device);
    FramebufferCacheGLES& master = *states.ContextState(MasterKey()).framebuffers;
    const GLuint framebuffer = master.SetRenderTarget(MakeRenderTargetSetup(&color, nullptr));
    master.EndPass();
    // One framebuffer is there from the start; the render target adds the second.
    ASSERT_EQ(master.GetFramebufferCount(), 2u);

    ASSERT_TRUE(other->MakeCurrentSurfaceless());
    // Selecting the other context's state first makes the destruction below happen away from the
    // framebuffer's owner.
    states.ContextState(OtherKey());
    states.DestroySurface(color);
    EXPECT_FALSE(master.IsActiveValid()) << "the other context forgets the surface at once";
    EXPECT_EQ(master.GetFramebufferCount(), 2u) << "but its framebuffer can only go where it lives";
    EXPECT_EQ(device.device.CountCalls("DeleteTexture"), 1);

    ASSERT_TRUE(m_Context.MakeCurrent());
    // Framebuffer names are not shared between contexts, so this is asked with the owner current.
    // It must also precede the ContextState call below, which deletes the framebuffer.
    EXPECT_TRUE(glIsFramebuffer(framebuffer));
    EXPECT_EQ(&states.ContextState(ContextStatesGLES::kFirstContext), &states.ContextState(MasterKey()));
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_EQ(master.GetFramebufferCount(), 1u);
    EXPECT_EQ(states.GetContextCount(), 2u);
    api.DeleteTexture(texture);
}

TEST_F(ContextStates, LostObjectsAreMadeAgainOrForgotten)
{
    caps.gles.useVertexArrayObjects = true;
    ContextStatesGLES states(api, device);
    FramebufferCacheGLES& master = *states.ContextState(MasterKey()).framebuffers;
    ASSERT_TRUE(BuildBlitProgram(api, device, master.GetBlitProgram(), 1, false));
    const GLuint first = states.ContextVertexArray();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(states.ContextVertexArray(), first);
    api.gl.BindVertexArray(0);
    api.gl.DeleteVertexArrays(1, &first);
    // The array was deleted without telling the states object, which has to notice that its stored
    // name is dead. GL may hand out the same number again, so the test asks whether the name is a
    // vertex array, not whether it differs from the first.
    const GLuint second = states.ContextVertexArray();
    EXPECT_TRUE(glIsVertexArray(second));
    // Saved before InvalidateAll zeroes the record. The context is not really lost here, so the
    // program still exists and the test deletes it itself at the end.
    GLuint program = master.GetBlitProgram().program;
    states.InvalidateAll();
    EXPECT_NE(states.ContextVertexArray(), 0u);
    EXPECT_EQ(master.GetBlitProgram().program, 0u) << "a lost context's program is forgotten, not deleted";
    EXPECT_EQ(master.GetFramebufferCount(), 1u);
    api.DeleteProgram(program);
}
} // namespace
