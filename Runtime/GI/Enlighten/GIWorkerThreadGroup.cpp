#include "Runtime/GI/Enlighten/GIWorkerThreadGroup.h"

#include "Runtime/Logging/Console.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

namespace
{
// The group whose pool thread this is, null on any other thread.
thread_local const GIWorkerThreadGroup* t_PoolThreadOf = nullptr;
} // namespace

GIWorkerThreadGroup* GIWorkerThreadGroup::Create(int threadCount)
{
    return NewObjectWithLabel<GIWorkerThreadGroup>(kMemGI, threadCount);
}

GIWorkerThreadGroup::GIWorkerThreadGroup(int threadCount)
    : m_ThreadCount(threadCount), m_Threads(kMemDynamicArray), m_Workers(kMemDynamicArray)
{
}

GIWorkerThreadGroup::~GIWorkerThreadGroup()
{
    StopThreads();
}

void GIWorkerThreadGroup::Release()
{
    this->~GIWorkerThreadGroup();
    FreeWithLabel(this, kMemGI);
}

void GIWorkerThreadGroup::Start()
{
    StopThreads();
    const size_t count = m_ThreadCount > 0 ? static_cast<size_t>(m_ThreadCount) : 0;
    m_Threads.resize_with_value(count, nullptr);
    m_Workers.resize_with_value(count, nullptr);
    for (size_t index = 0; index < count; ++index)
    {
        m_Threads[index] = NewObjectWithLabel<Thread>(kMemGI);
        m_Workers[index] = NewObjectWithLabel<Worker>(kMemGI);
    }

    PrintConsole("Setting up %d worker threads for Enlighten.\n", m_ThreadCount);

    for (size_t index = 0; index < count; ++index)
    {
        Worker* worker = m_Workers[index];
        Thread* thread = m_Threads[index];
        if (!worker || !thread)
            continue;
        worker->task = nullptr;
        worker->thread = thread;
        worker->group = this;
        worker->start.Reset();
        thread->SetName("EnlightenWorker");
        if (!thread->Run(&GIWorkerThreadGroup::PoolThreadMain, worker, 0, -1))
        {
            // Execute would wait for it forever; the caller runs its record.
            DeleteObjectWithLabel(thread, kMemGI);
            DeleteObjectWithLabel(worker, kMemGI);
            m_Threads[index] = nullptr;
            m_Workers[index] = nullptr;
        }
    }
}

void GIWorkerThreadGroup::Stop()
{
    if (t_PoolThreadOf == this)
    {
        m_StopAfterExecute.store(true);
        return;
    }
    StopThreads();
}

void GIWorkerThreadGroup::Execute(const gikit::TaskRecord* records, const char* /*taskName*/)
{
    for (size_t index = 0; index < m_Workers.size(); ++index)
    {
        Worker* worker = m_Workers[index];
        if (!worker)
            continue;
        worker->task = &records[index];
        worker->done.Reset();
        worker->start.Signal();
    }
    for (size_t index = 0; index < size_t(m_ThreadCount > 0 ? m_ThreadCount : 0); ++index)
    {
        if (index >= m_Workers.size() || !m_Workers[index])
            RunTaskRecord(records[index]);
    }
    for (size_t index = 0; index < m_Workers.size(); ++index)
    {
        if (m_Workers[index])
            m_Workers[index]->done.WaitForSignal();
    }
    if (m_StopAfterExecute.exchange(false))
        StopThreads();
}

void GIWorkerThreadGroup::StopThreads()
{
    for (size_t index = 0; index < m_Threads.size(); ++index)
    {
        Thread* thread = m_Threads[index];
        if (!thread)
            continue;
        // The quit flag is set before the wake-up, so a pool thread waiting
        // for work sees it as soon as it wakes.
        thread->SignalQuit();
        if (m_Workers[index])
            m_Workers[index]->start.Signal();
        thread->WaitForExit(true);
    }
    for (size_t index = 0; index < m_Threads.size(); ++index)
    {
        DeleteObjectWithLabel(m_Threads[index], kMemGI);
        m_Threads[index] = nullptr;
        DeleteObjectWithLabel(m_Workers[index], kMemGI);
        m_Workers[index] = nullptr;
    }
}

int32_t GIWorkerThreadGroup::PoolThreadMain(void* userData)
{
    Worker& worker = *static_cast<Worker*>(userData);
    Thread& thread = *worker.thread;
    t_PoolThreadOf = worker.group;
    thread.SetPriority(kBelowNormalPriority);
    PrintConsole("  Thread -> id: %lx -> priority: %d \n", static_cast<unsigned long>(GetCurrentThreadID()),
                 static_cast<int>(thread.GetPriority()));
    while (!thread.IsQuitSignaled())
    {
        worker.start.WaitForSignal();
        if (thread.IsQuitSignaled())
            break;
        if (worker.task)
            RunTaskRecord(*worker.task);
        worker.task = nullptr;
        worker.start.Reset();
        worker.done.Signal();
    }
    return 0;
}

void GIWorkerThreadGroup::RunTaskRecord(const gikit::TaskRecord& record)
{
    bool more = true;
    bool goOn = true;
    do
    {
        more = gikit::ExecuteTaskUnit(record.processor, record.threadIndex);
        goOn = record.stop ? !record.stop->ShouldStop() : true;
    } while (more && goOn);
}
