#pragma once

// The kit's reverb: a send unit named "SFX Reverb". Each channel sends its
// dry signal times its reverb room level (millibels, -10000 and below is
// silent) to it; its output joins the master mix.

#include "platform/audiokit/KitDSP.h"

namespace audiokit
{
constexpr const char* kReverbName = "SFX Reverb";
constexpr int kReverbRoomSilent = -10000;

DSPDescription ReverbDescription();
// The send gain of a room level in millibels.
float ReverbSendGain(int roomLevel);
} // namespace audiokit
