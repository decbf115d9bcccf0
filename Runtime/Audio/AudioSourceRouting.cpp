/*
 * Connects a source's sounds to the mixer and keeps their 3D state current. Channels feed the dry
 * group, which holds the spatializer unit; that feeds the wet group, which holds the script
 * filters, and the wet group feeds one of the manager's groups. Update or FixedUpdate drives
 * UpdateChannel3D, which sets position and velocity, samples the distance curves and ends in
 * SetVolume. Groups and units belong to one run of the kit, so ForgetUnitsOfAnEarlierKit clears
 * stale pointers before the set-up, routing and release code uses them.
 */
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioKitRestart.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/EffectDefinition.h"
#include "Runtime/Audio/SoundChannelChecks.h"
#include "Runtime/Audio/SoundUserData.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Transform/Transform.h"

#include "platform/audiokit/KitChannel.h"
#include "platform/audiokit/KitChannelGroup.h"
#include "platform/audiokit/KitDSP.h"
#include "platform/audiokit/KitResult.h"
#include "platform/audiokit/KitSystem.h"

#include <algorithm>

namespace
{
constexpr const char* kSourceFile = "Runtime/Audio/AudioSource";

// CHECK yields the result code it was given, which ParentOf compares.
#define CHECK(result, expression) ORVEX_CHECK_KIT_CALL(kSourceFile, (result), (expression))

float Clamp(float value, float low, float high)
{
    return std::min(std::max(value, low), high);
}

// The parent of a group, null when the kit cannot say.
audiokit::ChannelGroup* ParentOf(audiokit::ChannelGroup* group, const char* expression)
{
    audiokit::ChannelGroup* parent = nullptr;
    if (CHECK(group->getParentGroup(&parent), expression) != audiokit::kOk)
        return nullptr;
    return parent;
}
} // namespace

// Pointers from a kit that has since shut down are dropped without a release, as their objects
// went with it. A restart leaves the manager's shutdown count ahead of the one stored here, say 1
// against 0, so the pointers are cleared and the new count is remembered; further calls then
// return early. With no manager they are cleared on each call.
void AudioSource::ForgetUnitsOfAnEarlierKit()
{
    // Without a manager there is no kit either.
    const AudioManager* manager = GetAudioManagerPtr();
    if (manager != nullptr && manager->GetKitShutdownCount() == m_UnitsKitShutdowns)
        return;
    if (manager != nullptr)
        m_UnitsKitShutdowns = manager->GetKitShutdownCount();
    m_dryGroup = nullptr;
    m_wetGroup = nullptr;
    m_SpatializerDSP = nullptr;
    m_SpatializerData = nullptr;
    m_PlayingDSP = nullptr;
}

// Brings groups, spatializer and routing in line with the current settings. It can be called
// repeatedly: existing groups are kept and missing ones created. Without a kit system nothing is
// built.
void AudioSource::SetupGroups()
{
    ForgetUnitsOfAnEarlierKit();
    AudioManager* manager = GetAudioManagerPtr();
    audiokit::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
    if (system == nullptr)
        return;
    if (m_dryGroup == nullptr)
        CHECK(system->createChannelGroup("ASrcDryGroup", &m_dryGroup),
              "GetAudioManager().GetFMODSystem()->createChannelGroup(\"ASrcDryGroup\", &m_dryGroup)");
    if (m_wetGroup == nullptr)
        CHECK(system->createChannelGroup("ASrcWetGroup", &m_wetGroup),
              "GetAudioManager().GetFMODSystem()->createChannelGroup(\"ASrcWetGroup\", &m_wetGroup)");
    // The groups come first, because CreateSpatializer adds its unit to m_dryGroup.
    if (!Spatialize)
        ReleaseSpatializer();
    else if (m_SpatializerDSP == nullptr)
        CreateSpatializer();
    ApplyOutputRouting();
    UpdateAllChannels3D();
}

