#include "platform/foundation/RunLoopThread.h"

#include <pthread.h>

namespace foundation
{
RunLoopThread::RunLoopThread(std::string name) : m_Name(std::move(name)), m_Thread([this] { Main(); }) {}

RunLoopThread::~RunLoopThread()
{
    m_Loop.PerformOnMainQueue([this] { m_Loop.Stop(); });
    m_Thread.join();
}

void RunLoopThread::Perform(std::function<void()> work)
{
    m_Loop.PerformOnMainQueue(std::move(work));
}

void RunLoopThread::Main()
{
    // The system keeps at most 15 characters of a thread's name.
    pthread_setname_np(pthread_self(), m_Name.substr(0, 15).c_str());
    RunLoop::SetCurrent(&m_Loop);
    m_Loop.Run();
}
} // namespace foundation
