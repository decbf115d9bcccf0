/*
 * Holds one ordered list of command buffers per event and owns a reference for each buffer listed.
 * Adding takes a reference, RemoveAll and the destructor drop them, and copying a table duplicates
 * the buffers themselves, so the two tables share none. Executing an event runs its list in order;
 * temporaries still held afterwards stay with the buffers until they are released.
 */
#include "Runtime/Camera/RenderingCommandBufferEvents.h"

#include "Runtime/Camera/RenderingCommandBuffer.h"

CommandBufferEventTable::CommandBufferEventTable(int eventCount)
{
    m_Lists.reserve(static_cast<size_t>(eventCount));
    for (int event = 0; event < eventCount; ++event)
        m_Lists.emplace_back(kMemDynamicArray);
}

CommandBufferEventTable::CommandBufferEventTable(const CommandBufferEventTable& source)
{
    m_Lists.reserve(source.m_Lists.size());
    for (const List& sourceList : source.m_Lists)
    {
        List& list = m_Lists.emplace_back(kMemDynamicArray);
        list.reserve(sourceList.size());
        // CreateCopy returns a buffer that already holds one reference, which the new table takes
        // over, so an AddRef here would leak it. Null entries are kept, preserving positions.
        for (const RenderingCommandBuffer* buffer : sourceList)
            list.push_back(buffer != nullptr ? RenderingCommandBuffer::CreateCopy(*buffer) : nullptr);
    }
}

CommandBufferEventTable& CommandBufferEventTable::operator=(const CommandBufferEventTable& source)
{
    if (this != &source)
    {
        // Copied first, so that an exception while copying leaves this table unchanged; the old
        // buffers go only once the new ones exist.
        CommandBufferEventTable copy(source);
        RemoveAll();
        m_Lists = std::move(copy.m_Lists);
    }
    return *this;
}

CommandBufferEventTable::~CommandBufferEventTable()
{
    RemoveAll();
}

bool CommandBufferEventTable::Add(int event, RenderingCommandBuffer* buffer)
{
    if (buffer == nullptr || event < 0 || event >= GetEventCount())
        return false;
    // One reference per entry: a buffer added twice is listed, run and released twice.
    buffer->AddRef();
    m_Lists[event].push_back(buffer);
    return true;
}

void CommandBufferEventTable::RemoveAll()
{
    for (List& list : m_Lists)
    {
        // Emptied before the references go: a buffer's destruction must not
        // find itself still listed.
        List dropped(std::move(list));
        list = List(kMemDynamicArray);
        for (RenderingCommandBuffer* buffer : dropped)
        {
            if (buffer != nullptr)
                buffer->Release();
        }
    }
}

void CommandBufferEventTable::ExecuteEvent(int event, GlobalShaderState& context) const
{
    if (event < 0 || event >= GetEventCount())
        return;
    // Over a copy, every buffer held until the walk ends: what a buffer runs
    // (a device callback) may change this list or destroy the table's owner.
    List held(m_Lists[event]);
    for (RenderingCommandBuffer* buffer : held)
        if (buffer != nullptr)
            buffer->AddRef();
    // Only the local list is used from here on, so a buffer that an earlier one takes off the
    // event's list still runs in this walk.
    for (RenderingCommandBuffer* buffer : held)
        if (buffer != nullptr)
            buffer->Execute(context);
    for (RenderingCommandBuffer* buffer : held)
        if (buffer != nullptr)
            buffer->Release();
}

void CommandBufferEventTable::ReleaseAllTemporaries() const
{
    for (const List& list : m_Lists)
    {
        for (RenderingCommandBuffer* buffer : list)
        {
            if (buffer != nullptr)
                buffer->ReleaseTemporaries();
        }
    }
}
