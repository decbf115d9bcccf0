#pragma once

// The record through which handles reach a sound or a channel: counted with
// atomic adds (handles are copied and dropped on any thread), its instance
// pointer cleared once the instance is gone, so every handle reads empty at
// once.

#include "Runtime/Utilities/ThreadSharedObject.h"

template <class T>
class SoundWeakShared : public ThreadSharedObject
{
public:
    explicit SoundWeakShared(T* instance) : m_Instance(instance) {}
    virtual T* GetInstance() const { return m_Instance; }
    void ClearInstance() { m_Instance = nullptr; }

private:
    T* m_Instance;
};

// A handle: one reference on a shared record, or none.
template <class T>
class SoundWeakHandle
{
public:
    SoundWeakHandle() = default;
    explicit SoundWeakHandle(SoundWeakShared<T>* shared) : m_Shared(shared)
    {
        if (m_Shared != nullptr)
            m_Shared->AddRef();
    }
    SoundWeakHandle(const SoundWeakHandle& other) : SoundWeakHandle(other.m_Shared) {}
    SoundWeakHandle& operator=(const SoundWeakHandle& other)
    {
        if (m_Shared == other.m_Shared)
            return *this;
        if (other.m_Shared != nullptr)
            other.m_Shared->AddRef();
        SoundWeakShared<T>* old = m_Shared;
        m_Shared = other.m_Shared;
        if (old != nullptr)
            old->Release(kMemAudio);
        return *this;
    }
    ~SoundWeakHandle()
    {
        if (m_Shared != nullptr)
            m_Shared->Release(kMemAudio);
    }

    SoundWeakShared<T>* GetShared() const { return m_Shared; }
    T* GetInstance() const { return m_Shared != nullptr ? m_Shared->GetInstance() : nullptr; }
    bool operator==(const SoundWeakHandle& other) const { return m_Shared == other.m_Shared; }

private:
    SoundWeakShared<T>* m_Shared = nullptr;
};
