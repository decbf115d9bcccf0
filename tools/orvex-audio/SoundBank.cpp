/*
 * Turns a synthesis spec into the bytes of a sound bank. The text is parsed into sounds, each is
 * rendered to an entry and its sample data, and the bank written from these is read back to fill
 * the caller's entries.
 */
#include "tools/orvex-audio/SoundBank.h"

#include "platform/audiokit/KitResult.h"
#include "tools/orvex-audio/Synthesis.h"

#include <fstream>
#include <iterator>

bool BuildSoundBank(const std::string& specPath, std::vector<uint8_t>& bank, std::vector<audiokit::BankEntry>& entries,
                    std::string& error)
{
    std::ifstream in(specPath, std::ios::binary);
    std::string text;
    if (in)
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad())
    {
        error = specPath + ":0: cannot read the file";
        return false;
    }
    std::vector<SynthSound> sounds;
    if (!ParseSynthSpec(specPath, text, sounds, error))
        return false;
    // Entry i and data i belong to sound i, so the bank keeps the spec's order.
    std::vector<audiokit::BankEntry> synthesised(sounds.size());
    std::vector<std::vector<uint8_t>> data(sounds.size());
    for (size_t i = 0; i < sounds.size(); ++i)
        Synthesise(sounds[i], synthesised[i], data[i]);
    bank = audiokit::WriteBank(synthesised, data);
    if (audiokit::ReadBankEntries(bank.data(), bank.size(), entries) != audiokit::kOk)
    {
        error = specPath + ":0: the synthesised bank does not read back";
        return false;
    }
    return true;
}
