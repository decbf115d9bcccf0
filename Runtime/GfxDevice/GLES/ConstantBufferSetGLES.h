#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class DataBufferGLES;
class DataBufferPoolGLES;

// CPU copies of a program's uniform blocks; only the blocks whose contents
// changed are uploaded, each into a pool buffer the GPU is not reading.
class ConstantBufferSetGLES
{
public:
    explicit ConstantBufferSetGLES(DataBufferPoolGLES& pool) : m_Pool(pool) {}
    ~ConstantBufferSetGLES() { Clear(); }
    ConstantBufferSetGLES(const ConstantBufferSetGLES&) = delete;
    ConstantBufferSetGLES& operator=(const ConstantBufferSetGLES&) = delete;

    // Nothing when the block (id and size) exists already.
    void Add(int id, int size);
    // The entry's index, or -1; a binding of 0 or above is recorded.
    int Find(int id, int binding, int size);
    // Copies and marks dirty only when the bytes differ; a range outside the
    // block is refused.
    void SetData(int index, int offset, const void* data, int length);
    // Uploads the dirty blocks (replacing a buffer the GPU may still read)
    // and binds every block that has a binding point.
    void Commit();
    void MarkUsed();
    void Clear();

    int GetCount() const { return static_cast<int>(m_Entries.size()); }
    const DataBufferGLES* GetBuffer(int index) const { return m_Entries[static_cast<size_t>(index)].buffer; }

private:
    struct Entry
    {
        std::vector<uint8_t> data;
        int16_t binding = -1;
        bool dirty = true;
        DataBufferGLES* buffer = nullptr;
    };

    DataBufferPoolGLES& m_Pool;
    std::vector<uint32_t> m_Keys; // id | size << 16
    std::vector<Entry> m_Entries;
};
