/*
 * Checks that GLApi's cache of GL state skips calls that would change nothing and never skips one
 * that is needed. TracingGL counts the calls made after it is constructed, and direct queries
 * through api.gl show what the context really holds, so the cache is compared with GL and not just
 * with itself. The harder cases are those where GL changes state on its own: deleting a bound
 * object, binding another vertex array, or reusing a deleted name. Calls made straight through
 * api.gl go round the cache, which some tests use to set up a state it does not know.
 */
#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

namespace
{
using GLStateCache = GLApiOnMesa;

TEST_F(GLStateCache, ABindingAlreadyInPlaceIssuesNoCall)
{
    GLuint textures[2];
    api.gl.GenTextures(2, textures);
    TracingGL trace(api);
    EXPECT_TRUE(api.BindTexture(3, textures[0], 2));
    EXPECT_TRUE(api.BindTexture(3, textures[0], 2));
    EXPECT_EQ(trace.Count("glBindTexture"), 1);
    EXPECT_EQ(trace.Count("glActiveTexture"), 1);
    // A new texture on unit 3 and then the same texture on unit 4 both reach GL, because bindings
    // are remembered per unit. With the first bind that makes three.
    EXPECT_TRUE(api.BindTexture(3, textures[1], 2));
    EXPECT_TRUE(api.BindTexture(4, textures[1], 2));
    EXPECT_EQ(trace.Count("glBindTexture"), 3);
    GLint bound = 0;
    // The query reads the active unit, which is 4 after the last bind.
    api.gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), textures[1]);

    // Index 0 is the engine's number for GL_BLEND, as the IsEnabled query below shows. The second
    // Enable changes nothing and is skipped, while the Disable is a real change and is sent.
    api.Enable(0);
    api.Enable(0);
    api.Disable(0);
    EXPECT_EQ(trace.Count("glEnable"), 1);
    EXPECT_EQ(trace.Count("glDisable"), 1);
    EXPECT_FALSE(api.gl.IsEnabled(GL_BLEND));
    api.gl.DeleteTextures(2, textures);
}

TEST_F(GLStateCache, UnitsAndBindingPointsPastTheCachesAreRefused)
{
    TracingGL trace(api);
    // One unit below the range, the first one past it, and one far beyond.
    for (int unit : {-1, GLApi::kTextureUnitCount, 1000})
    {
        EXPECT_FALSE(api.BindTexture(unit, 1, 2)) << unit;
        EXPECT_FALSE(api.BindSampler(unit, 0)) << unit;
        EXPECT_FALSE(api.SetActiveTextureUnit(unit)) << unit;
    }
    // Each kind of indexed buffer has its own number of slots. For uniform buffers 0 to 63 are
    // valid and 64 is the first refused.
    const struct
    {
        GLApi::IndexedBufferKind kind;
        int firstRefused;
    } kinds[] = {{GLApi::kIndexedUniform, 64},
                 {GLApi::kIndexedTransformFeedback, 4},
                 {GLApi::kIndexedShaderStorage, 24},
                 {GLApi::kIndexedAtomicCounter, 8}};
    for (const auto& k : kinds)
    {
        EXPECT_FALSE(api.BindBufferBase(k.kind, k.firstRefused, 1)) << k.kind;
        EXPECT_FALSE(api.BindBufferBase(k.kind, -1, 1)) << k.kind;
    }
    // The refusal has to come before any GL call. Switching the active unit first and then failing
    // would already have changed the context.
    EXPECT_EQ(trace.Count("glBindTexture"), 0);
    EXPECT_EQ(trace.Count("glActiveTexture"), 0);
    EXPECT_EQ(trace.Count("glBindBufferBase"), 0);
}

TEST_F(GLStateCache, DeletingABufferClearsEveryBindingThatHeldIt)
{
    GLuint buffer = api.CreateBuffer(kGLBufferArray, 64, nullptr, GL_STATIC_DRAW);
    ASSERT_TRUE(api.BindBufferBase(GLApi::kIndexedUniform, 5, buffer));
    // Takes the name by reference and overwrites it with kNoName, so the caller is not left
    // holding a deleted name.
    api.DeleteBuffer(buffer);
    EXPECT_EQ(buffer, GLApi::kNoName);
    EXPECT_EQ(api.GetBoundBufferBase(GLApi::kIndexedUniform, 5), 0u);
    // Starts at -1, so a query that wrote nothing would not pass for a binding of 0.
    GLint bound = -1;
    api.gl.GetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 5, &bound);
    EXPECT_EQ(bound, 0);
    api.gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);

    // A buffer made after it (a driver may give it the same name) is bound
    // again, not skipped.
    GLuint again = api.CreateBuffer(kGLBufferArray, 64, nullptr, GL_STATIC_DRAW);
    TracingGL trace(api);
    EXPECT_TRUE(api.BindBufferBase(GLApi::kIndexedUniform, 5, again));
    EXPECT_EQ(trace.Count("glBindBufferBase"), 1);
    api.DeleteBuffer(again);
    // Name 0 means no buffer; deleting it leaves the variable at 0 and does not turn it into
    // kNoName.
    GLuint ignored = 0;
    api.DeleteBuffer(ignored);
    EXPECT_EQ(ignored, 0u);
}

