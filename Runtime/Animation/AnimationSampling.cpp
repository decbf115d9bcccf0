// The per-update work of an Animation component: advancing its states,
// starting queued ones, and sampling the bound curves by weight and layer.

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBlending.h"
#include "Runtime/Animation/AnimationEventDispatch.h"
#include "Runtime/Animation/AnimationScripting.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// A weight must be strictly above this for its state to count. The many-state path of
// SampleBoundCurves also cuts blended weights at or below it to zero.
constexpr float kActiveWeight = 0.0001f;
// Just above the activity threshold: a stopped state sampled once more.
constexpr float kStoppedSampleWeight = 0.0001001f;
// Joins the channel bits passed to SendTransformChanged while m_AnimatePhysics is set.
constexpr uint32_t kAnimatePhysicsChange = 0x10;

// Decides who takes part in a sampling. A state that has lost its clip drops out here, so the
// callers need no clip check of their own.
bool IsActive(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kActiveWeight;
}

// Higher layers first; within a layer the greater name first.
bool SortsBefore(const AnimationState& a, const AnimationState& b)
{
    // Blend weights are worked out over runs of equal layers, so states of one layer must lie side
    // by side in the sorted list.
    if (a.GetLayer() != b.GetLayer())
        return a.GetLayer() > b.GetLayer();
    return a.GetName() > b.GetName();
}

// The curve record's cached hash is computed the first time it is keyed and
// reused by every later rebuild.
CurveID KeyOf(const std::string& path, int32_t classID, const char* attribute, MonoScript* script,
              uint32_t& cachedHash)
{
    CurveID key;
    // The key only borrows the path and attribute characters and must not outlive the clip's
    // strings. RebuildBindings meets this by keeping its key set local to one call.
    key.path = path.c_str();
    key.classID = classID;
    key.attribute = attribute;
    key.script = script;
    // Zero means not hashed yet. A record whose path or attribute changes needs its hash set back
    // to zero, or lookups go on using the old one.
    if (cachedHash == 0)
    {
        key.ComputeHash();
        cachedHash = key.hash;
    }
    key.hash = cachedHash;
    return key;
}

// Every curve of the clip with its key, in the binding's group order.
template <class Visit>
void ForEachClipCurve(AnimationClip& clip, Visit&& visit)
{
    // Visitors get each curve as an untyped pointer into the clip, so its real type follows from
    // the list: quaternions for rotation, vectors for Euler angles, position and scale, floats for
    // the rest. WriteCurve casts back by the same pairing.
    for (QuaternionCurve& curve : clip.m_RotationCurves)
        visit(KeyOf(curve.path, ClassID::Transform, "m_LocalRotation", nullptr, curve.hash), &curve.curve);
    for (Vector3Curve& curve : clip.m_EulerCurves)
        visit(KeyOf(curve.path, ClassID::Transform, "m_LocalEuler", nullptr, curve.hash), &curve.curve);
    for (Vector3Curve& curve : clip.m_PositionCurves)
        visit(KeyOf(curve.path, ClassID::Transform, "m_LocalPosition", nullptr, curve.hash), &curve.curve);
    for (Vector3Curve& curve : clip.m_ScaleCurves)
        visit(KeyOf(curve.path, ClassID::Transform, "m_LocalScale", nullptr, curve.hash), &curve.curve);
    for (FloatCurve& curve : clip.m_FloatCurves)
        visit(
            KeyOf(curve.path, curve.classID, curve.attribute.c_str(), curve.script.Dereference(), curve.hash),
            &curve.curve);
}
} // namespace

// Evaluates and writes the bound curves for a set of contributing states.
class AnimationSampler
{
public:
    // A contributing state: its curve per bound curve (the record's map,
    // whose storage stays put while callbacks add or sort records), its time.
    struct Contributor
    {
        AnimationState* state;
        const void* const* curves;
        float time;
    };

