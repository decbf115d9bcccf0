#pragma once

// Threads other than the main thread make, change and drop script objects
// only inside script work: a loading thread reading script components, a
// thread holding an attachment slot. The cycle collector and the liveness
// walk read every tracked object's count and fields, and the collector frees
// what it finds: one running beside script work would walk objects that the
// other thread frees under it, or miss a reference moved while it looks and
// free what is still in use. So they run only while no other thread is in
// script work, and script work that starts meanwhile waits until they end.
// A collection never waits for script work (the main thread may hold what
// that work needs): it is put off to the main thread's next safe point.
//
// The main thread needs no scope: it is the thread that collects.

namespace brisol
{

// Script work on the calling thread for its lifetime; nested scopes count as
// one. On the main thread it does nothing.
class ScopedScriptWork
{
public:
    ScopedScriptWork();
    ~ScopedScriptWork();
    ScopedScriptWork(const ScopedScriptWork&) = delete;
    ScopedScriptWork& operator=(const ScopedScriptWork&) = delete;

private:
    bool m_Entered = false;
};

// The same as a scope, for callers whose script work does not follow one
// block (attachment slots). Entering on the main thread answers false and
// does nothing; a false entry must not be left.
bool EnterScriptWork();
void LeaveScriptWork();

// The walks' side, main thread only. TryExcludeScriptWork answers false
// while another thread is in script work; ExcludeScriptWork waits until none
// is. While excluded, script work that starts waits for EndScriptWorkExclusion.
bool TryExcludeScriptWork();
void ExcludeScriptWork();
void EndScriptWorkExclusion();

// Threads in script work now (tests).
int GetScriptWorkCount();

} // namespace brisol
