#pragma once

#include "Runtime/Animation/Clips/ClipStateList.h"

#include <cstdint>
#include <string>

class AnimationClip;
struct AnimationEvent;
class AnimationState;

// How a state's time maps into its clip's range; shared by states and clips.
namespace WrapMode
{
enum Mode : int32_t
{
    NoWrap = 0,
    ClampOnce = 1,
    Repeat = 2,
    BackAndForth = 4,
    HoldLast = 8,
};
} // namespace WrapMode

// Where a state's events go: the owner of the state calls the scripts. A
// receiver may change the firing state (its time, speed, enabling) from
// inside the call.
class AnimationEventReceiver
{
public:
    virtual void FireAnimationEvent(AnimationEvent& event, AnimationState& state) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

// Wraps `time` into [start, stop] by a wrap mode, in single precision. A
// range of length 0 wraps every time to its start.
float WrapTime(float time, float start, float stop, int32_t wrapMode);

// The playback record of one clip in one animation component: time, wrapped
// time, weight, speed, layer, wrap mode, fade and enabling, and the cursor
// over the clip's events. The state time is double precision and the wrapped
// time single precision: a cycle end then falls in exactly one advance.
class AnimationState
{
public:
    enum class EventSeek : uint8_t
    {
        None,         // the next event index is valid
        Pending,      // find it again from the wrapped time
        FoundNothing, // the last search found no event
        StoppedAtEvent,
    };

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const std::string& name, AnimationClip* clip, double time, int32_t wrapMode, bool isClone);

    void SetTime(double seconds);
    void SetWrapMode(int32_t mode);
    // Enabling measures the next advance from the current game time.
    void SetEnabled(bool enabled);
    void SetSpeed(float speed);
    void SetLayer(int32_t layer);
    // Directly; a running fade continues from the new weight.
    void SetWeight(float weight) { m_Weight = weight; }
    void SetWeightImmediate(float weight);
    void SetAutoCleanup(bool autoCleanup) { m_AutoCleanup = autoCleanup; }
    void SetFadeOutLength(float length) { m_FadeOutLength = length; }
    void SetParentName(const std::string& name) { m_ParentName = name; }

    void Stop();
    // Starts a fade towards `targetWeight` over `fadeLength` seconds.
    void Blend(float targetWeight, float fadeLength, bool stopWhenFaded);
    // One fade step; true when it ended the fade and stopped the state.
    bool UpdateFading(float deltaTime, bool force);
    // The advance of an enabled state to `now`; true when a fade stopped it.
    // Events go to `receiver` (none fire without one).
    bool UpdateAnimation(double now, AnimationEventReceiver* receiver);

    // One pass over the clip's events towards `target`; false when a
    // handler interrupted it. An event's state time is base + (event time -
    // offset), the difference negated with `negate`.
    bool FireEvents(float target, bool forward, AnimationEventReceiver& receiver, float offset, double base,
                    bool negate);

    // The clip's users list tells its states of a reload (a clip) or of its
    // destruction (null). Installed as the clips' change callback.
    static void OnClipChanged(AnimationClip* clip, ClipStateList& states);

    // The bindings-rebuild and layer-changed requests, taken by the owner.
    bool TakeBindingsRequest() { return Take(m_NeedsBindings); }
    bool TakeLayerRequest() { return Take(m_LayerChanged); }

    const std::string& GetName() const { return m_Name; }
    const std::string& GetParentName() const { return m_ParentName; }
    AnimationClip* GetClip() const { return m_Clip; }
    double GetTime() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    float GetWeight() const { return m_Weight; }
    float GetSpeed() const { return m_Speed; }
    int32_t GetLayer() const { return m_Layer; }
    int32_t GetWrapMode() const { return m_WrapMode; }
    float GetStopTime() const { return m_StopTime; }
    // The clip range stop: what scripts and the queue see as the length.
    float GetLength() const { return m_RangeStop; }
    float GetRangeStart() const { return m_RangeStart; }
    float GetFadeOutLength() const { return m_FadeOutLength; }
    float GetFadeTarget() const { return m_FadeTarget; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    float GetStopTimeWrappedTime() const { return m_StopTimeWrappedTime; }
    float GetSavedWeight() const { return m_SavedWeight; }
    void SetSavedWeight(float weight) { m_SavedWeight = weight; }
    double GetLastUpdateTime() const { return m_LastUpdateTime; }
    int32_t GetNextEventIndex() const { return m_NextEventIndex; }
    EventSeek GetEventSeek() const { return m_EventSeek; }
    bool IsEnabled() const { return m_Enabled; }
    bool IsFading() const { return m_Fading; }
    bool IsClone() const { return m_IsClone; }
    bool IsDeletePending() const { return m_DeletePending; }
    bool HasClipEvents() const { return m_ClipHasEvents; }
    bool IsAutoFadeOutStarted() const { return m_AutoFadeOutStarted; }

private:
    static bool Take(bool& request)
    {
        const bool taken = request;
        request = false;
        return taken;
    }
    float RangeLength() const { return m_RangeStop - m_RangeStart; }
    void ReadClip();
    void UpdateStopTime();
    void SweepEvents(double previousTime, double newTime, float wrapped, bool wrappedPast, bool wrappedBelow,
                     AnimationEventReceiver& receiver);

    std::string m_Name;
    std::string m_ParentName;
    AnimationClip* m_Clip = nullptr;
    ClipStateLink m_ClipLink{this};

    float m_Weight = 0.0f;
    float m_WrappedTime = 0.0f;
    // Counts the moves of the time from outside an advance (set, stop, a
    // handler's turn), so an advance keeps a time its handlers placed.
    uint32_t m_TimeMoves = 0;
    double m_Time = 0.0;
    double m_LastUpdateTime = 0.0;
    int32_t m_Layer = 0;
    float m_Speed = 1.0f;
    float m_StopTime = 0.0f;
    float m_FadeOutLength = 0.0f;
    float m_FadeTarget = 0.0f;
    float m_FadeSpeed = 0.0f;
    float m_StopTimeWrappedTime = 0.0f;
    float m_SavedWeight = 0.0f;
    float m_RangeStart = 0.0f;
    float m_RangeStop = 0.0f;
    int32_t m_WrapMode = WrapMode::NoWrap;
    int32_t m_NextEventIndex = -1;
    EventSeek m_EventSeek = EventSeek::Pending;

    bool m_Fading = false;
    bool m_Enabled = false;
    bool m_StopWhenFaded = false;
    bool m_AutoCleanup = false;
    bool m_AutoFadeOutStarted = false;
    bool m_DeletePending = false;
    bool m_ClipHasEvents = false;
    bool m_IsClone = false;
    bool m_NeedsBindings = true;
    bool m_LayerChanged = true;
};
