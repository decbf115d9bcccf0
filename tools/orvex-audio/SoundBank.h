#pragma once

#include "platform/audiokit/AudioBankFormat.h"

#include <cstdint>
#include <string>
#include <vector>

// The bank a synthesis spec file describes, with its entries (offsets filled
// in). False with "file:line: text" when the file cannot be read or parsed.
bool BuildSoundBank(const std::string& specPath, std::vector<uint8_t>& bank, std::vector<audiokit::BankEntry>& entries,
                    std::string& error);
