#pragma once
// The kit data one link pass made and the engine handle opened on it, shared
// by the materials of the pass (released on any thread).

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace texkit
{
struct EngineHandle;
}

class SubstanceLinkedData
{
public:
    // One reference, for the caller; null when memory runs out.
    static SubstanceLinkedData* Create();

    void AddRef() { m_References.fetch_add(1); }
    // The last reference releases the engine handle and the bytes (unless
    // they are the package's) and frees the record.
    void Release();
    void AddUser() { m_Users.fetch_add(1); }
    void RemoveUser() { m_Users.fetch_sub(1); }
    int GetUserCount() const { return m_Users.load(); }

    // Copies the bytes into a block of the record's own; false when memory runs out.
    bool CopyBytes(const void* bytes, size_t size);
    // Uses bytes the package keeps (never freed here).
    void UsePackageBytes(const uint8_t* bytes, size_t size);
    const uint8_t* GetBytes() const { return m_Bytes; }
    size_t GetSize() const { return m_Size; }
    bool BytesBelongToPackage() const { return m_BytesOfPackage; }

    texkit::EngineHandle* engine = nullptr;
    int budgetLevel = 0;
    int baseBudgetLevel = 4;

private:
    SubstanceLinkedData() = default;
    ~SubstanceLinkedData();

    std::atomic<int32_t> m_References{1};
    std::atomic<int32_t> m_Users{0};
    uint8_t* m_Bytes = nullptr;
    size_t m_Size = 0;
    bool m_BytesOfPackage = false;
};

// Adds a reference to `data` (may be null) and drops the one `held` had.
void ShareSubstanceLinkedData(SubstanceLinkedData*& held, SubstanceLinkedData* data);