// Moves a group when its parent differs from the wanted one, so repeated calls leave a correct
// chain untouched. When the kit cannot name the parent, ParentOf gives null and the group is added
// again.
void AudioSource::ApplyOutputRouting()
{
    ForgetUnitsOfAnEarlierKit();
    if (m_dryGroup == nullptr || m_wetGroup == nullptr)
        return;
    AudioManager& manager = GetAudioManager();
    audiokit::ChannelGroup* target =
        BypassListenerEffects ? manager.GetChannelGroup_NoFX_UseVolume() : manager.GetChannelGroup_FX_UseVolume();
    if (target == nullptr)
        return;
    // The script filters sit on the wet group, so linking the dry group past it leaves them out,
    // while the spatializer on the dry group still acts. The wet group keeps its old parent
    // meanwhile, and the last check below corrects that once the bypass ends.
    if (BypassEffects)
    {
        if (ParentOf(m_dryGroup, "m_dryGroup->getParentGroup(&parentGroup)") != target)
            CHECK(target->addGroup(m_dryGroup), "newParentGroup->addGroup(m_dryGroup)");
        return;
    }
    if (ParentOf(m_dryGroup, "m_dryGroup->getParentGroup(&parentGroup)") != m_wetGroup)
        CHECK(m_wetGroup->addGroup(m_dryGroup), "m_wetGroup->addGroup(m_dryGroup)");
    if (ParentOf(m_wetGroup, "m_wetGroup->getParentGroup(&parentGroup)") != target)
        CHECK(target->addGroup(m_wetGroup), "newParentGroup->addGroup(m_wetGroup)");
}

// Appends the filter units of the scripts on this GameObject, in component order. With create set,
// units are made as needed; without it the existing ones are gathered, which is enough for Stop to
// disconnect them. The result tells whether dsps holds anything, including entries it had before
// the call.
bool AudioSource::CollectFilterDSPs(bool create, std::vector<audiokit::DSP*>& dsps)
{
    IAudio* audio = GetIAudio();
    GameObject* gameObject = GetGameObjectPtr();
    if (audio == nullptr || gameObject == nullptr)
        return false;
    for (int index = 0; index < gameObject->GetComponentCount(); ++index)
    {
        Component* component = &gameObject->GetComponentAtIndex(index);
        if (component == nullptr || !component->IsDerivedFrom(ClassID::MonoBehaviour))
            continue;
        MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(*component);
        audiokit::DSP* dsp = nullptr;
        if (!create)
            dsp = behaviour.GetAudioCustomFilterDSP();
        else if (AudioCustomFilter* filter = behaviour.GetAudioCustomFilter())
            dsp = audio->GetOrCreateFilterDSP(filter);
        if (dsp != nullptr)
            dsps.push_back(dsp);
    }
    return !dsps.empty();
}

// Play, PlayOneShot and the handler for an added component all come here, so each unit is taken
// out before it is added, which keeps it from being connected twice.
void AudioSource::AttachFilters()
{
    ForgetUnitsOfAnEarlierKit();
    if (m_wetGroup == nullptr)
        return;
    std::vector<audiokit::DSP*> dsps;
    CollectFilterDSPs(true, dsps);
    for (audiokit::DSP* dsp : dsps)
    {
        // The unit in m_PlayingDSP keeps the connection it has and is not moved to the group.
        if (dsp == m_PlayingDSP)
            continue;
        CHECK(dsp->remove(), "dsp->remove()");
        CHECK(m_wetGroup->addDSP(dsp, nullptr), "m_wetGroup->addDSP(dsp, 0)");
    }
}

// The order matters: sounds stop before the groups they play in are released, pointers of an
// earlier kit are dropped before release() could be called on them, and the spatializer unit goes
// before the dry group that holds it.
void AudioSource::ReleaseGroupsAndFilters()
{
    Stop(true);
    if (GameObject* gameObject = GetGameObjectPtr())
    {
        for (int index = 0; index < gameObject->GetComponentCount(); ++index)
        {
            Component* component = &gameObject->GetComponentAtIndex(index);
            if (component == nullptr || !component->IsDerivedFrom(ClassID::MonoBehaviour))
                continue;
            if (AudioCustomFilter* filter = static_cast<MonoBehaviour*>(component)->GetExistingAudioCustomFilter())
                filter->Cleanup();
        }
    }
    ForgetUnitsOfAnEarlierKit();
    ReleaseSpatializer();
    if (m_dryGroup != nullptr)
        CHECK(m_dryGroup->release(), "m_dryGroup->release()");
    if (m_wetGroup != nullptr)
        CHECK(m_wetGroup->release(), "m_wetGroup->release()");
    m_dryGroup = nullptr;
    m_wetGroup = nullptr;
}

// A source outside the manager is left alone, since Play and PlayOneShot call SetupGroups
// themselves once it is added. Channels are not started again here.
void AudioSource::RebuildAfterRestart()
{
    if (IsAddedToManager())
        SetupGroups();
}

