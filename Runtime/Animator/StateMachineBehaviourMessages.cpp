/*
 * Delivers a message to the behaviours bound to a state or machine. The two message calls pack
 * their arguments and share one send, which finds the key's range by binary search, follows it
 * through the index array to positions among the bound behaviours, and hands each instance id to
 * the invoker. Handlers run inside that loop and may unbind the controller, so validity is tested
 * again before each step.
 */
#include "Runtime/Animator/StateMachineBehaviourMessages.h"

#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <cstdio>

using namespace halvane::animation;

namespace
{
struct MessageSlot
{
    int32_t message;
    int32_t cacheIndex;
    const char* method;
};

// The method checks register their slots through the same table, so the slot filled at start-up is
// the slot read when a message is sent. A message without a row here has neither index nor name.
constexpr MessageSlot kMessageSlots[] = {
    {kStateEnter, 21, "OnStateEnter"},
    {kStateExit, 22, "OnStateExit"},
    {kStateUpdate, 23, "OnStateUpdate"},
    {kStateMove, 24, "OnStateMove"},
    {kStateIK, 25, "OnStateIK"},
    {kStateMachineEnter, 26, "OnStateMachineEnter"},
    {kStateMachineExit, 27, "OnStateMachineExit"},
};

const MessageSlot* FindSlot(int32_t message)
{
    for (const MessageSlot& slot : kMessageSlots)
        if (slot.message == message)
            return &slot;
    return nullptr;
}

// Has to match the order in which m_Ranges is sorted, or the binary search misses keys. With
// (hash, layer) pairs, (5, 2) comes before (5, 3), and both come before (9, 0).
bool KeyLess(const BehaviourRange& range, uint32_t keyHash, int32_t keyLayer)
{
    return range.m_KeyHash != keyHash ? range.m_KeyHash < keyHash : range.m_KeyLayer < keyLayer;
}
} // namespace

const BehaviourRange* BehaviourLookup::Find(uint32_t keyHash, int32_t keyLayer) const
{
    // The 0 is a placeholder, as the comparison takes the key from its captures. The search gives
    // the first range not below the key, which may be a different key or the end, hence the
    // equality test after it.
    auto found =
        std::lower_bound(m_Ranges.begin(), m_Ranges.end(), 0,
                         [&](const BehaviourRange& range, int) { return KeyLess(range, keyHash, keyLayer); });
    if (found == m_Ranges.end() || found->m_KeyHash != keyHash || found->m_KeyLayer != keyLayer)
        return nullptr;
    return &*found;
}

int32_t BehaviourMessageCacheIndex(int32_t message)
{
    const MessageSlot* slot = FindSlot(message);
    return slot != nullptr ? slot->cacheIndex : -1;
}

const char* BehaviourMessageMethodName(int32_t message)
{
    const MessageSlot* slot = FindSlot(message);
    return slot != nullptr ? slot->method : nullptr;
}

void StateMachineBehaviourSender::SendStateMachineMessage(uint32_t fullPathID, int32_t layer, int32_t message)
{
    SendMachineMessage(fullPathID, layer, message);
}

bool StateMachineBehaviourSender::SendStateMessage(const AnimatorStateInfo& state, int32_t layer,
                                                   int32_t message)
{
    BehaviourMessageArguments arguments;
    arguments.m_Message = message;
    // This flag tells the invoker which parameter list to build; the machine hash stays 0 for a
    // state message.
    arguments.m_StateMessage = true;
    arguments.m_StateInfo = state;
    arguments.m_Layer = layer;
    return Send(state.m_FullPathHash, arguments);
}

bool StateMachineBehaviourSender::SendMachineMessage(uint32_t stateMachineHash, int32_t layer,
                                                     int32_t message)
{
    BehaviourMessageArguments arguments;
    arguments.m_Message = message;
    arguments.m_StateMachineHash = stateMachineHash;
    arguments.m_Layer = layer;
    return Send(stateMachineHash, arguments);
}

bool StateMachineBehaviourSender::Send(uint32_t keyHash, BehaviourMessageArguments& arguments)
{
    const BehaviourLookup* lookup = m_Source.GetBehaviourLookup();
    if (m_Invoker == nullptr || lookup == nullptr)
        return false;
    const BehaviourRange* range = lookup->Find(keyHash, arguments.m_Layer);
    if (range == nullptr)
        return false;
    // Worked out once, since the whole send carries one message.
    arguments.m_CacheIndex = BehaviourMessageCacheIndex(arguments.m_Message);
    bool succeeded = false;
    for (int32_t i = 0; i < range->m_Count; ++i)
    {
        // A handler may have removed the controller, and with it the table.
        if (!IsValid())
            break;
        // Widened to 64 bits so that the sum cannot overflow. A range with first 4 and count 3
        // reads entries 4, 5 and 6. A position outside the index array ends the send, while a bad
        // behaviour index below skips just that entry.
        const int64_t position = int64_t(range->m_First) + i;
        if (position < 0 || size_t(position) >= lookup->m_Indices.size())
            break;
        const int32_t behaviour = lookup->m_Indices[size_t(position)];
        const std::vector<int32_t>& behaviours = m_Source.GetBehaviours();
        if (behaviour < 0 || size_t(behaviour) >= behaviours.size())
            continue;
        if (arguments.m_CacheIndex == -1)
        {
            // The text needs at most 28 characters with its terminator: 19 of wording, 8 hex
            // digits and the null. The warning appears once per behaviour reached, so a key
            // without behaviours gives none.
            char text[64];
            std::snprintf(text, sizeof(text), "Unknow Message ID: %x", unsigned(arguments.m_Message));
            ReportLogMessage(text, 0, "", 0, kLogModeWarning, m_AnimatorInstanceID);
            continue;
        }
        // A skipped or throwing behaviour does not keep the following ones from being called.
        if (m_Invoker->Invoke(behaviours[size_t(behaviour)], arguments) ==
            StateMachineBehaviourInvoker::Outcome::Returned)
            succeeded = true;
    }
    return succeeded;
}
