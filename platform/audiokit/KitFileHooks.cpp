/*
 * Implements the open, close, read and seek hooks on C stdio, with the FILE pointer as the opaque
 * handle that open yields and the others take.
 */
#include "platform/audiokit/KitFileHooks.h"

#include "platform/audiokit/KitResult.h"

#include <cstdio>

namespace audiokit
{
namespace
{
int OpenFile(const char* name, uint64_t* fileSize, void** handle)
{
    FILE* file = std::fopen(name, "rb");
    if (!file)
        return kErrFileNotFound;
    if (std::fseek(file, 0, SEEK_END) != 0)
    {
        std::fclose(file);
        return kErrFileBad;
    }
    const long size = std::ftell(file);
    // Measuring left the position at the end; reading must start at byte 0.
    std::fseek(file, 0, SEEK_SET);
    *fileSize = uint64_t(size < 0 ? 0 : size);
    *handle = file;
    return kOk;
}

int CloseFile(void* handle)
{
    if (!handle)
        return kErrFileBad;
    // The handle is gone after this, even when closing reports an error.
    return std::fclose(static_cast<FILE*>(handle)) == 0 ? kOk : kErrFileBad;
}

int ReadFile(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead)
{
    if (!handle)
        return kErrInvalidFileHandle;
    const size_t got = std::fread(buffer, 1, size, static_cast<FILE*>(handle));
    *bytesRead = uint32_t(got);
    // A short read still reports its bytes: asking for 100 with 40 left gives 40 and
    // kErrFileEndOfFile, unless the stream had an error.
    if (got < size)
        return std::ferror(static_cast<FILE*>(handle)) ? kErrFileBad : kErrFileEndOfFile;
    return kOk;
}

int SeekFile(void* handle, uint64_t position)
{
    if (!handle)
        return kErrInvalidFileHandle;
    return std::fseek(static_cast<FILE*>(handle), long(position), SEEK_SET) == 0 ? kOk : kErrFileBad;
}
} // namespace

FileHooks DefaultFileHooks()
{
    FileHooks hooks;
    hooks.open = OpenFile;
    hooks.close = CloseFile;
    hooks.read = ReadFile;
    hooks.seek = SeekFile;
    return hooks;
}
} // namespace audiokit
