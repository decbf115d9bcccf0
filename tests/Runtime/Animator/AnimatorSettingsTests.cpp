/*
 * Checks the animator's settings in three ways: reading them from version 2 and version 3 data,
 * resetting them, and mapping the update mode to stages and a clock. For the reading,
 * StoredAnimator plays the data's side: SafeRead describes it with a type tree, writes it to
 * bytes, and reads those bytes by that tree, through SettingsRoot, into a real AnimatorSettings.
 * Nothing in the test converts the old bool itself, so the expected update mode has to come out of
 * the reading.
 */
#include "Runtime/Animator/AnimatorSettings.h"

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <gtest/gtest.h>

namespace
{
// An animator as older and current data store it: version 2 had the bool
// where version 3 has the update mode.
struct StoredAnimator
{
    // Selects the layout in Transfer and goes to SetVersion, but is not itself written as a field.
    int version = 3;
    int32_t m_CullingMode = 0;
    int32_t m_UpdateMode = 0;
    bool m_AnimatePhysics = false;
    bool m_ApplyRootMotion = false;
    bool m_LinearVelocityBlending = false;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

    static const char* GetTypeString() { return "Animator"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        TRANSFER(m_CullingMode);
        // Exactly one of the two reaches the tree and the bytes, so version 2 data has no
        // m_UpdateMode at all, rather than one holding 0.
        if (version >= 3)
            TRANSFER(m_UpdateMode);
        else
            TRANSFER(m_AnimatePhysics);
        TRANSFER(m_ApplyRootMotion);
        TRANSFER(m_LinearVelocityBlending);
        // With one-byte bools, 10 bytes come before this point in version 3 (4 + 4 + 1 + 1) but 7
        // in version 2 (4 + 1 + 1 + 1).
        transfer.Align();
        TRANSFER(m_HasTransformHierarchy);
        TRANSFER(m_AllowConstantClipSamplingOptimization);
        transfer.Align();
    }
};

// Gives the settings a root to be read under, with the same type string as StoredAnimator. It
// borrows the settings, which must outlive the read.
struct SettingsRoot
{
    AnimatorSettings* settings;
    static const char* GetTypeString() { return "Animator"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The current version is stated here whatever the data holds; the data's own version
        // reaches the reader through the tree.
        transfer.SetVersion(AnimatorSettings::kVersion);
        settings->TransferFields(transfer);
    }
};

void SafeRead(StoredAnimator& stored, AnimatorSettings& settings)
{
    TypeTree tree;
    TypeTreeGenTransfer generator(tree, 0, &stored, sizeof(stored));
    // The tree and the bytes must come from the same object with the same version, as the reader
    // finds its way through the bytes by the tree alone.
    generator.Transfer(stored, "Base");
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        // Writing is completed and the writer gone before bytes.size() is taken below as the
        // length to read.
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer writer;
        writer.GetCachedWriter().InitWrite(provider);
        writer.Transfer(stored, "Base");
        writer.GetCachedWriter().CompleteWriting();
    }
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(tree.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    SettingsRoot root{&settings};
    transfer.Transfer(root, "Base");
    reader.End();
}

TEST(AnimatorSettingsTest, OlderDataReadsItsPhysicsBoolAsTheUpdateMode)
{
    struct Case
    {
        int version;
        bool animatePhysics;
        int32_t updateMode;
        int32_t expected;
    };
    // Each row also sets the field its version does not store: the third has the bool true, yet
    // expects the stored unscaled mode.
    const Case cases[] = {
        {2, true, 0, kAnimatorUpdatePerFixedStep},
        {2, false, 0, kAnimatorUpdatePerFrame},
        {3, true, kAnimatorUpdatePerFrameUnscaled, kAnimatorUpdatePerFrameUnscaled},
        {3, false, kAnimatorUpdatePerFixedStep, kAnimatorUpdatePerFixedStep},
    };
    for (const Case& c : cases)
    {
        AnimatorSettings settings;
        settings.m_UpdateMode = kAnimatorUpdatePerFrameUnscaled; // what an older form must replace
        StoredAnimator stored;
        stored.version = c.version;
        stored.m_AnimatePhysics = c.animatePhysics;
        stored.m_UpdateMode = c.updateMode;
        stored.m_CullingMode = kAnimatorSkipAllWhenHidden;
        stored.m_LinearVelocityBlending = true;
        stored.m_HasTransformHierarchy = false;
        SafeRead(stored, settings);
        EXPECT_EQ(settings.m_UpdateMode, c.expected) << c.version << " " << c.animatePhysics;
        // The fields after it are read from their own places.
        EXPECT_EQ(settings.m_CullingMode, kAnimatorSkipAllWhenHidden);
        EXPECT_TRUE(settings.m_LinearVelocityBlending);
        EXPECT_FALSE(settings.m_HasTransformHierarchy);
        EXPECT_TRUE(settings.m_AllowConstantClipSamplingOptimization);
    }
}

TEST(AnimatorSettingsTest, ResetRestoresTheUpdateCullingAndHierarchyChoicesOnly)
{
    AnimatorSettings settings;
    // The first four values all differ from what the reset should give, so a field it skipped
    // would show.
    settings.m_CullingMode = kAnimatorSkipWriteBackWhenHidden;
    settings.m_UpdateMode = kAnimatorUpdatePerFixedStep;
    settings.m_ApplyRootMotion = true;
    settings.m_HasTransformHierarchy = false;
    settings.m_LinearVelocityBlending = true;
    settings.m_AllowConstantClipSamplingOptimization = false;
    settings.ResetToDefaults();
    EXPECT_EQ(settings.m_CullingMode, kAnimatorAlwaysAnimate);
    EXPECT_EQ(settings.m_UpdateMode, kAnimatorUpdatePerFrame);
    EXPECT_FALSE(settings.m_ApplyRootMotion);
    EXPECT_TRUE(settings.m_HasTransformHierarchy);
    // The reset leaves these two as they were set above.
    EXPECT_TRUE(settings.m_LinearVelocityBlending);
    EXPECT_FALSE(settings.m_AllowConstantClipSamplingOptimization);
}

TEST(AnimatorSettingsTest, TheUpdateModeChoosesTheStagesAndTheClock)
{
    struct Case
    {
        int32_t mode;
        int32_t first;
        int32_t second;
        DirectorTimeMode clock;
    };
    // The unscaled mode shares stages 3 and 4 with the per-frame mode and differs in the clock;
    // the fixed-step mode shares the clock and differs in the stages.
    const Case cases[] = {
        {kAnimatorUpdatePerFrame, 3, 4, kDirectorTimeScaled},
        {kAnimatorUpdatePerFixedStep, 0, 1, kDirectorTimeScaled},
        {kAnimatorUpdatePerFrameUnscaled, 3, 4, kDirectorTimeUnscaled},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(AnimatorFirstPassStage(c.mode), c.first) << c.mode;
        EXPECT_EQ(AnimatorSecondPassStage(c.mode), c.second) << c.mode;
        EXPECT_EQ(AnimatorTimeMode(c.mode), c.clock) << c.mode;
    }
}
} // namespace
