/*
 * Checks how an AudioSource's stored fields are read, converted from older versions, repaired and
 * written back. Small record structs carry the stored field names and a version of their own;
 * SafeReadOlderRecord puts them into a source made by the fixture, and the getters show the
 * result. Conversion and repair are separate steps: the tests of repairs call CheckConsistency
 * after the read, those of the version 1 and 2 layouts do not. The last test uses the real streams
 * and the type tree instead.
 */
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SerializeTraitsAnimationCurve.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/Runtime/Audio/AudioDataFixture.h"
#include "tests/Runtime/Audio/ClipRecord.h"
#include "tests/support/OlderRecordRead.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using AudioSourceDataTest = AudioDataTest;

// Reduces a curve to its time and value pairs so that whole curves compare with ==. Slopes are
// dropped, so a test that cares about them has to look at the keyframes themselves.
std::vector<std::pair<float, float>> Keys(const AnimationCurve& curve)
{
    std::vector<std::pair<float, float>> keys;
    for (const Keyframe& key : curve.m_Curve)
        keys.emplace_back(key.time, key.value);
    return keys;
}

AnimationCurve CurveOf(std::initializer_list<Keyframe> keys)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    return curve;
}

// The fields of today's record that older versions shared, under their
// stored names; the version is the record's.
struct StoredSourceRecord
{
    // One below today's version 4, so a record left at this default is read as an older one. Tests
    // set 2 or 4 to choose another path.
    int version = 3;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    int32_t Priority = 128;
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    AnimationCurve rolloffCustomCurve;
    AnimationCurve panLevelCustomCurve;
    AnimationCurve spreadCustomCurve;
    AnimationCurve reverbZoneMixCustomCurve;

    static const char* GetTypeString() { return "AudioSource"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version comes from the field and not from a constant, which lets one struct stand
        // for versions 2, 3 and 4. It has to match the layout the test means, since the reader
        // picks its conversions by it.
        transfer.SetVersion(version);
        TRANSFER(m_Volume);
        TRANSFER(m_Pitch);
        TRANSFER(Priority);
        TRANSFER(MinDistance);
        TRANSFER(MaxDistance);
        TRANSFER(rolloffCustomCurve);
        TRANSFER(panLevelCustomCurve);
        TRANSFER(spreadCustomCurve);
        TRANSFER(reverbZoneMixCustomCurve);
    }
};

// The first layout kept a volume fall-off of its own.
struct FirstVersionSourceRecord
{
    // These defaults describe a plain 1 / distance fall-off between silence and full volume, which
    // is what the converted keys are compared with.
    float m_Volume = 1.0f;
    float m_MinVolume = 0.0f;
    float m_MaxVolume = 1.0f;
    float m_RolloffFactor = 1.0f;
    bool Loop = true;

    static const char* GetTypeString() { return "AudioSource"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TRANSFER(m_Volume);
        TRANSFER(m_MinVolume);
        TRANSFER(m_MaxVolume);
        TRANSFER(m_RolloffFactor);
        TRANSFER(Loop);
    }
};

// A version 1 record with no fields at all, so whatever the conversion needs has to come from its
// own defaults.
struct BareFirstVersionRecord
{
    static const char* GetTypeString() { return "AudioSource"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
    }
};

TEST_F(AudioSourceDataTest, ANewSourceIsA3DSourceAndAResetOneIs2D)
{
    // This source has only been constructed. Its blend of 1 makes it 3D and its rolloff curve has
    // no keys yet; Reset below supplies the two rolloff keys and turns the blend to 0.
    AudioSource& source = Produce<AudioSource>();
    EXPECT_EQ(Keys(source.GetSpatialBlendCurve()), (std::vector<std::pair<float, float>>{{0.0f, 1.0f}}));
    EXPECT_EQ(Keys(source.GetReverbZoneMixCurve()), (std::vector<std::pair<float, float>>{{0.0f, 1.0f}}));
    EXPECT_EQ(Keys(source.GetSpreadCurve()), (std::vector<std::pair<float, float>>{{0.0f, 0.0f}}));
    EXPECT_TRUE(source.GetRolloffCurve().m_Curve.empty());
    EXPECT_TRUE(source.GetPlayOnAwake());
    EXPECT_EQ(source.GetPriority(), 128);
    EXPECT_EQ(source.GetMaxDistance(), 500.0f);

    source.Reset();
    EXPECT_EQ(Keys(source.GetSpatialBlendCurve()), (std::vector<std::pair<float, float>>{{0.0f, 0.0f}}));
    EXPECT_EQ(Keys(source.GetReverbZoneMixCurve()), (std::vector<std::pair<float, float>>{{0.0f, 1.0f}}));
    EXPECT_EQ(Keys(source.GetRolloffCurve()), (std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {1.0f, 0.0f}}));
}

