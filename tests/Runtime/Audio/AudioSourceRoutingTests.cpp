// A source's groups, output routing and per-channel 3D values on a running kit.
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Serialize/SerializeTraitsAnimationCurve.h"
#include "tests/Runtime/Audio/AudioTestFixture.h"
#include "tests/Runtime/Audio/ClipRecord.h"
#include "tests/support/OlderRecordRead.h"

#include "platform/audiokit/KitChannel.h"
#include "platform/audiokit/KitChannelGroup.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The routing and 3D fields of a source record.
struct RoutingRecord
{
    // The distances and the pan can be set out of range by a test to see what reaches the channel.
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    float Pan2D = 0.0f;
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    AnimationCurve reverbZoneMixCustomCurve;

    static const char* GetTypeString() { return "AudioSource"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Today's version, so the values are taken as they stand and no conversion for older
        // records applies.
        transfer.SetVersion(4);
        TRANSFER(MinDistance);
        TRANSFER(MaxDistance);
        TRANSFER(Pan2D);
        TRANSFER(BypassEffects);
        TRANSFER(BypassListenerEffects);
        TRANSFER(BypassReverbZones);
        // Three one-byte flags come before this, so the stream has to be aligned again before the
        // curve.
        transfer.Align();
        TRANSFER(reverbZoneMixCustomCurve);
    }
};

// Gives an empty string for a null group, so a missing group shows as a failed comparison and not
// as a crash.
std::string NameOf(audiokit::ChannelGroup* group)
{
    char name[64] = {};
    if (group != nullptr)
        group->getName(name, sizeof(name));
    return name;
}

// The group itself must not be null. The result stays null if the kit reports no parent.
audiokit::ChannelGroup* ParentOf(audiokit::ChannelGroup* group)
{
    audiokit::ChannelGroup* parent = nullptr;
    group->getParentGroup(&parent);
    return parent;
}

class AudioSourceRoutingTest : public AudioTest
{
protected:
    // A playing source over a one-second tone, read from the record.
    AudioSource& PlayingSource(RoutingRecord record)
    {
        // A test may call this several times; the counter keeps each source's bank apart.
        const SoundResource resource = WriteTone(kRate, "tone" + std::to_string(++m_Sources) + ".bank");
        ClipRecord clipRecord;
        clipRecord.m_Frequency = kRate;
        clipRecord.m_Resource.m_Source = resource.path.c_str();
        AudioClip& clip = Produce<AudioClip>();
        ReadClipRecord(clipRecord, clip);
        clip.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);

        GameObject& gameObject = MakeObject("source", Listener::kNone);
        AudioSource& source = Produce<AudioSource>();
        // Reset comes before the read, so the fields that RoutingRecord lacks keep their reset
        // values and the record's own fields win. Both come before the source is attached and
        // awoken.
        source.Reset();
        source.SetPlayOnAwake(false);
        SafeReadOlderRecord(record, source);
        gameObject.AddComponentInternal(&source);
        source.AwakeFromLoad(kDidLoadFromDisk);
        source.SetClip(&clip);
        source.Play(0.0);
        // Play alone leaves the start in the schedule. One mix creates the channel and its kit
        // channel, which the tests look at right after this returns.
        MixFrames(800);
        return source;
    }

    int m_Sources = 0;
};

TEST_F(AudioSourceRoutingTest, TheReverbZoneMixBecomesTheChannelsRoomLevel)
{
    // The last case has a full mix of 1 but bypasses the zones, which must give the same -10000 as
    // a mix of zero.
    const struct
    {
        float mix;
        bool bypass;
        int room;
    } cases[] = {{1.1f, false, 1000}, {1.0f, false, 0}, {0.5f, false, -602}, {0.0f, false, -10000},
                 {1.0f, true, -10000}};
    for (const auto& c : cases)
    {
        RoutingRecord record;
        // A single key makes the mix constant, so the distance to a listener plays no part in the
        // expected level.
        record.reverbZoneMixCustomCurve.AddKey(Keyframe(0.0f, c.mix));
        record.BypassReverbZones = c.bypass;
        AudioSource& source = PlayingSource(record);
        ASSERT_TRUE(source.GetMainChannel().IsValid());
        EXPECT_EQ(source.GetMainChannel()->GetFMODChannel()->ReverbRoom(), c.room) << c.mix;
    }
}

TEST_F(AudioSourceRoutingTest, TheStereoPanIsSentWithinItsRange)
{
    RoutingRecord record;
    record.Pan2D = -2.0f;
    AudioSource& source = PlayingSource(record);
    EXPECT_EQ(source.GetPan2D(), -1.0f);
    // The buffer holds the value meant for the channel, so the pan of -2 must be cut to -1 there
    // as well as in the getter.
    EXPECT_EQ(source.GetMainChannel()->GetBuffer().pan, -1.0f);
}

TEST_F(AudioSourceRoutingTest, AChannelGetsDistancesWhoseMaximumIsAtLeastTheMinimum)
{
    RoutingRecord record;
    record.MinDistance = 3.0f;
    record.MaxDistance = 2.0f;
    AudioSource& source = PlayingSource(record);
    const audiokit::Channel& channel = *source.GetMainChannel()->GetFMODChannel();
    EXPECT_EQ(channel.MinDistance(), 3.0f);
    // The channel gets exactly the larger of the two distances, 3, without the small step that
    // CheckConsistency puts above the minimum.
    EXPECT_EQ(channel.MaxDistance(), 3.0f);
}

// Without a bypass the dry group feeds the wet group, and that feeds the manager's FX group.
// Bypassing listener effects only changes where the wet group leads; bypassing the source's own
// effects connects the dry group straight to the FX group.
TEST_F(AudioSourceRoutingTest, BypassesChooseTheOutputGroupAndSkipTheWetGroup)
{
    AudioSource& plain = PlayingSource(RoutingRecord());
    EXPECT_EQ(NameOf(plain.GetDryGroup()), "ASrcDryGroup");
    EXPECT_EQ(ParentOf(plain.GetDryGroup()), plain.GetWetGroup());
    EXPECT_EQ(ParentOf(plain.GetWetGroup()), m_Manager->GetChannelGroup_FX_UseVolume());

    RoutingRecord listenerBypass;
    listenerBypass.BypassListenerEffects = true;
    AudioSource& direct = PlayingSource(listenerBypass);
    // Found by its name, while the FX group is compared by pointer through the manager.
    EXPECT_EQ(NameOf(ParentOf(direct.GetWetGroup())), "NoFX_UseVol");

    RoutingRecord effectsBypass;
    effectsBypass.BypassEffects = true;
    AudioSource& dry = PlayingSource(effectsBypass);
    EXPECT_EQ(ParentOf(dry.GetDryGroup()), m_Manager->GetChannelGroup_FX_UseVolume());
}
} // namespace