    // Blends one bound curve over its contributors and writes the result to the target once. The
    // weights must already be worked out for this curve, index for index with the contributors.
    // Vector and float sums are not renormalised here, so weights adding up to less than 1 pull
    // the value towards zero.
    static void WriteCurve(const LegacyBoundCurve& bound, size_t curveIndex, const Contributor* contributors,
                           const float* weights, int count)
    {
        switch (bound.Kind())
        {
        case kLegacyLocalPosition:
        case kLegacyLocalScale:
        {
            Vector3f sum(0.0f, 0.0f, 0.0f);
            // A contributor without this curve adds nothing. With x values of 4 and 8 and weights
            // of 0.25 and 0.75, the sum is 1 + 6 = 7.
            for (int index = 0; index < count; ++index)
                if (const void* curve = contributors[index].curves[curveIndex])
                    sum += const_cast<AnimationCurveVec3*>(static_cast<const AnimationCurveVec3*>(curve))
                               ->EvaluateClamp(contributors[index].time) *
                           weights[index];
            // The setters used here do not notify. SampleBoundCurves sends the change to the
            // animated roots after the last write.
            Transform& transform = *static_cast<Transform*>(bound.targetObject);
            if (bound.Kind() == kLegacyLocalPosition)
                transform.SetLocalPositionNoNotify(sum);
            else
                transform.SetLocalScaleNoNotify(sum);
            return;
        }
        case kLegacyLocalRotation:
        case kLegacyLocalEuler:
        {
            // Rotations are gathered first and blended in one go instead of being summed like
            // positions. The used count grows only for contributors that have the curve, which
            // keeps both arrays free of gaps.
            Quaternionf rotations[Animation::kMaxActiveStates * 4];
            float rotationWeights[Animation::kMaxActiveStates * 4];
            int used = 0;
            for (int index = 0; index < count && used < static_cast<int>(std::size(rotations)); ++index)
            {
                const void* curve = contributors[index].curves[curveIndex];
                if (curve == nullptr)
                    continue;
                const float time = contributors[index].time;
                // Both kinds end as quaternions and so share one blend. Euler curves hold degrees:
                // 90 times 0.017453292 is about 1.5708, a quarter turn in radians.
                rotations[used] =
                    bound.Kind() == kLegacyLocalRotation
                        ? const_cast<AnimationCurveQuat*>(static_cast<const AnimationCurveQuat*>(curve))
                              ->EvaluateClamp(time)
                        : EulerToQuaternion(
                              const_cast<AnimationCurveVec3*>(static_cast<const AnimationCurveVec3*>(curve))
                                      ->EvaluateClamp(time) *
                                  0.017453292f,
                              kOrderZXY);
                rotationWeights[used++] = weights[index];
            }
            static_cast<Transform*>(bound.targetObject)
                ->SetLocalRotationNoNotify(BlendRotations(rotations, rotationWeights, used));
            return;
        }
        // Any kind not named above is read as a float curve, so callers must filter out
        // kLegacyUnbound first.
        default:
        {
            float sum = 0.0f;
            for (int index = 0; index < count; ++index)
                if (const void* curve = contributors[index].curves[curveIndex])
                    sum += const_cast<AnimationCurve*>(static_cast<const AnimationCurve*>(curve))
                               ->EvaluateClamp(contributors[index].time) *
                           weights[index];
            SetBoundCurveFloatValue(bound, sum);
            return;
        }
        }
    }
};

