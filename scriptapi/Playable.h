#pragma once

// OrvexEngine.Experimental.Director.Playable: a node of a playable graph made
// by scripts. The graph is the engine's; a derived class registers any of the
// frame hooks PrepareFrame(FrameData), ProcessFrame(FrameData, Object),
// OnSetTime(float) and OnSetPlayState(PlayState) by name in its Bind, and the
// director calls them.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/List.h"
#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine::Experimental::Director
{

enum class PlayState : int32_t
{
    Paused = 0,
    Playing = 1,
};

// The graph's clock as a hook sees it.
struct FrameData
{
    BRISOL_CLASS(FrameData, void)

public:
    int32_t m_FrameID;
    double m_Time;
    double m_LastTime;
    float m_TimeScale;
};

static_assert(sizeof(FrameData) == 32, "the director passes the frame value in this layout");

class Playable : public ScriptingHandleObject
{
    BRISOL_CLASS(Playable, brisol::Object)

public:
    void ctor();
    void Finalize();
    // Releases the engine playable; a second call does nothing.
    void Dispose();
    bool IsAlive() const { return m_NativeHandle != nullptr; }

    // Without ports: the next free ports, checked on neither side.
    static bool Connect(brisol::Ref<Playable> source, brisol::Ref<Playable> target);
    static bool Connect(brisol::Ref<Playable> source, brisol::Ref<Playable> target, int32_t sourceOutputPort,
                        int32_t targetInputPort);
    static void Disconnect(brisol::Ref<Playable> target, int32_t inputPort);
    float GetInputWeight(int32_t index);
    bool SetInputWeight(int32_t index, float weight);
    brisol::Ref<Playable> GetInput(int32_t index);
    brisol::Ref<Playable> GetOutput(int32_t index);
    // One element per slot, null for an empty one.
    brisol::Ref<brisol::Array> GetInputs();
    brisol::Ref<brisol::Array> GetOutputs();
    // The same into a caller's list, which keeps its array when it is long
    // enough.
    void GetInputs(brisol::Ref<brisol::List<brisol::Ref<Playable>>> results);
    void GetOutputs(brisol::Ref<brisol::List<brisol::Ref<Playable>>> results);
    int32_t get_inputCount();
    int32_t get_outputCount();
    double get_time();
    void set_time(double time);
    PlayState get_state();
    void set_state(PlayState state);
    void ClearInputs();
    int32_t GetUniqueIDInternal();

    // Alive playables are equal when they share an engine playable; released
    // ones equal null and each other.
    static bool ComparePlayables(brisol::Ref<Playable> a, brisol::Ref<Playable> b);
    bool Equals(brisol::Ref<brisol::Object> other);
    int32_t GetHashCode() const { return m_UniqueId; }

    static int32_t GenerateUniqueId();

    int32_t m_UniqueId = 0;

private:
    void InstantiateEnginePlayable();
    void ReleaseEnginePlayable();
    void CheckInputIndex(int32_t index, bool acceptAny);
    static void FillList(const brisol::Ref<brisol::List<brisol::Ref<Playable>>>& results,
                         const brisol::Ref<brisol::Array>& slots);
};

} // namespace OrvexEngine::Experimental::Director

BRISOL_ENUM(OrvexEngine::Experimental::Director::PlayState)
