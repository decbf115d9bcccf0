#pragma once

#include "platform/brisol/Class.h"

#include <utility>

namespace brisol
{

// Class-wide state of script classes (statics, singletons, caches) lives in
// ClassStatic holders, which register with the runtime: ResetClassStatics puts
// every one back to its initial value and lets static constructors run again,
// and the collector sees the objects they hold as roots.
class ClassStaticBase
{
public:
    ClassStaticBase(const ClassStaticBase&) = delete;
    ClassStaticBase& operator=(const ClassStaticBase&) = delete;

protected:
    ClassStaticBase();
    ~ClassStaticBase();

private:
    friend void ResetClassStatics();
    friend void TraceClassStatics(Tracer& tracer);
    virtual void Reset() = 0;
    virtual void Trace(Tracer& tracer) = 0;

    ClassStaticBase* m_Previous = nullptr;
    ClassStaticBase* m_Next = nullptr;
};

template <typename T>
class ClassStatic final : public ClassStaticBase
{
public:
    ClassStatic() = default;
    // A plain starting value. A script object starts from an initialiser
    // instead: a reset runs it again, so the class gets a fresh object rather
    // than the one scripts have changed since.
    explicit ClassStatic(T initial) requires(!IsRef<T>::value) : m_Initial(initial), m_Value(std::move(initial))
    {
    }
    explicit ClassStatic(T (*initialiser)()) : m_Initialiser(initialiser), m_Value(initialiser()) {}

    T& operator*() { return m_Value; }
    T* operator->() { return &m_Value; }
    T& Get() { return m_Value; }
    ClassStatic& operator=(T value)
    {
        m_Value = std::move(value);
        return *this;
    }

private:
    void Reset() override { m_Value = m_Initialiser != nullptr ? m_Initialiser() : m_Initial; }
    void Trace(Tracer& tracer) override
    {
        if constexpr (IsRef<T>::value)
        {
            if (!m_Value.IsNull())
                tracer.Visit(m_Value.GetObject());
        }
    }

    T (*m_Initialiser)() = nullptr;
    T m_Initial{};
    T m_Value{};
};

void ResetClassStatics();
void TraceClassStatics(Tracer& tracer);
// Marks every class's static constructor as not run (part of ResetClassStatics).
void ResetClassConstructors();

} // namespace brisol