TEST_F(AudioSourceDataTest, StoredValuesOutOfRangeAreRepaired)
{
    // The first case has its maximum under its minimum: 10 and 2 become 10 and 10.000001, since
    // the maximum must stay a small step above the minimum. In the second the minimum is first
    // raised from -2 to 0, and the maximum follows to 0.000001. The third is in range and must
    // come through unchanged, its negative pitch and the top priority of 256 included.
    const struct
    {
        float volume, pitch;
        int32_t priority;
        float minDistance, maxDistance;
        float keptVolume, keptPitch;
        int32_t keptPriority;
        float keptMin, keptMax;
    } cases[] = {
        {1.5f, -5.0f, 300, 10.0f, 2.0f, 1.0f, -3.0f, 256, 10.0f, 10.000001f},
        {-1.0f, 4.0f, -3, -2.0f, -1.0f, 0.0f, 3.0f, 0, 0.0f, 0.000001f},
        {0.5f, -1.0f, 256, 1.0f, 500.0f, 0.5f, -1.0f, 256, 1.0f, 500.0f},
    };
    for (const auto& c : cases)
    {
        StoredSourceRecord stored;
        stored.m_Volume = c.volume;
        stored.m_Pitch = c.pitch;
        stored.Priority = c.priority;
        stored.MinDistance = c.minDistance;
        stored.MaxDistance = c.maxDistance;
        AudioSource& source = Produce<AudioSource>();
        SafeReadOlderRecord(stored, source);
        // The repair happens here, on the source's members, so the getters are read only after it.
        source.CheckConsistency();
        EXPECT_EQ(source.GetVolume(), c.keptVolume);
        EXPECT_EQ(source.GetPitch(), c.keptPitch);
        EXPECT_EQ(source.GetPriority(), c.keptPriority);
        EXPECT_EQ(source.GetMinDistance(), c.keptMin);
        EXPECT_EQ(source.GetMaxDistance(), c.keptMax);
    }
}

TEST_F(AudioSourceDataTest, StoredCurvesGetTheirDefaultsAndSingleKeysAreClamped)
{
    StoredSourceRecord stored;
    // Today's version keeps the conversions for older records out of this test; what changes the
    // curves is CheckConsistency.
    stored.version = 4;
    // Each single key lies outside its curve's range: the blend is cut from 1.5 to 1, the reverb
    // mix from 2 to 1.1, and the rolloff raised from -1 to 0.
    stored.panLevelCustomCurve = CurveOf({Keyframe(0.0f, 1.5f)});
    stored.reverbZoneMixCustomCurve = CurveOf({Keyframe(0.0f, 2.0f)});
    stored.rolloffCustomCurve = CurveOf({Keyframe(0.0f, -1.0f)});
    AudioSource& source = Produce<AudioSource>();
    SafeReadOlderRecord(stored, source);
    source.CheckConsistency();
    EXPECT_EQ(Keys(source.GetSpatialBlendCurve()), (std::vector<std::pair<float, float>>{{0.0f, 1.0f}}));
    EXPECT_EQ(Keys(source.GetReverbZoneMixCurve()), (std::vector<std::pair<float, float>>{{0.0f, 1.1f}}));
    EXPECT_EQ(Keys(source.GetRolloffCurve()), (std::vector<std::pair<float, float>>{{0.0f, 0.0f}}));
    // Every curve was stored, so none of them is the constructor's.
    EXPECT_EQ(Keys(source.GetSpreadCurve()), (std::vector<std::pair<float, float>>{{0.0f, 0.0f}}));

    // Curves stored without keys replace the constructor's, so the repair has to fill them. The
    // blend then becomes 0, as after Reset, and not the 1 of a new source.
    StoredSourceRecord empty;
    empty.version = 4;
    AudioSource& repaired = Produce<AudioSource>();
    SafeReadOlderRecord(empty, repaired);
    repaired.CheckConsistency();
    EXPECT_EQ(Keys(repaired.GetRolloffCurve()), (std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {1.0f, 0.0f}}));
    EXPECT_EQ(Keys(repaired.GetSpatialBlendCurve()), (std::vector<std::pair<float, float>>{{0.0f, 0.0f}}));
    EXPECT_EQ(Keys(repaired.GetReverbZoneMixCurve()), (std::vector<std::pair<float, float>>{{0.0f, 1.0f}}));
}