// Makes two passes over the clips. The first gathers the curve keys of all states, which are then
// bound to targets under the root; the second gives each state a map from bound-curve index to its
// own curve. States that drive the same property thus meet in one slot.
void Animation::RebuildBindings()
{
    CurveIDSet keys;
    keys.Init();
    Transform* root = GetGameObjectPtr() != nullptr ? GetGameObject().QueryTransform() : nullptr;
    if (root != nullptr)
    {
        for (StateRecord& record : m_States)
            if (AnimationClip* clip = record.state->GetClip())
                ForEachClipCurve(*clip, [&](const CurveID& key, const void*) { keys.Insert(key); });
        BindLegacyCurves(GetTypeTreeCache(), keys, *root, m_BoundCurves, m_AnimatedRoots, m_ChannelMask);
    }
    else
    {
        // Without a game object or a Transform there is nothing to bind to. The maps below become
        // empty and SampleBoundCurves returns early.
        m_BoundCurves.clear();
        m_AnimatedRoots.clear();
        m_ChannelMask = 0;
    }
    m_AnimatedRootIDs.clear();
    // These IDs run parallel to m_AnimatedRoots, so a root destroyed later can be recognised
    // without touching its pointer.
    for (Transform* animatedRoot : m_AnimatedRoots)
        m_AnimatedRootIDs.push_back(animatedRoot->GetInstanceID());
    for (StateRecord& record : m_States)
    {
        // Filled for states without a clip too, so any bound-curve index stays in range. A null
        // entry means the state does not drive that curve.
        record.curveMap.assign(m_BoundCurves.size(), nullptr);
        if (AnimationClip* clip = record.state->GetClip())
            ForEachClipCurve(*clip,
                             [&](const CurveID& key, const void* curve)
                             {
                                 // The set's index doubles as the index into m_BoundCurves, so
                                 // both must keep the same order. If one clip holds two curves
                                 // with the same key, the one visited later wins.
                                 const int32_t index = keys.Find(key);
                                 if (index >= 0)
                                     record.curveMap[static_cast<size_t>(index)] = curve;
                             });
    }
    // Makes the next sampling with active states recompute the masks in samplerWord, as those of
    // the old bindings do not fit the new list.
    m_ActiveCount = 0;
    m_BindingsDirty = false;
}

void Animation::SortStates()
{
    // Being stable, the sort keeps the order of states with equal layer and name. Each record
    // carries its curve map along, so sorting needs no rebind.
    std::stable_sort(m_States.begin(), m_States.end(),
                     [](const StateRecord& a, const StateRecord& b)
                     { return SortsBefore(*a.state, *b.state); });
    // Mask bits stand for positions among the active states, which the sort may have changed.
    m_ActiveCount = 0;
    m_StatesChanged = false;
}

void Animation::SampleInternal()
{
    // A write's callbacks may ask for a sampling again (a script's Sample):
    // the sampling under way finishes alone.
    if (m_Sampling)
        return;
    m_Sampling = true;
    SampleBoundCurves();
    m_Sampling = false;
}

