/*
 * Keeps the process's one foundation and sends Bullet's memory through the host's allocator. The
 * constructor installs two Bullet hooks, and these reach the allocator through s_Foundation, which
 * CreateFoundation sets right after construction. A block has to be freed under the same hooks
 * that allocated it, so Bullet objects belong between CreateFoundation and Release.
 */
#include "platform/physicskit/KitFoundation.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdarg>
#include <cstdio>

namespace physicskit
{
namespace
{
class KitFoundation;
KitFoundation* s_Foundation = nullptr;

void* AllocateForBullet(size_t size, int alignment);
void FreeForBullet(void* block);

class KitFoundation final : public Foundation
{
public:
    KitFoundation(AllocatorCallback& allocator, ErrorCallback& errors) : m_Allocator(allocator), m_Errors(errors)
    {
        btAlignedAllocSetCustomAligned(AllocateForBullet, FreeForBullet);
    }

    void SetErrorLevel(uint32_t codeMask) override { m_ErrorLevel = codeMask; }
    uint32_t GetErrorLevel() const override { return m_ErrorLevel; }

    void Report(ErrorCode code, const char* file, int line, const char* format, ...) override
    {
        // A code passes when it shares a bit with the mask: with mask 6, code 2 passes (6 & 2 = 2)
        // and code 1 is dropped before any formatting.
        if ((m_ErrorLevel & code) == 0)
            return;
        char message[1024];
        va_list arguments;
        va_start(arguments, format);
        // The text is cut at 1023 characters plus the closing zero, so a longer message arrives
        // shortened.
        std::vsnprintf(message, sizeof(message), format, arguments);
        va_end(arguments);
        m_Errors.ReportError(code, message, file, line);
    }

    AllocatorCallback& GetAllocator() override { return m_Allocator; }

    void Release() override
    {
        // Bullet's blocks from here on come from malloc again.
        btAlignedAllocSetCustomAligned(nullptr, nullptr);
        // Clearing the pointer lets a later CreateFoundation succeed, since it refuses while one
        // is set.
        s_Foundation = nullptr;
        delete this;
    }

private:
    AllocatorCallback& m_Allocator;
    ErrorCallback& m_Errors;
    uint32_t m_ErrorLevel = kErrorAll;
};

void* AllocateForBullet(size_t size, int)
{
    // The host's blocks are 16-byte aligned, the most Bullet asks for.
    return s_Foundation->GetAllocator().Allocate(size, "Bullet", __FILE__, __LINE__);
}

void FreeForBullet(void* block)
{
    if (block != nullptr)
        s_Foundation->GetAllocator().Deallocate(block);
}
} // namespace

Foundation* CreateFoundation(uint32_t version, AllocatorCallback& allocator, ErrorCallback& errors)
{
    if (version != kKitVersion || s_Foundation != nullptr)
        return nullptr;
    s_Foundation = new KitFoundation(allocator, errors);
    return s_Foundation;
}

Foundation* GetFoundation()
{
    return s_Foundation;
}
} // namespace physicskit