TEST_F(AudioSourceDataTest, ASecondVersionRecordHasItsDistanceCurvesRescaledToTheMaximumDistance)
{
    StoredSourceRecord stored;
    stored.version = 2;
    stored.MaxDistance = 100.0f;
    // The two slopes differ so that a mix-up of the incoming and the outgoing one would show.
    stored.rolloffCustomCurve = CurveOf({Keyframe(0.0f, 1.0f), Keyframe(50.0f, 0.5f, -0.01f, -0.02f)});
    stored.panLevelCustomCurve = CurveOf({Keyframe(0.0f, 0.0f), Keyframe(100.0f, 1.0f)});
    stored.spreadCustomCurve = CurveOf({Keyframe(0.0f, 0.0f), Keyframe(20.0f, 0.5f)});
    stored.reverbZoneMixCustomCurve = CurveOf({Keyframe(0.0f, 1.0f), Keyframe(30.0f, 0.0f)});
    AudioSource& source = Produce<AudioSource>();
    SafeReadOlderRecord(stored, source);
    const Keyframe& moved = source.GetRolloffCurve().m_Curve[1];
    EXPECT_EQ(moved.time, 0.5f);
    EXPECT_FLOAT_EQ(moved.inSlope, -1.0f);
    EXPECT_FLOAT_EQ(moved.outSlope, -2.0f);
    EXPECT_EQ(source.GetSpatialBlendCurve().m_Curve[1].time, 1.0f);
    EXPECT_FLOAT_EQ(source.GetSpreadCurve().m_Curve[1].time, 0.2f);
    // The reverb zone mix is the one curve left alone; its key stays at 30.
    EXPECT_EQ(source.GetReverbZoneMixCurve().m_Curve[1].time, 30.0f);

    // The same data marked as version 3 must keep its time of 50, or curves that are already
    // fractions would be divided a second time.
    stored.version = 3;
    AudioSource& third = Produce<AudioSource>();
    SafeReadOlderRecord(stored, third);
    EXPECT_EQ(third.GetRolloffCurve().m_Curve[1].time, 50.0f);
}

TEST_F(AudioSourceDataTest, AFirstVersionRecordBecomesACustomRolloffOverTheDistanceFraction)
{
    FirstVersionSourceRecord stored;
    AudioSource& source = Produce<AudioSource>();
    SafeReadOlderRecord(stored, source);
    EXPECT_EQ(source.GetRolloffMode(), kRolloffCustom);
    EXPECT_TRUE(source.GetLoop());
    const dynamic_array<Keyframe>& keys = source.GetRolloffCurve().m_Curve;
    // 0, 0.1 doubling up to 409.6, then 500: fifteen keys over [0, 1].
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_EQ(keys[0].time, 0.0f);
    EXPECT_EQ(keys[0].value, 1.0f);
    // Key 5 stands at 0.1 * 2^4 = 1.6 units, stored as a fraction of the 500 maximum; its value is
    // 1 / 1.6 = 0.625. Closer than one unit the quotient would pass 1, so the first key is held at
    // full volume.
    EXPECT_FLOAT_EQ(keys[5].time, 1.6f / 500.0f);
    EXPECT_FLOAT_EQ(keys[5].value, 0.625f);
    EXPECT_EQ(keys.back().time, 1.0f);
    EXPECT_FLOAT_EQ(keys.back().value, 1.0f / 500.0f);
    // Evaluating at a key's own time must return that key's value, which shows that the converted
    // curve can be sampled and not just listed.
    EXPECT_NEAR(source.GetRolloffCurve().Evaluate(1.6f / 500.0f), 0.625f, 1e-6f);
}

TEST_F(AudioSourceDataTest, AFirstVersionRecordWithoutItsVolumeFieldsFallsOffFromFullVolume)
{
    // The result has to match that of a record which stores a full volume of 1 and a rolloff
    // factor of 1.
    BareFirstVersionRecord stored;
    AudioSource& source = Produce<AudioSource>();
    SafeReadOlderRecord(stored, source);
    const dynamic_array<Keyframe>& keys = source.GetRolloffCurve().m_Curve;
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_EQ(keys[0].value, 1.0f);
    EXPECT_FLOAT_EQ(keys.back().value, 1.0f / 500.0f);
}

