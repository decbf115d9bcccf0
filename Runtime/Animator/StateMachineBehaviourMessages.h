#pragma once

#include "Runtime/Animator/AnimatorStateInfo.h"
#include "Runtime/Animator/Halvane/StateMachineMessages.h"

#include <cstdint>
#include <span>
#include <vector>

// Sending the seven state machine behaviour messages: which bound behaviours
// a (state or machine hash, layer) key reaches, and the call each one gets.
// What a behaviour is and how its method runs is the script side's, reached
// through the invoker.

// One key's behaviours: entries first .. first + count - 1 of the index
// array, each a position among the bound behaviours.
struct BehaviourRange
{
    uint32_t m_KeyHash = 0;
    int32_t m_KeyLayer = 0;
    int32_t m_First = 0;
    int32_t m_Count = 0;
};

// Ranges sorted by key hash (unsigned), then layer (signed); no key twice.
struct BehaviourLookup
{
    std::vector<BehaviourRange> m_Ranges;
    std::vector<int32_t> m_Indices;

    // The range of exactly this key, or null.
    const BehaviourRange* Find(uint32_t keyHash, int32_t keyLayer) const;
};

// What the sender asks of the playable that owns the behaviours.
class StateMachineBehaviourSource
{
public:
    virtual ~StateMachineBehaviourSource() = default;
    // False once the controller was removed or replaced.
    virtual bool IsValid() const = 0;
    virtual bool HasBehaviours() const = 0;
    // Instance ids of the bound behaviours.
    virtual const std::vector<int32_t>& GetBehaviours() const = 0;
    virtual const BehaviourLookup* GetBehaviourLookup() const = 0;
};

// The arguments every behaviour of one send gets; the owning playable is
// added by the invoker for a method that takes one more parameter.
struct BehaviourMessageArguments
{
    int32_t m_Message = 0;
    int32_t m_CacheIndex = 0;    // the method's slot in the script method cache
    bool m_StateMessage = false; // else a machine entered or left
    AnimatorStateInfo m_StateInfo;
    uint32_t m_StateMachineHash = 0;
    int32_t m_Layer = 0;
};

class StateMachineBehaviourInvoker
{
public:
    enum class Outcome
    {
        Skipped, // no such object, no script, or the script lacks the method
        Returned,
        Threw, // already logged
    };
    virtual ~StateMachineBehaviourInvoker() = default;
    virtual Outcome Invoke(int32_t behaviourInstanceID, const BehaviourMessageArguments& arguments) = 0;
};

// The method cache slot of a message id, -1 for an id that names none.
int32_t BehaviourMessageCacheIndex(int32_t message);
const char* BehaviourMessageMethodName(int32_t message);

// The record a controller playable keeps to reach its behaviours. Without an
// invoker (no animator bound yet) nothing is sent.
class StateMachineBehaviourSender final : public halvane::animation::StateMachineMessages
{
public:
    explicit StateMachineBehaviourSender(const StateMachineBehaviourSource& source) : m_Source(source) {}

    // The animator's invoker and instance id, the context of warnings.
    void Bind(StateMachineBehaviourInvoker* invoker, int32_t animatorInstanceID)
    {
        m_Invoker = invoker;
        m_AnimatorInstanceID = animatorInstanceID;
    }

    // The controller lost its binding during the send or update now
    // running: what the machine holds of it is no longer to be used.
    void MarkBindingLost() { m_BindingLost = true; }
    void BeginUpdate() { m_BindingLost = false; }

    bool IsValid() const override { return !m_BindingLost && m_Source.IsValid(); }
    bool HasBehaviours() const override { return m_Source.HasBehaviours(); }
    void SendStateMachineMessage(uint32_t fullPathID, int32_t layer, int32_t message) override;

    // True when at least one behaviour method ran and returned.
    bool SendStateMessage(const AnimatorStateInfo& state, int32_t layer, int32_t message);
    bool SendMachineMessage(uint32_t stateMachineHash, int32_t layer, int32_t message);

private:
    bool Send(uint32_t keyHash, BehaviourMessageArguments& arguments);

    const StateMachineBehaviourSource& m_Source;
    StateMachineBehaviourInvoker* m_Invoker = nullptr;
    int32_t m_AnimatorInstanceID = 0;
    bool m_BindingLost = false;
};
