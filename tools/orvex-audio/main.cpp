// orvex-audio: sound banks for the audio kit.
//   orvex-audio synth SPEC -o OUT.bank   synthesise the spec's sounds into a bank
//   orvex-audio info BANK                list the bank's sub-sounds
// Errors are "file:line: text" (line 0 for the file as a whole); exit status 1.

#include "platform/audiokit/AudioBankFormat.h"
#include "platform/audiokit/KitResult.h"
#include "tools/orvex-audio/SoundBank.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace
{
// Returns the exit status, so a caller can report and leave in one statement.
int Fail(const std::string& message)
{
    std::cerr << message << "\n";
    return 1;
}

// Opened as binary so that no line-end translation alters the bank's bytes.
bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Gives the same words that a spec's format field accepts; whatever is neither pcm8 nor pcm16 is
// shown as float.
const char* FormatName(audiokit::BankSampleFormat format)
{
    switch (format)
    {
    case audiokit::BankSampleFormat::Pcm8: return "pcm8";
    case audiokit::BankSampleFormat::Pcm16: return "pcm16";
    default: return "float";
    }
}

// The output is opened only after the bank has been built, so a faulty spec leaves an existing
// file as it was.
int Synth(const std::string& specPath, const std::string& outPath)
{
    std::vector<uint8_t> bank;
    std::vector<audiokit::BankEntry> entries;
    std::string error;
    if (!BuildSoundBank(specPath, bank, entries, error))
        return Fail(error);
    std::ofstream out(outPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
    // Closed before the test because buffered bytes may only reach the disk here; a full disk
    // would otherwise go unnoticed.
    out.close();
    if (!out)
        return Fail(outPath + ":0: cannot write the file");
    return 0;
}

// Lists nothing unless the whole bank's entries were read; a failure shows the kit's own text for
// the result code.
int Info(const std::string& bankPath)
{
    std::string bytes;
    if (!ReadFile(bankPath, bytes))
        return Fail(bankPath + ":0: cannot read the file");
    std::vector<audiokit::BankEntry> entries;
    const int result = audiokit::ReadBankEntries(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), entries);
    if (result != audiokit::kOk)
        return Fail(bankPath + ":0: " + audiokit::ResultText(result));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const audiokit::BankEntry& e = entries[i];
        // The duration is frames over frequency: 11025 frames at 44100 Hz print as 0.250 s. The
        // cast matches %llu, as the width of a 64-bit type's underlying name differs between
        // platforms.
        std::printf("%zu: %s, %u channels, %u Hz, %llu frames (%.3f s)\n", i, FormatName(e.format), e.channels,
                    e.frequency, static_cast<unsigned long long>(e.frames), double(e.frames) / e.frequency);
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Drops the program name, so args[0] is the command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "synth" && args[2] == "-o")
        return Synth(args[1], args[3]);
    if (args.size() == 2 && args[0] == "info")
        return Info(args[1]);
    // Any other command or argument count ends here, with the same status 1 as a failed run.
    return Fail("usage: orvex-audio synth SPEC -o OUT.bank | orvex-audio info BANK");
}
