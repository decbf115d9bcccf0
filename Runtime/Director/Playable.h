#pragma once

#include "Runtime/Director/PlayableNodePool.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

struct FrameData;
struct ScriptPlayableMethods;
class DirectorPlayer;

enum class PlayState : int32_t
{
    Paused = 0,
    Playing = 1,
};

// One node of a tree of playables: numbered weighted inputs, each fed by a
// source playable, and numbered outputs naming the playables it feeds. Links
// are kept symmetric: a source's output names its target exactly while the
// target's input names the source, so a playable that goes away can be cut
// out of every tree it was in.
class Playable
{
public:
    Playable();
    // A playable made for a script object: the director owns it, and the
    // hooks the object's class defines are called from the matching
    // operations.
    explicit Playable(brisol::Object* wrapper);
    virtual ~Playable();
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    // Script hooks must run on the main thread.
    virtual bool IsJobSafe() const { return m_ScriptMethodIndex == -1; }
    virtual void PrepareFrame(const FrameData& frameData);
    virtual void ProcessFrame(int32_t port, const FrameData& frameData, DirectorPlayer* player, void* extra);
    // Both reach the whole subtree, walked without recursion so that no
    // depth of tree can exhaust the stack.
    void SetTime(double time);
    virtual double GetTime() const { return 0.0; }
    void SetPlayState(PlayState state);
    PlayState GetPlayState() const { return m_PlayState; }
    // Run before destruction by the director: lets go of the script object.
    virtual void ReleaseResources();

    // Counted at construction from 1; the structural hash is built from it,
    // so a tree's hash does not depend on where its nodes live.
    uint32_t GetUniqueIDInternal() const { return m_UniqueID; }

    int32_t GetInputCount() const { return int32_t(m_Node->inputs.size()); }
    int32_t GetOutputCount() const { return int32_t(m_Node->outputs.size()); }
    Playable* GetInput(int32_t index) const;
    Playable* GetOutput(int32_t index) const;
    const PlayableNode& GetNode() const { return *m_Node; }

    static bool Connect(Playable* source, Playable* target, int32_t sourceOutputIndex,
                        int32_t targetInputIndex);
    static void Disconnect(Playable* playable, int32_t inputIndex);
    static void ClearInputs(Playable* playable);
    static void SetInputWeight(Playable* playable, int32_t inputIndex, float weight);
    static float GetInputWeight(const Playable* playable, int32_t inputIndex);

    // Takes the root's output 0 for a player, when it is free.
    void MarkPlayerBound();

    brisol::Object* GetScriptingObject() const { return m_Wrapper; }
    // The script object no longer reaches this playable, which the director
    // destroys at the start of its next stage run.
    static void Release(Playable* playable);

protected:
    // This playable's own share of SetTime and SetPlayState; false keeps the
    // change from its inputs.
    virtual bool ApplyTime(double time);
    virtual bool ApplyPlayState(PlayState state);
    // Told each time Connect has stored a source in one of this playable's
    // inputs, appended or replaced.
    virtual void OnInputConnected() {}

private:
    template <class Apply>
    void ApplyToSubtree(Apply apply);
    // True when target already feeds source, however far down.
    static bool Feeds(const Playable* target, const Playable* source);
    bool CanTakeInput(int32_t index) const;
    bool CanTakeOutput(int32_t index, bool report) const;
    void StoreInput(Playable* source, int32_t index);
    // Removes every link naming this playable from its sources and targets.
    void CutLinks();
    void ForgetOutputTo(const Playable* target);
    void ForgetInputFrom(const Playable* source);

    const ScriptPlayableMethods* FindScriptMethods() const;

    PlayableNode* m_Node;
    brisol::Object* m_Wrapper = nullptr;
    ScriptingGCHandle m_WrapperHandle = 0;
    int16_t m_ScriptMethodIndex = -1;
    PlayState m_PlayState = PlayState::Playing;
    uint32_t m_UniqueID;
};
