/*
 * Feeds the scene's listener position, velocity and axes to the audio manager and puts the script
 * filters of the listener's object on the manager's effects group. Joining the manager links the
 * node, routes the filters and sends a first set of attributes; after that either Update or
 * FixedUpdate sends them, depending on a mode chosen once. The filter layer is reached through
 * function pointers installed from outside, and until they are set no filter is routed.
 */
#include "Runtime/Audio/AudioListener.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/SoundChannelChecks.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Transform/Transform.h"

#include "platform/audiokit/KitChannelGroup.h"
#include "platform/audiokit/KitDSP.h"

namespace
{
constexpr const char* kSourceFile = "Runtime/Audio/AudioListener";
constexpr float kShortestDirection = 1e-5f;

// A function-local static is built on first use, so the access can be installed during start-up
// whatever the order of static initialisation.
ListenerScriptFilterAccess& FilterAccess()
{
    static ListenerScriptFilterAccess access;
    return access;
}

// Directions of length 1e-5 or less become zero instead of being divided by a tiny length, as can
// happen under a transform scaled to nothing.
Vector3f UnitOrZero(const Vector3f& direction)
{
    const float length = Magnitude(direction);
    return length > kShortestDirection ? direction / length : Vector3f::zero;
}
} // namespace

void SetListenerScriptFilterAccess(const ListenerScriptFilterAccess& access)
{
    FilterAccess() = access;
}

AudioListener::AudioListener(MemLabelId label, ObjectCreationMode mode) : AudioBehaviour(label, mode), m_Node(this) {}

void AudioListener::InitializeClass()
{
    RegisterMessageHandler(ClassID::AudioListener, kOnDidAddComponent,
                           &ForwardMessage<AudioListener, &AudioListener::OnDidAddComponent>, ClassID::Component);
}

void AudioListener::AddToManager()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    // Starting from the current position makes the first velocity zero; otherwise the jump from
    // the old position would count as movement.
    m_LastPosition = GetGameObject().GetTransform().GetPosition();
    manager->AddListener(m_Node);
    ApplyFilters();
    UpdateAttributes();
}

void AudioListener::RemoveFromManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveListener(m_Node);
    else
        m_Node.Unlink();
}

// The manager's answer is never the undecided value, so the choice is made once and kept. Without
// a manager it stays open and is tried again on the next call.
void AudioListener::DecideVelocityUpdateMode()
{
    if (m_VelocityUpdateMode != kVelocityUndecided)
        return;
    if (AudioManager* manager = GetAudioManagerPtr())
        m_VelocityUpdateMode = manager->DecideVelocityUpdateMode(GetGameObject());
}

void AudioListener::Update()
{
    DecideVelocityUpdateMode();
    if (m_VelocityUpdateMode == kVelocityDynamic)
        UpdateAttributes();
}

void AudioListener::FixedUpdate()
{
    DecideVelocityUpdateMode();
    if (m_VelocityUpdateMode == kVelocityFixed)
        UpdateAttributes();
}

void AudioListener::UpdateAttributes()
{
    Transform& transform = GetGameObject().GetTransform();
    const Vector3f position = transform.GetPosition();
    transform.GetLocalToWorldMatrix(m_TransformMatrix);
    // Distance since the last update times updates per second: a move of 0.1 units with an inverse
    // delta of 50 gives 5 units per second. This needs m_LastPosition from the previous call, so
    // it is overwritten last.
    const Vector3f velocity = (position - m_LastPosition) * GetRenderingTime().invDeltaTime;
    const Vector3f up = UnitOrZero(transform.TransformDirection(Vector3f(0.0f, 1.0f, 0.0f)));
    const Vector3f forward = UnitOrZero(transform.TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)));
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetListenerAttributes(position, velocity, up, forward);
    m_LastPosition = position;
}

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManagerPtr();
    const ListenerScriptFilterAccess& access = FilterAccess();
    if (manager == nullptr || manager->GetFMODSystem() == nullptr || access.getOrCreateDSP == nullptr)
        return;
    GameObject& gameObject = GetGameObject();
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        Component& component = gameObject.GetComponentAtIndex(index);
        if (!component.IsDerivedFrom(ClassID::MonoBehaviour))
            continue;
        audiokit::DSP* dsp = access.getOrCreateDSP(component);
        if (dsp == nullptr)
            continue;
        // A filter unit has one owner at a time. A refused claim leaves the unit where it is and
        // the loop goes on to the next component.
        if (!access.claimForListener(*dsp, *this))
        {
            ReportLogMessage("GameObject has both an AudioSource and an AudioListener attached. While built-in "
                             "filters like lowpass are instantiated separately, the custom script DSP filter "
                             "components may only be used by either the AudioSource or AudioListener at a time. "
                             "In this case it was attached to the AudioListener first, so it remains connected to "
                             "this.",
                             0, "", 0, kLogModeWarning, GetInstanceID());
            continue;
        }
        // This method runs again whenever a component is added, so a unit may already be
        // connected; it is taken out before being added again.
        ORVEX_CHECK_KIT_CALL(kSourceFile, dsp->remove(), "dsp->remove()");
        ORVEX_CHECK_KIT_CALL(kSourceFile, manager->GetChannelGroup_FX_IgnoreVolume()->addDSP(dsp, nullptr),
                             "GetAudioManager().GetChannelGroup_FX_IgnoreVolume()->addDSP(dsp, 0)");
    }
}
