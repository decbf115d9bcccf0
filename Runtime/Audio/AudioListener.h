#pragma once

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/SoundList.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

struct MessageData;

namespace audiokit
{
class DSP;
}

// The ear of the scene. While enabled it is in the audio manager's listener
// list (the first one is what sources measure against), hands its position,
// velocity and orientation to the kit's listener, and routes the script
// filters of its game object into the effects group.
class AudioListener : public AudioBehaviour
{
    ORVEX_DECLARE_CLASS(AudioListener, AudioBehaviour, ClassID::AudioListener, false)
public:
    enum VelocityUpdateMode : int
    {
        kVelocityUndecided = 0,
        kVelocityFixed = 1,
        kVelocityDynamic = 2,
    };

    AudioListener(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void ApplyFilters();
    void UpdateAttributes();
    void OnDidAddComponent(MessageData&) { ApplyFilters(); }

    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    const Matrix4x4f& GetTransformMatrix() const { return m_TransformMatrix; }
    // The world position at the last attribute update.
    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    SoundListNode<AudioListener>& GetManagerNode() { return m_Node; }

private:
    void DecideVelocityUpdateMode();

    Vector3f m_LastPosition = Vector3f::zero;
    int m_VelocityUpdateMode = kVelocityUndecided;
    Matrix4x4f m_TransformMatrix;
    SoundListNode<AudioListener> m_Node;
};

// What the listener asks of the script filter layer, which installs it: the
// filter unit of a script component (made when its script reads audio and its
// object is active; null when none), and whether the listener may take it (no
// source holds it yet; taking it records the listener as its owner).
struct ListenerScriptFilterAccess
{
    audiokit::DSP* (*getOrCreateDSP)(Component& script) = nullptr;
    bool (*claimForListener)(audiokit::DSP& dsp, AudioListener& listener) = nullptr;
};
void SetListenerScriptFilterAccess(const ListenerScriptFilterAccess& access);