TEST_F(AudioSourceDataTest, AnOlderRecordOnAClipWithoutLegacy3DPlays2D)
{
    // The two clips differ only in m_Legacy3D, so a difference between the cases comes from that
    // flag or from the record's version.
    ClipRecord clipRecord;
    clipRecord.m_Legacy3D = false;
    AudioClip& flat = Produce<AudioClip>();
    ReadClipRecord(clipRecord, flat);
    clipRecord.m_Legacy3D = true;
    AudioClip& spatial = Produce<AudioClip>();
    ReadClipRecord(clipRecord, spatial);

    // Only an old record on a clip without the flag loses its blend and reverb mix. A version 4
    // record has chosen its own blend, so the same clip leaves it at 1.
    const struct
    {
        int version;
        AudioClip* clip;
        float blend, reverbMix;
    } cases[] = {{3, &flat, 0.0f, 0.0f}, {3, &spatial, 1.0f, 1.0f}, {4, &flat, 1.0f, 1.0f}};
    for (const auto& c : cases)
    {
        StoredSourceRecord stored;
        stored.version = c.version;
        stored.panLevelCustomCurve = CurveOf({Keyframe(0.0f, 1.0f)});
        stored.reverbZoneMixCustomCurve = CurveOf({Keyframe(0.0f, 1.0f)});
        AudioSource& source = Produce<AudioSource>();
        SafeReadOlderRecord(stored, source);
        // The record names no clip, so the read alone cannot decide between 2D and 3D. The clip
        // has to be set before CheckConsistency for the flag to count.
        source.SetClip(c.clip);
        source.CheckConsistency();
        EXPECT_EQ(source.GetSpatialBlendCurve().m_Curve[0].value, c.blend) << c.version;
        EXPECT_EQ(source.GetReverbZoneMixCurve().m_Curve[0].value, c.reverbMix) << c.version;
    }
}

TEST_F(AudioSourceDataTest, TodaysRecordRoundTripsAndItsTypeTreeNamesTheFieldsInFileOrder)
{
    AudioSource& source = Produce<AudioSource>();
    source.Reset();
    // The constructor turns this on, so reading back false proves that the field was stored and
    // read.
    source.SetPlayOnAwake(false);
    source.GetRolloffCurve().AddKey(Keyframe(0.5f, 0.25f));
    dynamic_array<uint8_t> bytes;
    {
        // The writer has to complete before the bytes are read; the scope also ends its use of the
        // array before the reader opens it.
        MemoryCacheWriter writer(bytes);
        StreamWriteTransfer write(kNoTransferInstructionFlags);
        write.GetCachedWriter().InitWrite(writer);
        source.Transfer(write);
        ASSERT_TRUE(write.GetCachedWriter().CompleteWriting());
    }
    AudioSource& back = Produce<AudioSource>();
    {
        MemoryCacheReader reader(bytes);
        StreamReadTransfer read(kNoTransferInstructionFlags);
        read.GetCachedReader().InitRead(reader, 0, bytes.size());
        back.Transfer(read);
        read.GetCachedReader().End();
    }
    EXPECT_FALSE(back.GetPlayOnAwake());
    EXPECT_EQ(Keys(back.GetRolloffCurve()), Keys(source.GetRolloffCurve()));
    // A new source has a blend of 1 here, so the 0 can only come from the bytes.
    EXPECT_EQ(Keys(back.GetSpatialBlendCurve()), (std::vector<std::pair<float, float>>{{0.0f, 0.0f}}));

    TypeTree tree;
    GenerateTypeTree(source, tree, kNoTransferInstructionFlags);
    const TypeTreeIterator root = tree.Root();
    EXPECT_EQ(root.GetNode().m_Version, 4);
    std::vector<std::string> names;
    // Visits the root's direct children only; the fields inside a curve are not among the names.
    for (TypeTreeIterator child = root.FirstChild(); !child.IsNull(); child = child.Next())
    {
        names.push_back(child.GetName());
        if (names.back() == "m_PlayOnAwake")
        {
            EXPECT_EQ(child.GetNode().m_MetaFlag & 0x800, 0x800u);
        }
        if (names.back() == "rolloffCustomCurve")
        {
            EXPECT_EQ(child.GetNode().m_Version, 2);
        }
    }
    // Without this check a shorter list would make names.end() - 21 point before the beginning.
    // Names ahead of the last 21 are not compared, so the list holds just the source's own fields.
    ASSERT_GE(names.size(), 21u);
    const std::vector<std::string> tail(names.end() - 21, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"OutputAudioMixerGroup", "m_audioClip", "m_PlayOnAwake", "m_Volume",
                                              "m_Pitch", "Loop", "Mute", "Spatialize", "Priority", "DopplerLevel",
                                              "MinDistance", "MaxDistance", "Pan2D", "rolloffMode", "BypassEffects",
                                              "BypassListenerEffects", "BypassReverbZones", "rolloffCustomCurve",
                                              "panLevelCustomCurve", "spreadCustomCurve",
                                              "reverbZoneMixCustomCurve"}));
}
} // namespace