TEST_F(GLStateCache, DeletingTheBoundFramebufferBindsTheFallback)
{
    // In the first row the framebuffer is named as its own fallback. It cannot be bound once
    // deleted, so 0 is bound instead; in the second row the other framebuffer takes over.
    const struct
    {
        bool selfFallback;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases)
    {
        GLuint other = api.GenFramebuffer();
        GLuint framebuffer = api.GenFramebuffer();
        // Bound to both targets, since deletion has to replace the draw and the read binding
        // alike.
        api.BindFramebuffer(0, framebuffer);
        api.BindFramebuffer(1, framebuffer);
        const GLuint expected = c.selfFallback ? 0 : other;
        api.DeleteFramebuffer(framebuffer, c.selfFallback ? framebuffer : other);
        EXPECT_EQ(framebuffer, GLApi::kNoName);
        GLint draw = -1, read = -1;
        api.gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        api.gl.GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        EXPECT_EQ(static_cast<GLuint>(draw), expected);
        EXPECT_EQ(static_cast<GLuint>(read), expected);
        EXPECT_EQ(api.GetBoundFramebuffer(0), expected);
        // In the second row the fallback is still bound to both targets, so it is released before
        // being deleted in turn.
        api.BindFramebuffer(0, 0);
        api.BindFramebuffer(1, 0);
        api.DeleteFramebuffer(other, 0);
    }
}

TEST_F(GLStateCache, IncompleteFramebufferIsDescribedAndTheBindingRestored)
{
    // Nothing is ever attached to this framebuffer, which is what makes it incomplete. The
    // description in the message therefore ends after its heading.
    GLuint empty = api.GenFramebuffer();
    LogCapture log;
    EXPECT_FALSE(api.CheckFramebufferStatus(empty, true));
    const std::vector<LogCapture::Entry> entries = log.Take();
    // An assertion, because the next check reads the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message,
              "OPENGL ERROR, framebuffer fail: INCOMPLETE_MISSING_ATTACHMENT\nDetailed description:\n");
    EXPECT_EQ(api.GetBoundFramebuffer(0), 0u);
    EXPECT_TRUE(api.CheckFramebufferStatus(0, true)) << "the master's pbuffer";
    // Take empties the capture, so only messages since the previous Take could appear here. A
    // complete framebuffer logs none.
    EXPECT_TRUE(log.Take().empty());
    api.DeleteFramebuffer(empty, 0);
}

TEST_F(GLStateCache, AnUnchangedAttributePointerIsNotSentAgain)
{
    GLuint buffer = api.CreateBuffer(kGLBufferArray, 256, nullptr, GL_STATIC_DRAW);
    TracingGL trace(api);
    api.SetVertexAttrib(2, buffer, 0, 3, 0, 12, 0);
    api.SetVertexAttrib(2, buffer, 0, 3, 0, 12, 0);
    EXPECT_EQ(trace.Count("glVertexAttribPointer"), 1);
    EXPECT_EQ(trace.Count("glEnableVertexAttribArray"), 1);
    // Same location and buffer but a different layout, so a new pointer has to be sent. The array
    // is already enabled at this point.
    api.SetVertexAttrib(2, buffer, 1, 4, 2, 4, 16);
    EXPECT_EQ(trace.Count("glVertexAttribPointer"), 2);
    GLint normalized = 0;
    api.gl.GetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
    EXPECT_EQ(normalized, GL_TRUE);
    api.DisableVertexAttrib(2);
    api.DisableVertexAttrib(2);
    EXPECT_EQ(trace.Count("glDisableVertexAttribArray"), 1);
    api.DeleteBuffer(buffer);
}
// Before ResetGLState nothing the cache holds is known to be true: disabling
// a set of locations reaches GL for each of them, whatever the cache thinks.
TEST_F(GLStateCache, AnUntrustedCacheDisablesEveryLocationAskedFor)
{
    GraphicsCaps freshCaps;
    GLApi fresh;
    ASSERT_TRUE(fresh.Init(freshCaps, 2));
    // Init alone does not make the cache valid, and the rest of the test depends on that.
    ASSERT_FALSE(fresh.IsCacheValid());
    // Enabled straight through gl, so the cache has no record that these two locations are on.
    for (GLuint location : {3u, 5u})
        fresh.gl.EnableVertexAttribArray(location);
    TracingGL trace(fresh);
    // The mask has one bit per location: 8 + 32 = 40 asks for locations 3 and 5. Skipping them
    // because the cache shows them as off would leave both enabled in GL.
    fresh.DisableVertexAttribs((1u << 3) | (1u << 5));
    EXPECT_EQ(trace.Count("glDisableVertexAttribArray"), 2);
    for (GLuint location : {3u, 5u})
    {
        GLint enabled = GL_TRUE;
        fresh.gl.GetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, GL_FALSE) << location;
    }
}

