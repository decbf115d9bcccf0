/*
 * Checks the queue of text updates that turns strings into GL textures, first through its records
 * alone and then with a real GL context. An update is queued under its texture id and measured at
 * once, is marked ready, and is then taken out by ProcessQueue on the thread that owns the
 * context. Other threads may queue, ready or dequeue meanwhile, so two of the tests run those
 * calls side by side. The last test reads GL state before and after an upload and expects no
 * difference.
 */
#include "platform/sdk/sysfont/SysFontTextureManager.h"
#include "tests/support/GLTestContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
using sysfont::TextureManager;
using sysfont::TextureUpdate;

TextureUpdate Update(uint32_t id, const std::string& text, int32_t maxWidth, int32_t maxHeight)
{
    TextureUpdate update;
    update.text = text;
    update.maxWidthPixels = maxWidth;
    update.maxHeightPixels = maxHeight;
    update.textureID = id;
    return update;
}

TEST(SysFontTextureManager, AQueuedUpdateIsMeasuredAtOnceAndASecondForTheSameIdReplacesIt)
{
    TextureManager manager;
    // An id without a record answers -1, which can't be mistaken for a measured size because those
    // start at 1.
    EXPECT_EQ(manager.GetUpdateValue(7, sysfont::kTextureWidth), -1);
    manager.QueueUpdate(Update(7, "short", 2048, 2048));
    // The text overflows the box both ways, so its size is cut to 300 by 40. The texture sides are
    // the next powers of two: 300 gives 512 and 40 gives 64.
    manager.QueueUpdate(Update(7, std::string(100, 'W') + "\n\n\n\n\n", 300, 40));
    EXPECT_EQ(manager.GetPendingCount(), 1u);
    EXPECT_EQ(manager.GetUpdateValue(7, sysfont::kTextWidth), 300);
    EXPECT_EQ(manager.GetUpdateValue(7, sysfont::kTextHeight), 40);
    EXPECT_EQ(manager.GetUpdateValue(7, sysfont::kTextureWidth), 512);
    EXPECT_EQ(manager.GetUpdateValue(7, sysfont::kTextureHeight), 64);

    // Not ready: processing leaves it; a dequeue removes it.
    manager.ProcessQueue();
    EXPECT_EQ(manager.GetPendingCount(), 1u);
    // No record has id 8. Readying it must not create one, which the count of 0 below would
    // reveal.
    manager.SetUpdateReady(8);
    manager.DequeueUpdate(7);
    EXPECT_EQ(manager.GetUpdateValue(7, sysfont::kTextWidth), -1);
    EXPECT_EQ(manager.GetPendingCount(), 0u);
}

TEST(SysFontTextureManager, ThreadsQueueingAndReadingAtOnceSeeWholeRecords)
{
    TextureManager manager;
    std::vector<std::thread> threads;
    // Each thread keeps to its own id and replaces its record 20 times, so 80 updates leave 4
    // records.
    for (uint32_t id = 1; id <= 4; ++id)
        threads.emplace_back(
            [&manager, id]
            {
                for (int round = 0; round < 20; ++round)
                {
                    manager.QueueUpdate(Update(id, "text " + std::to_string(round), 2048, 2048));
                    // No other thread removes this id, so a -1 here would mean that a record was
                    // lost or briefly absent while being replaced.
                    EXPECT_GE(manager.GetUpdateValue(id, sysfont::kTextWidth), 1);
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(manager.GetPendingCount(), 4u);
}

TEST(SysFontTextureManager, UpdatesQueuedReadiedAndReleasedOnOtherThreadsWhileTheGLThreadProcesses)
{
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    GLuint textures[3];
    glGenTextures(3, textures);
    TextureManager manager;
    // Counts the workers still queueing. The GL thread polls it instead of joining at once, since
    // a join would block the processing that should overlap with them.
    std::atomic<int> running{3};
    std::vector<std::thread> threads;
    for (GLuint id : textures)
        threads.emplace_back(
            [&manager, &running, id]
            {
                for (int round = 0; round < 30; ++round)
                {
                    manager.QueueUpdate(Update(id, "round " + std::to_string(round), 256, 64));
                    // Rounds 0, 3, 6 and so on drop the record again. The last round is 29, and 29
                    // % 3 is 2, so each thread ends with a ready record.
                    if (round % 3 == 0)
                        manager.DequeueUpdate(id);
                    else
                        manager.SetUpdateReady(id);
                }
                --running;
            });
    while (running > 0)
        manager.ProcessQueue();
    for (std::thread& thread : threads)
        thread.join();
    // The loop can see zero right after a worker readied its last record, before any pass has
    // taken it. This pass, after the joins, picks up what is left.
    manager.ProcessQueue();
    EXPECT_EQ(manager.GetPendingCount(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(3, textures);
}

// What the engine's GL layer caches: the active unit, the texture bound on
// each unit and the unpack alignment.
struct CachedState
{
    GLint activeUnit = 0, onUnit0 = 0, onUnit3 = 0, unpackAlignment = 0;
    static CachedState Read()
    {
        CachedState state;
        // The active unit has to be read first: a binding query answers for the active unit only,
        // so the lines below switch units and then put this one back.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &state.activeUnit);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.onUnit0);
        glActiveTexture(GL_TEXTURE3);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.onUnit3);
        glActiveTexture(static_cast<GLenum>(state.activeUnit));
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &state.unpackAlignment);
        return state;
    }
};

TEST(SysFontTextureManager, RenderingAReadyRecordUploadsItAndLeavesTheCachedGLStateTrue)
{
    GLTestContext context;
    ASSERT_TRUE(context.IsReady());
    GLuint textures[3];
    glGenTextures(3, textures);
    // Unit 3 is left active, both units hold a texture and the alignment is 8 instead of GL's
    // default of 4, so an upload that merely reset state to defaults would be noticed.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, textures[2]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    const CachedState before = CachedState::Read();

    TextureManager manager;
    // This texture is bound on neither unit, so a binding left behind by the upload would show as
    // a changed value.
    manager.QueueUpdate(Update(textures[0], "Hello", 300, 40));
    manager.SetUpdateReady(textures[0]);
    manager.ProcessQueue();
    EXPECT_EQ(manager.GetPendingCount(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const CachedState after = CachedState::Read();
    EXPECT_EQ(after.activeUnit, before.activeUnit);
    EXPECT_EQ(after.activeUnit, GL_TEXTURE3);
    EXPECT_EQ(after.onUnit0, before.onUnit0);
    EXPECT_EQ(after.onUnit3, before.onUnit3);
    EXPECT_EQ(after.unpackAlignment, 8);
    glDeleteTextures(3, textures);
}
} // namespace