// The order of steps is fixed: drop stale bindings, rebuild, sort, collect the active states,
// write the curves, notify. Rebuilding and sorting must come before collecting, because
// contributors hold raw pointers into the records' curve maps.
void Animation::SampleBoundCurves()
{
    // A target destroyed since the bind (a script, an active-state write)
    // must not be written: rebind instead. While no object has left the
    // live table since the last check, every target is still there.
    if (GetLiveObjectTableStamp() != m_CheckedLiveStamp)
    {
        for (const LegacyBoundCurve& bound : m_BoundCurves)
        {
            // The object found under the ID must also be the one that was bound; an ID that now
            // leads elsewhere counts as lost.
            if (bound.Kind() != kLegacyUnbound &&
                FindLiveObject(bound.targetInstanceID) != bound.targetObject)
            {
                FreeBoundCurves();
                break;
            }
        }
    }
    if (m_BindingsDirty)
        RebuildBindings();
    if (m_StatesChanged)
        SortStates();
    if (m_BoundCurves.empty())
        return;

    using Contributor = AnimationSampler::Contributor;
    Contributor active[kMaxActiveStates];
    BlendInput inputs[kMaxActiveStates];
    int count = 0;
    bool general = false;
    for (size_t index = 0; index < m_States.size(); ++index)
    {
        AnimationState& state = *m_States[index].state;
        if (!IsActive(state))
            continue;
        // Exactly kMaxActiveStates still fit the fixed arrays. One more switches to the path with
        // vectors, which starts over from m_States and ignores the partial list.
        if (count == kMaxActiveStates)
        {
            general = true;
            break;
        }
        // Stop has already rewound a state that just ended, so its wrapped time no longer tells
        // the pose it ended in. The time saved before the rewind is used instead.
        const bool atStop = std::find(m_SampleAtStopTime.begin(), m_SampleAtStopTime.end(), &state) !=
                            m_SampleAtStopTime.end();
        active[count] = {&state, m_States[index].curveMap.data(),
                         atStop ? state.GetStopTimeWrappedTime() : state.GetWrappedTime()};
        inputs[count] = {state.GetWeight(), state.GetLayer()};
        ++count;
    }

    // Writes run callbacks (an active-state write runs OnDisable and the
    // like) that may destroy targets further down the list: once any object
    // has gone, each target is looked up again before it is written.
    const uint64_t validatedStamp = GetLiveObjectTableStamp();
    bool lostTarget = false;
    auto stillBound = [&](int32_t instanceID, const Object* object)
    { return GetLiveObjectTableStamp() == validatedStamp || FindLiveObject(instanceID) == object; };
    auto writable = [&](const LegacyBoundCurve& bound)
    {
        if (stillBound(bound.targetInstanceID, bound.targetObject))
            return true;
        // Only a flag is set here: freeing the bound curves now would pull the list from under the
        // loops that walk it, so that waits until the end.
        lostTarget = true;
        return false;
    };

    Object* lastNotified = nullptr;
    int32_t lastNotifiedID = 0;
    auto notifyLast = [&]
    {
        if (lastNotified != nullptr && stillBound(lastNotifiedID, lastNotified))
            lastNotified->AwakeFromLoad(kAwakeFromLoadInactive);
    };
    // Called before each write, so that an object is notified once per run of neighbouring curves.
    // For targets A, A, B, A is told when B comes up and B after the loop. Transform kinds return
    // early, as their changes go out through the animated roots.
    auto noteTarget = [&](const LegacyBoundCurve& bound)
    {
        const uint32_t kind = bound.Kind();
        if (kind != kLegacyFloat && kind != kLegacyBool && kind != kLegacyCustom)
            return;
        if (lastNotified != bound.targetObject)
            notifyLast();
        lastNotified = bound.targetObject;
        lastNotifiedID = bound.targetInstanceID;
    };

    if (!general)
    {
        // The masks depend only on which states are active and in what order, so they are reused
        // while that list stays the same, even if weights and times move. With no active state
        // they may be out of date, but the write loop then does nothing.
        bool changed = count != m_ActiveCount;
        for (int index = 0; index < count && !changed; ++index)
            changed = m_ActiveStates[index] != active[index].state;
        if (changed)
        {
            m_ActiveCount = count;
            for (int index = 0; index < count; ++index)
                m_ActiveStates[index] = active[index].state;
            for (size_t curve = 0; curve < m_BoundCurves.size(); ++curve)
            {
                // One bit per active state that drives the curve: if the first and third of three
                // do, the mask is 1 | 4 = 5. The 32-bit word limits kMaxActiveStates to 32.
                uint32_t mask = 0;
                for (int index = 0; index < count; ++index)
                    if (active[index].curves[curve] != nullptr)
                        mask |= 1u << index;
                m_BoundCurves[curve].samplerWord = mask;
            }
        }
        float weights[kMaxActiveStates];
        uint32_t weightsMask = 0;
        bool haveWeights = false;
        for (size_t curve = 0; curve < m_BoundCurves.size() && count != 0; ++curve)
        {
            const LegacyBoundCurve& bound = m_BoundCurves[curve];
            const uint32_t mask = bound.samplerWord;
            // A zero mask means no active state drives the curve, so its target keeps the value it
            // has.
            if (mask == 0 || bound.Kind() == kLegacyUnbound)
                continue;
            // Within one call the weights depend on the mask alone, so neighbouring curves with
            // equal masks share them: masks 3, 3, 1 take two computations.
            if (!haveWeights || mask != weightsMask)
            {
                ComputeBlendWeights(inputs, count, mask, weights);
                weightsMask = mask;
                haveWeights = true;
            }
            if (!writable(bound))
                continue;
            noteTarget(bound);
            AnimationSampler::WriteCurve(bound, curve, active, weights, count);
        }
    }
    else
    {
        // This path lists the contributors afresh for each curve and leaves m_ActiveStates and the
        // masks alone, so those go on describing the last sampling that used them. The vectors
        // live outside the loop to reuse their storage.
        std::vector<Contributor> contributors;
        std::vector<BlendInput> contributorInputs;
        std::vector<float> weights;
        for (size_t curve = 0; curve < m_BoundCurves.size(); ++curve)
        {
            const LegacyBoundCurve& bound = m_BoundCurves[curve];
            if (bound.Kind() == kLegacyUnbound)
                continue;
            contributors.clear();
            contributorInputs.clear();
            for (StateRecord& record : m_States)
            {
                if (IsActive(*record.state) && record.curveMap[curve] != nullptr)
                {
                    contributors.push_back(
                        {record.state.get(), record.curveMap.data(), record.state->GetWrappedTime()});
                    contributorInputs.push_back({record.state->GetWeight(), record.state->GetLayer()});
                }
            }
            if (contributors.empty())
                continue;
            // A sorted subset keeps its layer runs, so grouping the
            // contributors alone groups them as the whole list would.
            const int n = static_cast<int>(contributors.size());
            weights.assign(contributors.size(), 0.0f);
            ComputeBlendWeightsOfAll(contributorInputs.data(), n, weights.data());
            // Shares too small to count become zero, but their contributors stay listed so that
            // both arrays keep matching indices.
            for (float& weight : weights)
                if (weight <= kActiveWeight)
                    weight = 0.0f;
            if (!writable(bound))
                continue;
            noteTarget(bound);
            AnimationSampler::WriteCurve(bound, curve, contributors.data(), weights.data(), n);
        }
    }
    // The last run has no following curve to trigger its notification.
    notifyLast();

    // Sent after all curves are written, so whoever reacts to the transform change finds the
    // finished pose.
    const uint32_t changes = m_ChannelMask | (m_AnimatePhysics ? kAnimatePhysicsChange : 0u);
    for (size_t index = 0; index < m_AnimatedRoots.size(); ++index)
        if (stillBound(m_AnimatedRootIDs[index], m_AnimatedRoots[index]))
            m_AnimatedRoots[index]->SendTransformChanged(changes);
    if (lostTarget)
        FreeBoundCurves();
    // Objects that left while sampling are checked for next time.
    m_CheckedLiveStamp = validatedStamp;
}