// Reads one value of an attribute from the vertex array that is bound now. The result starts at
// -1, so a query that writes nothing differs from both GL_FALSE and buffer name 0.
GLint AttributeInteger(GLApi& api, GLuint location, GLenum name)
{
    GLint value = -1;
    api.gl.GetVertexAttribiv(location, name, &value);
    return value;
}

// Enabled arrays, pointers and the element buffer belong to the vertex
// array object: after another is bound, what the cache knew was of the
// other one, both for a fresh object and for one bound again.
TEST_F(GLStateCache, BindingAnotherVertexArrayForgetsTheAttributeState)
{
    GLuint buffer = api.CreateBuffer(kGLBufferArray, 256, nullptr, GL_STATIC_DRAW);
    GLuint elements = api.CreateBuffer(kGLBufferElementArray, 64, nullptr, GL_STATIC_DRAW);
    api.SetVertexAttrib(2, buffer, 0, 3, 0, 12, 0);
    api.BindElementArrayBuffer(elements);
    GLuint other = api.GenVertexArray();
    api.BindVertexArray(other);
    // The arguments are the same as for the first vertex array. If the cache still compared
    // against that one, this call and the element buffer bind after it would be skipped and the
    // new object would stay empty.
    api.SetVertexAttrib(2, buffer, 0, 3, 0, 12, 0);
    api.BindElementArrayBuffer(elements);
    EXPECT_EQ(AttributeInteger(api, 2, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(static_cast<GLuint>(AttributeInteger(api, 2, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING)), buffer);
    GLint bound = 0;
    api.gl.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), elements);

    // Turned off in the second object only, location 2 is still enabled in
    // the first: bound again, a request to disable it must reach GL.
    api.DisableVertexAttrib(2);
    // Back to the fixture's own vertex array, where location 2 was enabled at the start of the
    // test.
    api.BindVertexArray(m_VertexArray);
    api.DisableVertexAttribs(1u << 2);
    EXPECT_EQ(AttributeInteger(api, 2, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE);
    api.DeleteVertexArray(other);
    api.DeleteBuffer(elements);
    api.DeleteBuffer(buffer);
}

// GL unbinds a deleted buffer from the bound vertex array's attributes. A
// buffer made again under the same name (drivers hand names out again) with
// the same pointer must be attached again, not skipped as already in place.
TEST_F(GLStateCache, AnAttributeOfADeletedBufferIsSpecifiedAgainForABufferOfTheSameName)
{
    GLuint buffer = api.CreateBuffer(kGLBufferArray, 256, nullptr, GL_STATIC_DRAW);
    // DeleteBuffer overwrites its argument, so the name is kept in a copy for later use.
    const GLuint name = buffer;
    api.SetVertexAttrib(2, buffer, 0, 3, 0, 12, 0);
    api.DeleteBuffer(buffer);
    // GL has already dropped the attribute's buffer on deletion; the cached pointer has to be
    // forgotten along with it.
    EXPECT_EQ(AttributeInteger(api, 2, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), 0);

    // Binding an unused name makes a buffer of that name.
    api.gl.BindBuffer(GL_ARRAY_BUFFER, name);
    api.gl.BufferData(GL_ARRAY_BUFFER, 256, nullptr, GL_STATIC_DRAW);
    // The cache is not told of these direct calls, so the binding goes back to 0, which is what
    // the deletion left.
    api.gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    api.SetVertexAttrib(2, name, 0, 3, 0, 12, 0);
    EXPECT_EQ(static_cast<GLuint>(AttributeInteger(api, 2, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING)), name);
    // DeleteBuffer writes to its argument, and name is const.
    GLuint again = name;
    api.DeleteBuffer(again);
}
} // namespace
