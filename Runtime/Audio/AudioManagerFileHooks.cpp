/*
 * Adapts the kit's file callbacks to FileAccessor, with one heap-allocated accessor standing
 * behind each opaque handle. OpenFile creates it and CloseFile destroys it, so a handle is valid
 * only between the two. Failures come back as the kit's result codes.
 */
#include "Runtime/Audio/AudioManagerFileHooks.h"

#include "Runtime/Audio/SoundMemory.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"

#include "platform/audiokit/KitResult.h"

namespace
{
int OpenFile(const char* name, uint64_t* fileSize, void** handle)
{
    FileAccessor* accessor = NewAudioObject<FileAccessor>();
    if (accessor == nullptr)
        return audiokit::kErrMemory;
    // A clip names its bank relative to the data folder, the file system's
    // current directory, as every other player file is named.
    if (name == nullptr || !accessor->Open(ResolveFilePath(name).c_str(), FileOpenMode::Read))
    {
        // The handle is not written on this path, so CloseFile could never reach the accessor; it
        // has to be freed here.
        DeleteAudioObject(accessor);
        return audiokit::kErrFileNotFound;
    }
    *fileSize = accessor->Size();
    *handle = accessor;
    return audiokit::kOk;
}

int CloseFile(void* handle)
{
    if (handle == nullptr)
        return audiokit::kErrFileBad;
    auto* accessor = static_cast<FileAccessor*>(handle);
    const bool closed = accessor->Close();
    // Freed even when closing failed, so a handle is finished after one call whatever the answer.
    DeleteAudioObject(accessor);
    return closed ? audiokit::kOk : audiokit::kErrFileBad;
}

int ReadFile(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead)
{
    if (handle == nullptr)
        return audiokit::kErrInvalidFileHandle;
    uint64_t read = 0;
    if (!static_cast<FileAccessor*>(handle)->Read(size, buffer, &read))
        return audiokit::kErrFileBad;
    *bytesRead = static_cast<uint32_t>(read);
    // A short read still delivers its bytes: asking for 4096 with 1000 left sets *bytesRead to
    // 1000 and answers end of file.
    return read < size ? audiokit::kErrFileEndOfFile : audiokit::kOk;
}

int SeekFile(void* handle, uint64_t position)
{
    if (handle == nullptr)
        return audiokit::kErrInvalidFileHandle;
    return static_cast<FileAccessor*>(handle)->Seek(static_cast<int64_t>(position), FileSeekOrigin::Begin)
               ? audiokit::kOk
               : audiokit::kErrFileBad;
}
} // namespace

audiokit::FileHooks MakeAudioFileHooks()
{
    audiokit::FileHooks hooks;
    hooks.open = &OpenFile;
    hooks.close = &CloseFile;
    hooks.read = &ReadFile;
    hooks.seek = &SeekFile;
    return hooks;
}