// Samples the states at their present times without advancing them.
void Animation::Sample()
{
    bool active = false;
    for (StateRecord& record : m_States)
    {
        // The |= form evaluates its right side every time, so each state's request is taken even
        // when the flag is already set.
        m_BindingsDirty |= record.state->TakeBindingsRequest();
        m_StatesChanged |= record.state->TakeLayerRequest();
        active |= IsActive(*record.state);
    }
    if (active)
        SampleInternal();
}

// The inner block restores the updating flag before ReleaseStoppedStates runs, so the release sees
// the value from before this update.
void Animation::UpdateAnimation(double now)
{
    {
        // Set for the update's length, and cleared however it ends.
        struct UpdatingScope
        {
            bool& updating;
            // Members initialise in declaration order, so this must follow the reference it reads.
            // It keeps the earlier value before the constructor body sets the flag, which lets a
            // nested update leave the outer one's flag set.
            const bool outer = updating;
            explicit UpdatingScope(bool& flag) : updating(flag) { updating = true; }
            ~UpdatingScope() { updating = outer; }
        } scope(m_Updating);
        AdvanceAndSample(now);
    }
    // A handler may have taken the animation off the manager's lists.
    ReleaseStoppedStates();
}

// Advances the states first, then starts queued ones, then samples, so a state started in this
// update already shows in its pose.
void Animation::AdvanceAndSample(double now)
{
    bool active = false;
    std::vector<AnimationState*> ended;
    // Event handlers may queue states (growing the list) or sample (sorting
    // it again): the walk goes over the states as they stood before it, and
    // the ones stopped for good are destroyed once it is over.
    std::vector<AnimationState*> walked;
    walked.reserve(m_States.size());
    for (StateRecord& record : m_States)
        walked.push_back(record.state.get());
    for (AnimationState* state : walked)
    {
        // True means the state stopped in this step. One that is pending deletion stays out of the
        // ended list, because it is about to be destroyed and must not be sampled below.
        if (state->IsEnabled() && state->UpdateAnimation(now, this) && !state->IsDeletePending())
            ended.push_back(state);
        active |= IsActive(*state);
        m_BindingsDirty |= state->TakeBindingsRequest();
        m_StatesChanged |= state->TakeLayerRequest();
    }
    DestroyStoppedStates(&ended);
    const size_t queued = m_Queue.size();
    ProcessQueue();
    // A changed queue size tells that a queued state was started, which the walk above could not
    // yet see as active.
    active |= m_Queue.size() != queued;

    if (!ended.empty())
    {
        // Curves no other state drives keep the pose of the moment the
        // states stopped.
        m_SampleAtStopTime = ended;
        // Stopping disabled these states, and a fade to zero also left them without weight, so
        // IsActive would skip them. For one sampling they are enabled with a weight just large
        // enough to pass.
        for (AnimationState* state : ended)
        {
            state->SetSavedWeight(state->GetWeight());
            state->SetWeight(kStoppedSampleWeight);
            state->SetEnabled(true);
        }
        SampleInternal();
        for (AnimationState* state : ended)
        {
            // Undone right after the sampling, so that the next update does not advance a state
            // that has ended.
            state->SetWeight(state->GetSavedWeight());
            state->SetEnabled(false);
        }
        m_SampleAtStopTime.clear();
    }
    else if (active)
    {
        // The branch above samples the other active states along with the ended ones, so one call
        // here is enough in either case.
        SampleInternal();
    }
}

