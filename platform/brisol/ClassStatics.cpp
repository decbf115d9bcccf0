#include "platform/brisol/ClassStatics.h"

#include "Runtime/Threads/Mutex.h"

namespace brisol
{

namespace
{

struct StaticList
{
    Mutex mutex;
    ClassStaticBase* first = nullptr;
};

StaticList& Statics()
{
    static StaticList* list = new StaticList();
    return *list;
}

} // namespace

ClassStaticBase::ClassStaticBase()
{
    StaticList& list = Statics();
    Mutex::AutoLock lock(list.mutex);
    m_Next = list.first;
    if (list.first != nullptr)
        list.first->m_Previous = this;
    list.first = this;
}

ClassStaticBase::~ClassStaticBase()
{
    StaticList& list = Statics();
    Mutex::AutoLock lock(list.mutex);
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        list.first = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
}

void ResetClassStatics()
{
    StaticList& list = Statics();
    {
        Mutex::AutoLock lock(list.mutex);
        for (ClassStaticBase* holder = list.first; holder != nullptr; holder = holder->m_Next)
            holder->Reset();
    }
    ResetClassConstructors();
}

void TraceClassStatics(Tracer& tracer)
{
    StaticList& list = Statics();
    Mutex::AutoLock lock(list.mutex);
    for (ClassStaticBase* holder = list.first; holder != nullptr; holder = holder->m_Next)
        holder->Trace(tracer);
}

} // namespace brisol
