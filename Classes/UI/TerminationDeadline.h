#pragma once
// A termination signal reaches the application through its run loop, so the
// player shuts down in order on the main thread. While the main thread is
// busy (a long scene load, a frame that never ends) the loop cannot take the
// signal up; the deadline makes sure it still ends the process.

// Wraps the SIGTERM handler in place: the signal goes on to it as before, and
// a process still alive `graceSeconds` later ends by SIGTERM's default action.
// Installed after the application's own handler; the application restores
// the handler it replaced when its run ends, which removes the wrapper too.
void ArmTerminationDeadline(unsigned graceSeconds);

// The run loop has taken the termination up and the orderly shutdown begins:
// it may take longer than the grace period and must not be cut short. A later
// SIGTERM sets a new deadline.
void DisarmTerminationDeadline();
