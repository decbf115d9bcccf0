/*
 * Holds uniform blocks as CPU bytes and brings their GL buffers up to date in one step. Add
 * creates a block, Find gives its index and records its binding, SetData changes the bytes, and
 * Commit uploads and binds. MarkUsed then stamps the bound buffers with the current frame, which
 * the next Commit relies on to avoid overwriting one still being read. m_Keys and m_Entries run in
 * parallel, so an index found in one is used in the other.
 */
#include "Runtime/GfxDevice/GLES/ConstantBufferSetGLES.h"

#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/GLApi.h"

#include <algorithm>
#include <cstring>

namespace
{
uint32_t KeyOf(int id, int size)
{
    // Id in the low 16 bits, size above: id 3 with size 64 gives 64 * 65536 + 3 = 4194307. The
    // same id with another size is therefore a separate block.
    return (static_cast<uint32_t>(id) & 0xFFFFu) | (static_cast<uint32_t>(size) << 16);
}
} // namespace

void ConstantBufferSetGLES::Add(int id, int size)
{
    const uint32_t key = KeyOf(id, size);
    if (size <= 0 || std::find(m_Keys.begin(), m_Keys.end(), key) != m_Keys.end())
        return;
    m_Keys.push_back(key);
    Entry entry;
    // The zeros count as contents: a new entry starts dirty, so the first Commit uploads them even
    // if SetData never changed the block.
    entry.data.assign(static_cast<size_t>(size), 0);
    entry.buffer = m_Pool.Acquire(static_cast<uint32_t>(size), kDataBufferUsageConstants, false);
    m_Entries.push_back(std::move(entry));
}

int ConstantBufferSetGLES::Find(int id, int binding, int size)
{
    auto found = std::find(m_Keys.begin(), m_Keys.end(), KeyOf(id, size));
    if (found == m_Keys.end())
        return -1;
    const int index = static_cast<int>(found - m_Keys.begin());
    if (binding >= 0)
        m_Entries[static_cast<size_t>(index)].binding = static_cast<int16_t>(binding);
    return index;
}

void ConstantBufferSetGLES::SetData(int index, int offset, const void* data, int length)
{
    if (index < 0 || index >= GetCount())
        return;
    Entry& entry = m_Entries[static_cast<size_t>(index)];
    if (offset < 0 || length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > entry.data.size())
        return;
    uint8_t* target = entry.data.data() + offset;
    if (std::memcmp(target, data, static_cast<size_t>(length)) == 0)
        return;
    std::memcpy(target, data, static_cast<size_t>(length));
    entry.dirty = true;
}

void ConstantBufferSetGLES::Commit()
{
    GLApi& api = m_Pool.GetApi();
    for (Entry& entry : m_Entries)
    {
        if (entry.dirty)
        {
            if (m_Pool.IsInUseByGPU(*entry.buffer))
            {
                entry.buffer->Release();
                // The whole block is uploaded below, so nothing has to be carried over from the
                // released buffer.
                entry.buffer = m_Pool.Acquire(static_cast<uint32_t>(entry.data.size()), kDataBufferUsageConstants,
                                              false);
            }
            entry.buffer->Upload(0, static_cast<uint32_t>(entry.data.size()), entry.data.data());
            entry.dirty = false;
        }
        // Clean blocks are bound too, as their binding points may have been given to other buffers
        // since the last Commit.
        if (entry.binding >= 0)
            api.BindBufferBase(GLApi::kIndexedUniform, entry.binding, entry.buffer->GetBuffer());
    }
}

void ConstantBufferSetGLES::MarkUsed()
{
    for (Entry& entry : m_Entries)
        if (entry.binding >= 0)
            entry.buffer->MarkUsed();
}

void ConstantBufferSetGLES::Clear()
{
    for (Entry& entry : m_Entries)
        entry.buffer->Release();
    m_Entries.clear();
    m_Keys.clear();
}
