#pragma once

// Key presses and releases, by the input manager's key names ("a", "left",
// "left shift", "return"), turned into the immediate-mode GUI's key records:
// a key-down (type 4) or key-up (type 5) with the key's code, the modifier
// keys held (shift 1, control 2, alt 4, command 8), the function-key bit (64)
// for arrows, editing and F keys, and on a press the character it types. The
// shell calls it for window keys and for a replay's key lines, beside the
// input manager's key state. Main thread only.
void PushKeyEvent(const char* name, bool pressed, int displayIndex = 0);

// Forgets the modifier keys held (a new run or test starts with none).
void ResetKeyEvents();