// m_VelocityUpdateMode is 0 while undecided, 1 for FixedUpdate and 2 for Update, so one of the two
// refreshes the channels and not both. Whichever runs first asks the manager to decide.
void AudioSource::Update()
{
    if (m_VelocityUpdateMode == 0 && GetGameObjectPtr() != nullptr)
        m_VelocityUpdateMode = GetAudioManager().DecideVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == 2 && IsAddedToManager())
        UpdateAllChannels3D();
}

void AudioSource::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0 && GetGameObjectPtr() != nullptr)
        m_VelocityUpdateMode = GetAudioManager().DecideVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == 1 && IsAddedToManager())
        UpdateAllChannels3D();
}

void AudioSource::UpdateAllChannels3D()
{
    for (SoundListNode<AudioSourceOneShot>* node = m_OneShots.First(); node != nullptr; node = m_OneShots.After(*node))
        if (node->GetOwner()->channel.IsValid())
            UpdateChannel3D(node->GetOwner()->channel);
    if (m_Channel.IsValid())
        UpdateChannel3D(m_Channel);
}

Vector3f AudioSource::GetWorldPosition() const
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->QueryComponent<Transform>() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f::zero;
}

// Without a listener the distance is 0, so the curves are read at their start and the rolloff is
// the one right at the source.
float AudioSource::GetListenerDistance() const
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioListener* listener = manager != nullptr ? manager->GetFirstListener() : nullptr;
    if (listener == nullptr)
        return 0.0f;
    return Magnitude(GetWorldPosition() - listener->GetLastPosition());
}

// Refreshes one channel's position, panning and reverb, then the volume of all channels, because
// that volume can depend on the blend worked out here.
void AudioSource::UpdateChannel3D(SoundChannel& handle)
{
    SoundChannelInstance* channel = handle.operator->();
    if (channel == nullptr)
        return;
    bool playing = false;
    // An invalid handle ends the update, but a channel that merely is not playing yet is still
    // positioned.
    if (channel->isPlaying(&playing) == audiokit::kErrInvalidHandle)
        return;
    const Vector3f position = GetWorldPosition();
    // This speed comes from the move since the last update: 0.5 units at an inverse frame time of
    // 60 give 30 units per second. The velocity of a Rigidbody on the same object replaces it
    // below.
    Vector3f velocity = (position - m_LastPosition) * GetRenderingTime().invDeltaTime;
    if (GameObject* gameObject = GetGameObjectPtr())
    {
        Component* body = gameObject->QueryComponentByExactClassID(ClassID::Rigidbody);
        if (body != nullptr && GetIPhysics() != nullptr)
        {
            float bodyVelocity[3] = {};
            GetIPhysics()->GetVelocity(*body, bodyVelocity);
            velocity = Vector3f(bodyVelocity[0], bodyVelocity[1], bodyVelocity[2]);
        }
    }
    const audiokit::Vector3 kitPosition{position.x, position.y, position.z};
    const audiokit::Vector3 kitVelocity{velocity.x, velocity.y, velocity.z};
    channel->set3DAttributes(&kitPosition, &kitVelocity);

    const float distance = GetListenerDistance();
    const float blend = Clamp(SampleAudioDistanceCurve(m_SpatialBlendCurve, distance, MaxDistance), 0.0f, 1.0f);
    const float spread = Clamp(SampleAudioDistanceCurve(m_SpreadCurve, distance, MaxDistance), 0.0f, 1.0f);
    const float pan = Clamp(Pan2D, -1.0f, 1.0f);
    // With a spatializer the plug-in does the panning, so the kit's pan level and stereo pan are
    // set to zero and the real values go to m_SpatializerData.
    if (m_SpatializerDSP != nullptr)
    {
        channel->set3DPanLevel(0.0f);
        channel->set3DSpread(180.0f);
        channel->setPan(0.0f);
    }
    else
    {
        channel->set3DPanLevel(blend);
        // The curve gives a fraction of a full circle: 0.25 becomes 90 degrees.
        channel->set3DSpread(spread * 360.0f);
        channel->setPan(pan);
    }
    if (m_SpatializerData != nullptr)
    {
        m_SpatializerData->spatialBlend = blend;
        m_SpatializerData->spread = spread;
        m_SpatializerData->stereoPan = pan;
    }
    UpdateReverbMix(*channel, distance);
    UpdateSpatializerMatrices();
    m_LastPosition = position;
    // This must follow the store to spatialBlend, which SetVolume mixes with the attenuation. It
    // also makes the volume follow the listener's distance when a plug-in is in use.
    SetVolume(m_Volume);
}

