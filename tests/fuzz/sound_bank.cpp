// A sound bank of arbitrary bytes, opened by the audio kit through file hooks
// that read the input itself: a bank reaching past its bytes must fail to
// open, and one that opens plays each sub-sound for a block.
#include "FuzzEntry.h"

#include "platform/audiokit/KitSystem.h"

#include <cstring>

namespace
{
// Serves one input to the audio kit as if it were a file. TestOneInput points the shared g_Input
// at the bytes, and the open hook hands its address to the kit as the handle that the read and
// seek hooks work on. The kit system is built once and reused, so g_Input must be refilled before
// each createSound.
struct MemoryFile
{
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    uint64_t position = 0;
};

MemoryFile g_Input;

int OpenInput(const char*, uint64_t* fileSize, void** handle)
{
    g_Input.position = 0;
    *fileSize = g_Input.size;
    *handle = &g_Input;
    return audiokit::kOk;
}

int CloseInput(void*)
{
    return audiokit::kOk;
}

int ReadInput(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead)
{
    MemoryFile& file = *static_cast<MemoryFile*>(handle);
    // Cannot wrap below zero: seeks past the end are refused and reads advance by no more than
    // what is left. With size 10 and position 8, a request for 4 copies 2, moves to 10 and returns
    // end of file.
    const uint64_t left = file.size - file.position;
    *bytesRead = uint32_t(size < left ? size : left);
    std::memcpy(buffer, file.data + file.position, *bytesRead);
    file.position += *bytesRead;
    return *bytesRead < size ? audiokit::kErrFileEndOfFile : audiokit::kOk;
}

int SeekInput(void* handle, uint64_t position)
{
    MemoryFile& file = *static_cast<MemoryFile*>(handle);
    // A position equal to the size is accepted; the next non-empty read then gives 0 bytes and end
    // of file.
    if (position > file.size)
        return audiokit::kErrFileBad;
    file.position = position;
    return audiokit::kOk;
}

audiokit::System* Kit()
{
    // The static's initialiser runs on the first call only, so later inputs share this system and
    // its hooks.
    static audiokit::System* system = [] {
        audiokit::System* created = nullptr;
        audiokit::System::Create(&created);
        created->setOutput(audiokit::kOutputNoSound);
        created->setVirtualClock(true);
        created->setDSPBufferSize(64, 2);
        audiokit::FileHooks hooks;
        hooks.open = OpenInput;
        hooks.close = CloseInput;
        hooks.read = ReadInput;
        hooks.seek = SeekInput;
        created->setFileSystem(hooks);
        created->init(16, 0, nullptr);
        return created;
    }();
    return system;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    g_Input = {data, size, 0};
    audiokit::System* system = Kit();
    audiokit::Sound* bank = nullptr;
    if (system->createSound("input.bank", audiokit::kModeLoopNormal, nullptr, &bank) != audiokit::kOk)
        return 0;
    int count = 0;
    bank->getNumSubSounds(&count);
    for (int i = 0; i < count && i < 8; ++i)
    {
        audiokit::Sound* sub = nullptr;
        audiokit::Channel* channel = nullptr;
        // The channel is touched only once both calls succeed; odd sub-sounds get a negative
        // frequency, even ones a positive one.
        if (bank->getSubSound(i, &sub) == audiokit::kOk &&
            system->playSound(-1, sub, false, &channel) == audiokit::kOk)
            channel->setFrequency(i % 2 ? -96000.0f : 31000.0f);
    }
    system->advanceVirtualClock(200);
    system->update();
    // The system outlives this call, so the bank is released for each input.
    bank->release();
    return 0;
}