void Animation::ProcessQueue()
{
    // Negative stands for not computed. Real results are raised from 0 and can't fall below it.
    float remainingAll = -1.0f;
    float remainingLayer = -1.0f;
    int32_t cachedLayer = -1;
    auto computeRemaining = [&](int32_t layer)
    {
        remainingAll = 0.0f;
        remainingLayer = 0.0f;
        for (const StateRecord& record : m_States)
        {
            const AnimationState& state = *record.state;
            if (!state.IsEnabled())
                continue;
            // Modes ordered before Repeat run out at the clip's length. The others never do, and
            // their infinity holds entries back for as long as such a state is enabled.
            const float remaining = state.GetWrapMode() < WrapMode::Repeat
                                        ? state.GetLength() - static_cast<float>(state.GetTime())
                                        : std::numeric_limits<float>::infinity();
            remainingAll = std::max(remainingAll, remaining);
            if (state.GetLayer() == layer)
                remainingLayer = std::max(remainingLayer, remaining);
        }
    };
    for (size_t index = 0; index < m_Queue.size();)
    {
        // Copied, because the entry is erased from the queue before the cross-fade reads it.
        const QueuedPlay entry = m_Queue[index];
        const int32_t layer = entry.state->GetLayer();
        float relevant;
        if (entry.playMode == kPlayAllLayers)
        {
            if (remainingAll < 0.0f)
                computeRemaining(layer);
            relevant = remainingAll;
        }
        else
        {
            if (cachedLayer != layer || remainingLayer < 0.0f)
            {
                computeRemaining(layer);
                cachedLayer = layer;
            }
            relevant = remainingLayer;
        }
        if (entry.fadeLength < relevant)
        {
            ++index;
            continue;
        }
        // Erasing moves the next entry to this index, so the index is not advanced.
        m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(index));
        CrossFadeState(*entry.state, entry.fadeLength, entry.playMode, false);
        // The cross-fade may have changed what is playing, so the next entry must measure the
        // remaining time again.
        remainingAll = -1.0f;
        remainingLayer = -1.0f;
    }
}

// The script object is created on first request and kept in the record, so later calls return the
// same one. The result is null for a state this component does not hold, or while the script class
// is missing; in the latter case the next call tries again.
brisol::Object* Animation::GetStateScriptObject(AnimationState& state)
{
    StateRecord* record = FindRecord(state);
    if (record == nullptr)
        return nullptr;
    if (record->scriptObject.IsNull())
        record->scriptObject = NewAnimationStateScriptObject(state);
    return record->scriptObject.Get();
}

void Animation::FireAnimationEvent(AnimationEvent& event, AnimationState& state)
{
    DispatchAnimationEvent(event, *this, &state, nullptr, nullptr);
}
