#include "Runtime/Archive/ReadOnlyFileMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadOnlyFileMapping::Map(const char* path)
{
    Unmap();
    if (path == nullptr)
        return false;
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    void* view = MAP_FAILED;
    // Devices and pipes cannot be mapped as a whole; an empty file has nothing to map.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        view = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_SHARED, descriptor, 0);
    // The view keeps the file alive on its own.
    close(descriptor);
    if (view == MAP_FAILED)
        return false;
    m_Data = static_cast<const uint8_t*>(view);
    m_Size = static_cast<uint64_t>(status.st_size);
    return true;
}

void ReadOnlyFileMapping::Unmap()
{
    if (m_Data == nullptr)
        return;
    munmap(const_cast<uint8_t*>(m_Data), static_cast<size_t>(m_Size));
    m_Data = nullptr;
    m_Size = 0;
}
