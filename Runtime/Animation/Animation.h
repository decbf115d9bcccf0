#pragma once

#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Binding/LegacyCurveBinding.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AnimationClip;
class AnimationManager;
class Renderer;

// The play mode values scripts pass.
enum AnimationPlayMode : int32_t
{
    kPlaySameLayerOnly = 0,
    kPlayQueued = 1, // given to Play: queue the state instead
    kPlayAllLayers = 4,
};

enum AnimationQueueMode : int32_t
{
    kQueueWaitInQueue = 0,
    // Any other value starts the queued clone at once.
};

// Plays legacy clips on its game object and the transforms below it: one
// state per clip, plus queued clones; cross-fades, queues and samples them
// each frame (or fixed step) through the animation manager.
class Animation : public Behaviour, public AnimationEventReceiver
{
    ORVEX_DECLARE_CLASS(Animation, Behaviour, ClassID::Animation, false)
    ORVEX_DECLARE_SERIALIZE(Animation)
public:
    Animation(MemLabelId label, ObjectCreationMode mode);
    ~Animation() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void Cleanup() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The states, made from the clip list on first need.
    void BuildAnimationStates();
    int32_t GetStateCount();
    AnimationState* GetStateAtIndex(int32_t index);
    AnimationState* FindState(const std::string& name);
    AnimationState* FindStateByClip(const AnimationClip* clip);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name);

    void PlayState(AnimationState& state, int32_t playMode);
    void CrossFadeState(AnimationState& target, float fadeLength, int32_t playMode, bool stopQueued);
    // Logs and does nothing for a name no state has.
    void CrossFadeByName(const std::string& name, float fadeLength, int32_t playMode, bool stopQueued);
    AnimationState* QueueByName(const std::string& name, float fadeLength, int32_t queueMode,
                                int32_t playMode);
    AnimationState* QueueState(AnimationState& state, float fadeLength, int32_t queueMode, int32_t playMode);
    bool PlayDefault(int32_t playMode);
    void StopAll();
    void RewindAll();
    // Samples the states where they are, without advancing them.
    void Sample();

    // The manager's per-update work.
    void UpdateAnimation(double now);

    // Scripts' view of a state: made on demand, kept while the state lives.
    brisol::Object* GetStateScriptObject(AnimationState& state);

    void FireAnimationEvent(AnimationEvent& event, AnimationState& state) override;

    int32_t GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int32_t mode) { m_WrapMode = mode; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animatePhysics);
    int32_t GetCullingType() const { return m_CullingType; }
    void SetCullingType(int32_t type) { m_CullingType = type; }
    PPtr<AnimationClip> GetClip() const { return m_Animation; }
    void SetClip(PPtr<AnimationClip> clip) { m_Animation = clip; }
    const std::vector<PPtr<AnimationClip>>& GetClips() const { return m_Animations; }
    void SetClips(const std::vector<PPtr<AnimationClip>>& clips);
    int32_t GetClipCount() const { return static_cast<int32_t>(m_Animations.size()); }

    // Membership in one of the manager's two lists.
    struct ManagerLink
    {
        ManagerLink* previous = nullptr;
        ManagerLink* next = nullptr;
        Animation* owner = nullptr;
        bool IsLinked() const { return next != nullptr; }
        void Unlink();
    };
    ManagerLink& GetManagerLink() { return m_ManagerLink; }

private:
    friend class AnimationSampler;

public:
    static constexpr int kMaxActiveStates = 32;

private:
    // What a state drives, per bound curve: the clip curve, or null.
    struct StateRecord
    {
        std::unique_ptr<AnimationState> state;
        std::vector<const void*> curveMap;
        // The scripts' handle; cleared when the state goes.
        ScriptingObjectRef scriptObject;
    };

    StateRecord* FindRecord(const AnimationState& state);
    bool InScope(const AnimationState& target, const AnimationState& state, int32_t playMode) const;
    // A clone dropped from the queue before it started goes with the next
    // update, or at once when no update will come (ReleaseStoppedStates).
    void DiscardQueuedClone(AnimationState& queued);
    // Destroys the states stopped for good, forgetting them in `ended` too.
    void DestroyStoppedStates(std::vector<AnimationState*>* ended);
    // While the manager does not update the animation (its object inactive,
    // itself disabled or culled), nothing else would destroy its stopped
    // states: they go at once, unless an update under way will see to them.
    void ReleaseStoppedStates();
    void AdvanceAndSample(double now);
    void DestroyStateAt(size_t index);
    void DestroyAllStates();
    void ProcessQueue();
    void SampleInternal();
    void SampleBoundCurves();
    void RebuildBindings();
    void SortStates();
    void FreeBoundCurves();
    // Visibility culling (culling type 1) over the hierarchy's renderers.
    void CollectRenderers();
    void ReleaseRenderers();
    void RecomputeVisibility();
    void SetVisible(bool visible);
    static void OnRendererEvent(void* userData, Object* sender, int32_t eventID);

    int32_t m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    bool m_Visible = false;
    int32_t m_CullingType = 0;
    std::vector<Renderer*> m_Renderers;
    dynamic_array<Transform*> m_AnimatedRoots{kMemAnimation};
    dynamic_array<int32_t> m_AnimatedRootIDs{kMemAnimation};
    uint32_t m_ChannelMask = 0;
    dynamic_array<LegacyBoundCurve> m_BoundCurves{kMemAnimation};
    std::vector<StateRecord> m_States;
    AnimationState* m_ActiveStates[kMaxActiveStates] = {};
    int m_ActiveCount = 0;
    bool m_BindingsDirty = false;
    // The live-object stamp when the bound targets were last known alive.
    uint64_t m_CheckedLiveStamp = 0;
    bool m_StatesChanged = false;
    bool m_Sampling = false;
    // An update is walking the states: none may be destroyed under it.
    bool m_Updating = false;
    ManagerLink m_ManagerLink;
    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;

    struct QueuedPlay
    {
        int32_t playMode;
        float fadeLength;
        AnimationState* state;
    };
    std::vector<QueuedPlay> m_Queue;
    // States sampled at the moment a fade stopped them, during one sampling.
    std::vector<AnimationState*> m_SampleAtStopTime;
};
