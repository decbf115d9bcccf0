#include "Runtime/Input/InputEventQueue.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Modules/InitCleanup.h"

#include <cstring>
#include <new>

namespace
{
constexpr int32_t kUnqueuedEventType = 16;

void CopyCut(char (&destination)[InputEventQueueHolder::kTextCapacity], const char* source)
{
    std::strncpy(destination, source != nullptr ? source : "", InputEventQueueHolder::kTextCapacity - 1);
    destination[InputEventQueueHolder::kTextCapacity - 1] = '\0';
}

void CreateQueueCallback(void* holder)
{
    static_cast<InputEventQueueHolder*>(holder)->Create();
}

void DestroyQueueCallback(void* holder)
{
    static_cast<InputEventQueueHolder*>(holder)->Destroy();
}

// The GUI's events live as long as the engine's run time.
struct RegisterInputEventQueue
{
    RegisterInputEventQueue()
    {
        GetInputEventQueueHolder().Register(kMemInput, 16, "GUIEventManager", "", false);
    }
} s_RegisterInputEventQueue;
} // namespace

void InputEventQueue::Push(const InputEvent& event)
{
    if (event.type == InputEvent::kBlank || event.type == kUnqueuedEventType)
        return;
    m_Events.push_back(event);
}

InputEvent* InputEventQueue::FindLastWithDisplay(int32_t displayIndex)
{
    for (auto it = m_Events.rbegin(); it != m_Events.rend(); ++it)
    {
        if (it->displayIndex == displayIndex)
            return &*it;
    }
    return nullptr;
}

void InputEventQueueHolder::Register(MemLabelId memLabel, int32_t memAlignment, const char* holderName,
                                     const char* holderArea, bool createNow)
{
    label = memLabel;
    alignment = memAlignment;
    CopyCut(name, holderName);
    CopyCut(area, holderArea);
    if (createNow)
        Create();
    RegisterInitCleanupCallbacks(createNow ? nullptr : &CreateQueueCallback, &DestroyQueueCallback, 0, this);
}

void InputEventQueueHolder::Create()
{
    if (queue != nullptr)
        return;
    void* memory =
        AllocateWithLabel(sizeof(InputEventQueue), static_cast<size_t>(alignment), label, 0, "", __LINE__);
    queue = new (memory) InputEventQueue();
}

void InputEventQueueHolder::Destroy()
{
    if (queue == nullptr)
        return;
    queue->~InputEventQueue();
    FreeWithLabel(queue, label);
    queue = nullptr;
}

InputEventQueueHolder& GetInputEventQueueHolder()
{
    static InputEventQueueHolder holder;
    return holder;
}

InputEventQueue* GetInputEventQueue()
{
    return GetInputEventQueueHolder().queue;
}