// The kit gets the mix converted to a room level, while the plug-in gets the plain mix. The
// properties are read first so that fields other than room keep their values.
void AudioSource::UpdateReverbMix(SoundChannelInstance& channel, float distance)
{
    const float mix =
        BypassReverbZones ? 0.0f : Clamp(SampleAudioDistanceCurve(m_ReverbZoneMixCurve, distance, MaxDistance), 0.0f, 1.1f);
    audiokit::ReverbChannelProperties properties;
    channel.getReverbProperties(&properties);
    properties.room = ReverbRoomLevelForMix(mix);
    channel.setReverbProperties(&properties);
    if (m_SpatializerData != nullptr)
        m_SpatializerData->reverbZoneMix = mix;
}

float AudioSource::EvaluateRolloff(float distance)
{
    AudioRolloffSettings settings;
    settings.mode = rolloffMode;
    settings.minDistance = MinDistance;
    settings.maxDistance = MaxDistance;
    // Without a manager rolloffScale keeps the default of AudioRolloffSettings.
    if (AudioManager* manager = GetAudioManagerPtr())
        settings.rolloffScale = manager->GetRolloffScale();
    return EvaluateAudioRolloff(settings, distance, m_RolloffCurve);
}

// The source's own rolloff is worked out first, and the plug-in may then replace it.
float AudioSource::GetDistanceAttenuation()
{
    const float distance = GetListenerDistance();
    return SpatializerAttenuation(distance, EvaluateRolloff(distance));
}

// Receives a bare kit channel, so the source is found through its user data: record,
// SoundChannelInstance, then m_Source. The tag is checked before owner is cast, since a void
// pointer says nothing about its type. A missing link gives 1, which means no attenuation. The
// distance argument is ignored in favour of GetListenerDistance.
float AudioSource::RolloffCallback(audiokit::Channel* kitChannel, float)
{
    void* userData = nullptr;
    kitChannel->getUserData(&userData);
    const SoundUserDataGeneric* record = static_cast<const SoundUserDataGeneric*>(userData);
    if (record == nullptr || record->tag != SoundChannelInstance::GetUserDataTag())
        return 1.0f;
    const SoundChannelInstance* instance = static_cast<const SoundChannelInstance*>(record->owner);
    AudioSource* source = instance != nullptr ? dynamic_cast<AudioSource*>(instance->m_Source) : nullptr;
    return source != nullptr ? source->GetDistanceAttenuation() : 1.0f;
}

namespace
{
// The script must be a MonoBehaviour, as the cast does not check it.
audiokit::DSP* ListenerFilterDSP(Component& script)
{
    IAudio* audio = GetIAudio();
    AudioCustomFilter* filter = static_cast<MonoBehaviour&>(script).GetAudioCustomFilter();
    return audio != nullptr && filter != nullptr ? audio->GetOrCreateFilterDSP(filter) : nullptr;
}

// A filter that already has a playing source stays with it and is refused; otherwise it is marked
// as belonging to the listener.
bool ClaimFilterForListener(audiokit::DSP& dsp, AudioListener& listener)
{
    void* userData = nullptr;
    dsp.getUserData(&userData);
    AudioCustomFilter* filter = static_cast<AudioCustomFilter*>(userData);
    if (filter == nullptr || filter->m_PlayingSource != nullptr)
        return false;
    filter->m_Listener = &listener;
    return true;
}
} // namespace

void AudioSource::InitializeClass()
{
    // A script added while the source plays gets its filter connected without another Play. Before
    // the wet group exists AttachFilters does nothing.
    RegisterMessageHandler(ClassID::AudioSource, kOnDidAddComponent,
                           &ForwardMessageWithoutData<AudioSource, &AudioSource::AttachFilters>, ClassID::Component);
    ListenerScriptFilterAccess access;
    access.getOrCreateDSP = &ListenerFilterDSP;
    access.claimForListener = &ClaimFilterForListener;
    SetListenerScriptFilterAccess(access);
    InstallAudioScriptFilterOperations();
    InstallAudioKitLifecycleHooks();
}
