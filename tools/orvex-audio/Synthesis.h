#pragma once

#include "platform/audiokit/AudioBankFormat.h"
#include "tools/orvex-audio/SynthSpec.h"

#include <cstdint>
#include <vector>

// Renders one sound into the bank entry's sample bytes.
void Synthesise(const SynthSound& sound, audiokit::BankEntry& entry, std::vector<uint8_t>& data);
