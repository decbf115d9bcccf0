#pragma once

// Coroutines: a script method that returns an enumerator runs one step at a
// time. Each step is MoveNext; what the step yielded (Current) decides when
// the next one runs: a delayed call of the DelayedCallManager (next frame,
// after some seconds, after the next fixed step, at the end of the frame) or
// the end of another coroutine, or the completion of an asynchronous
// operation. Every pending wait holds a reference to the coroutine's record;
// the record ends when the last one goes.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

class AsyncOperation;
class MonoBehaviour;
class Object;
struct Coroutine;

// A behaviour's running coroutines, in start order. The list only links its
// records; they belong to their references.
class CoroutineList
{
public:
    CoroutineList() = default;
    // Unlinks whatever is left; those records then have no owner.
    ~CoroutineList();
    CoroutineList(const CoroutineList&) = delete;
    CoroutineList& operator=(const CoroutineList&) = delete;

    bool IsEmpty() const { return m_First == nullptr; }
    Coroutine* GetFirst() const { return m_First; }
    void Append(Coroutine& coroutine);
    void Remove(Coroutine& coroutine);

private:
    Coroutine* m_First = nullptr;
    Coroutine* m_Last = nullptr;
};

struct Coroutine
{
    // Membership of the owner's list; both null when not listed.
    Coroutine* previous = nullptr;
    Coroutine* next = nullptr;
    CoroutineList* list = nullptr;

    // The enumerator being driven, kept alive by the handle while the record has
    // it.
    brisol::Object* enumerator = nullptr;
    ScriptingGCHandle enumeratorHandle = 0;
    // The method whose result this is; none for one started from an
    // enumerator or nested by yielding an enumerator.
    ScriptingMethodPtr method = nullptr;
    ScriptingMethodPtr moveNext = nullptr;
    ScriptingMethodPtr current = nullptr;
    // Null once the coroutine is stopped.
    MonoBehaviour* owner = nullptr;
    int32_t refCount = 0;
    // A script Coroutine object points at the record; it frees the record
    // when it is finalized after the count reached 0.
    bool heldByScript = false;
    // The count has reached 0.
    bool done = false;
    // The coroutine that waits for this one, and the one this one waits for.
    Coroutine* continueWhenFinished = nullptr;
    Coroutine* waitingFor = nullptr;
    // The operation this one last waited on, with one reference of its own;
    // kept until the record ends or waits on another one.
    AsyncOperation* asyncOperation = nullptr;
    // The operation's completion slot holds this record's callback (and with
    // it one reference to the record) that has not run yet.
    bool waitsOnOperation = false;

    bool IsInList() const { return list != nullptr; }

    // One step: MoveNext, then what Current asks for. A yielded Coroutine
    // that has already finished continues in the same call, in a loop.
    static void Run(Coroutine* coroutine);
    // The delayed call's callback: runs the record when `owner` still owns it.
    static void ContinueCallback(Object* owner, void* coroutine);
    // Drops one reference; the last one ends the coroutine.
    static void Release(Coroutine* coroutine);
    // The delayed call's clean-up (Release through its user data).
    static void ReleaseCallback(void* coroutine);
    // The script Coroutine object is finalized.
    static void ReleaseFromScript(Coroutine* coroutine);
};

// The coroutine of an enumerator: its first step runs at once, inside this
// call. Null when the enumerator cannot be driven, ended (or was stopped)
// in that step; the record while it waits for something.
Coroutine* CreateCoroutine(MonoBehaviour& owner, brisol::Object* enumerator, ScriptingMethodPtr method);

// The coroutine of a method's result when the method returns an enumerator
// (MonoBehaviour::CallMethodAllowingCoroutine runs it so); else null.
Coroutine* StartCoroutineIfEnumerator(MonoBehaviour& behaviour, ScriptingMethodPtr method,
                                      brisol::Object* result);

// From scripts: the script Coroutine object of a waiting coroutine, null when
// it ended in its first step or could not start (the reason is logged).
ScriptingObjectRef StartCoroutineByName(MonoBehaviour& behaviour, const char* name, brisol::Object* argument);
ScriptingObjectRef StartCoroutineFromEnumerator(MonoBehaviour& behaviour, brisol::Object* enumerator);

// Stopping cancels the coroutines' pending waits, then unlinks them from the
// behaviour. By name matches only coroutines started from a method of that
// name.
void StopCoroutineByName(MonoBehaviour& behaviour, const char* name);
void StopCoroutineByEnumerator(MonoBehaviour& behaviour, brisol::Object* enumerator);
void StopCoroutineByHandle(MonoBehaviour& behaviour, Coroutine* coroutine);
void StopAllCoroutines(MonoBehaviour& behaviour);
