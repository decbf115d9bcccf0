#pragma once

#include <cstdint>

// How a state machine reaches the behaviours attached to its controller. The
// machine itself only marks state messages on the clips it drives; the
// messages of nested machines being entered and left are sent at once,
// while it resolves a junction, and a handler may destroy or replace the
// controller, so the machine asks after every send whether it may go on.
namespace halvane::animation
{
enum StateMessage : int32_t
{
    kStateEnter = 1,
    kStateExit = 2,
    kStateUpdate = 4,
    kStateMove = 8,
    kStateIK = 16,
    kStateMachineEnter = 32,
    kStateMachineExit = 64,
    kNoStateMessage = 128,
};

inline constexpr int32_t kEnteringMessage = kStateEnter | kStateMove | kStateIK;
inline constexpr int32_t kLeavingMessage = kStateExit | kStateMove | kStateIK;
inline constexpr int32_t kUpdatingMessage = kStateUpdate | kStateMove | kStateIK;

class StateMachineMessages
{
public:
    virtual ~StateMachineMessages() = default;
    // False once a handler destroyed or replaced the controller.
    virtual bool IsValid() const = 0;
    virtual bool HasBehaviours() const = 0;
    // A nested machine (its full path hash) of `layer` is entered or left.
    virtual void SendStateMachineMessage(uint32_t fullPathID, int32_t layer, int32_t message) = 0;
};
} // namespace halvane::animation
