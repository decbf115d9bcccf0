#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Input/InputEvent.h"

#include <cstddef>
#include <cstdint>
#include <deque>

// Input events waiting for the immediate-mode GUI, which reads and erases
// them during the frame; the player loop empties the queue at the end of it.
// Main thread only.
class InputEventQueue
{
public:
    // Blank events and events of type 16 are dropped; any other is copied to
    // the back.
    void Push(const InputEvent& event);
    void Clear() { m_Events.clear(); }
    size_t GetCount() const { return m_Events.size(); }
    // Positions count from the front.
    InputEvent& Get(size_t index) { return m_Events[index]; }
    void Erase(size_t index) { m_Events.erase(m_Events.begin() + static_cast<ptrdiff_t>(index)); }
    // The last queued event for that display, or null.
    InputEvent* FindLastWithDisplay(int32_t displayIndex);

private:
    std::deque<InputEvent> m_Events;
};

// How the process-wide queue is created and destroyed.
struct InputEventQueueHolder
{
    static constexpr size_t kTextCapacity = 32;

    InputEventQueue* queue = nullptr;
    MemLabelId label = kMemInput;
    int32_t alignment = 16;
    char name[kTextCapacity] = {};
    char area[kTextCapacity] = {};

    // Copies the texts (cut to 31 characters) and creates the queue now or
    // from the run-time start-up; the run-time cleanup destroys it.
    void Register(MemLabelId memLabel, int32_t memAlignment, const char* holderName, const char* holderArea,
                  bool createNow);
    void Create();
    void Destroy();
};

InputEventQueueHolder& GetInputEventQueueHolder();
// Null before the run-time start-up and after its cleanup.
InputEventQueue* GetInputEventQueue();
