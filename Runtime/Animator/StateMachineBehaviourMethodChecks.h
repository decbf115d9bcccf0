#pragma once

// The seven state machine behaviour messages in the script method cache:
// each slot holds a behaviour class's method of that name when its
// parameters have one of the forms the sender can call.

// Module start-up: fills the slots.
void RegisterStateMachineBehaviourMessages();
// Module clean-up: the slots are empty again.
void UnregisterStateMachineBehaviourMessages();
