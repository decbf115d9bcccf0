/*
 * Runs one tween component from launch to removal. Start waits out the delay and calls BeginTween,
 * which chooses the apply step through GenerateTargets and sets isRunning only when applier is
 * non-null, as the calls through applier need. Update or FixedUpdate, chosen by usePhysics, then
 * calls FrameStep, which applies the current percentage and moves it on. Past the end,
 * CompleteTween applies the exact end value and either disposes the component or goes back to
 * BeginTween through RestartRoutine.
 */
#include "platform/brisol/Equality.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"
#include "tween/TweenLibrary.h"
#include "tween/TweenTable.h"

namespace Tween
{

namespace
{

struct CallbackKeys
{
    Word receiver;
    Word argument;
};

CallbackKeys KeysOf(Word callback)
{
    switch (callback)
    {
    case Word::OnStart:
        return {Word::OnStartTarget, Word::OnStartParams};
    case Word::OnUpdate:
        return {Word::OnUpdateTarget, Word::OnUpdateParams};
    default:
        return {Word::OnCompleteTarget, Word::OnCompleteParams};
    }
}

bool SameText(const brisol::String* a, const brisol::String* b)
{
    return brisol::StringEquals(a, b);
}

} // namespace

Ref<brisol::IEnumerator> TweenLibrary::Start()
{
    if (delay > 0.0f)
    {
        co_yield StartCoroutine(WordString(Word::DelayRoutineName));
        // A pause stops the delay routine, and the one restarted on resume
        // starts the tween itself.
        if (isPaused || wasPaused || isRunning)
            co_return;
    }
    BeginTween();
}

Ref<brisol::IEnumerator> TweenLibrary::DelayRoutine()
{
    delayStartTime = OrvexEngine::Time::get_time();
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(delay);
    // OnEnable sets wasPaused on a resume. In an undisturbed delay it is false and Start, which
    // waits on this routine, begins the tween; beginning it here as well would do so twice.
    if (wasPaused)
    {
        wasPaused = false;
        BeginTween();
    }
}

Ref<brisol::IEnumerator> TweenLibrary::RestartRoutine()
{
    if (delay > 0.0f)
    {
        delayStartTime = OrvexEngine::Time::get_time();
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(delay);
    }
    // Makes BeginTween keep the targets of the first pass; reading them again would take the end
    // pose as the new start.
    isLooping = true;
    BeginTween();
}

void TweenLibrary::BeginTween()
{
    // Sent before the targets are read, so a handler that moves the object changes the start
    // values of the first pass. Looping passes send it again.
    SendCallback(Word::OnStart);
    if (!isLooping)
    {
        ResolveConflicts();
        GenerateTargets();
    }
    if (applier == nullptr)
        return;
    if (Table::IsWord(type.Get(), Word::Stab) && audioSource)
        audioSource->PlayOneShot(audioSource->get_clip(), 1.0f);
    // Real time starts counting here, not at launch: a delay is no progress.
    lastRealTime = OrvexEngine::Time::get_realtimeSinceStartup();
    isRunning = true;
}

void TweenLibrary::Update()
{
    if (isRunning && !usePhysics)
        FrameStep();
}

void TweenLibrary::FixedUpdate()
{
    if (isRunning && usePhysics)
        FrameStep();
}

void TweenLibrary::LateUpdate()
{
    if (isRunning && m_TurnsToLookTarget && KeysOfThisFrame().lookTarget)
        LookUpdate(get_gameObject(), args);
}

void TweenLibrary::OnEnable()
{
    // A resumed real-time tween goes on from where it stopped, not by the
    // whole time it was paused.
    lastRealTime = OrvexEngine::Time::get_realtimeSinceStartup();
    if (!isPaused)
        return;
    isPaused = false;
    // Without a delay the next update simply carries on, as isRunning is not touched here. With
    // one, the delay routine runs again, and wasPaused tells it to begin the tween itself.
    if (delay > 0.0f)
    {
        wasPaused = true;
        ResumeDelay();
    }
}

void TweenLibrary::OnDestroy()
{
    // A tween that goes with its object leaves the list with it.
    if (args.IsNull())
        return;
    brisol::ArrayList& list = **tweens;
    const int32_t index = list.IndexOf(Ref<brisol::Object>(args));
    if (index >= 0)
        list.RemoveAt(index);
}

void TweenLibrary::ResumeDelay()
{
    StartCoroutine(WordString(Word::DelayRoutineName));
}

void TweenLibrary::FrameStep()
{
    // Tested before the step, so the end is applied one frame after percentage passes it. With a
    // time of 1 and frames of 0.4, the steps apply 0, 0.4 and 0.8, percentage becomes 1.2, and the
    // fourth frame completes.
    const bool running = reverse ? percentage > 0.0f : percentage < 1.0f;
    if (running)
        StepTween();
    else
        CompleteTween();
}

void TweenLibrary::StepTween()
{
    (this->*applier)();
    if (KeysOfThisFrame().onUpdate && !m_FrameKeys.isChild)
        SendCallback(Word::OnUpdate);
    AdvancePercentage();
}

const TweenLibrary::FrameKeys& TweenLibrary::KeysOfThisFrame()
{
    brisol::Hashtable& table = *args;
    if (m_FrameKeys.version != table.GetVersion())
    {
        m_FrameKeys.version = table.GetVersion();
        m_FrameKeys.onUpdate = Table::Has(table, Word::OnUpdate);
        m_FrameKeys.isChild = Table::Has(table, Word::IsChild);
        m_FrameKeys.lookTarget = Table::Has(table, Word::LookTarget);
    }
    return m_FrameKeys;
}

void TweenLibrary::AdvancePercentage()
{
    if (useRealTime)
    {
        const float now = OrvexEngine::Time::get_realtimeSinceStartup();
        runningTime += now - lastRealTime;
        lastRealTime = now;
    }
    else
        runningTime += OrvexEngine::Time::get_deltaTime();
    if (time > 0.0f)
        percentage = reverse ? 1.0f - runningTime / time : runningTime / time;
    else
        percentage = reverse ? 0.0f : 1.0f; // no duration: done, even in a frame without time
}

void TweenLibrary::CompleteTween()
{
    isRunning = false;
    // Snaps an overshoot such as 1.2 or -0.2 to exactly 1 or 0, so the last apply lands on the
    // target.
    percentage = percentage > 0.5f ? 1.0f : 0.0f;
    (this->*applier)();
    if (Table::IsWord(type.Get(), Word::Value))
        SendCallback(Word::OnUpdate);
    if (loopType == static_cast<int32_t>(LoopType::None))
        Dispose();
    else
        LoopTween();
    SendCallback(Word::OnComplete);
}

void TweenLibrary::LoopTween()
{
    if (loopType == static_cast<int32_t>(LoopType::Loop))
    {
        runningTime = 0.0f;
        percentage = 0.0f;
        (this->*applier)();
    }
    else if (loopType == static_cast<int32_t>(LoopType::PingPong))
    {
        // percentage stays at the end just reached, which is where the opposite direction begins:
        // from 1, a quarter of the time later it is 0.75.
        reverse = !reverse;
        runningTime = 0.0f;
    }
    StartCoroutine(WordString(Word::RestartRoutineName));
}

void TweenLibrary::SendCallback(Word callback)
{
    if (args.IsNull() || !Table::Has(*args, callback) || Table::Has(*args, Word::IsChild))
        return;
    const CallbackKeys keys = KeysOf(callback);
    Ref<GameObject> receiver = get_gameObject();
    if (Table::Has(*args, keys.receiver))
        receiver = Table::GetObject<GameObject>(*args, keys.receiver);
    Ref<brisol::String> message = brisol::RefCast<brisol::String>(Table::Get(*args, callback));
    // The cast gives null for a null value as well as for one that is no string. Either one
    // removes the component, and OnDestroy takes its table off the list.
    if (message.IsNull())
    {
        OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Message::kCallbackNotString), Ref<brisol::Object>(this));
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(this));
        return;
    }
    if (!receiver)
        return;
    receiver->SendMessage(message, Table::Get(*args, keys.argument), OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void TweenLibrary::Dispose()
{
    brisol::ArrayList& list = **tweens;
    const int32_t count = list.get_Count();
    for (int32_t index = 0; index < count; ++index)
    {
        Ref<brisol::Hashtable> table = brisol::RefCast<brisol::Hashtable>(list[index]);
        if (!table.IsNull() && SameText(Table::GetString(*table, Word::Id).Get(), id.Get()))
        {
            // The loop has to stop after this removal, as count was taken before it and would run
            // past the end of the list.
            list.RemoveAt(index);
            break;
        }
    }
    OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(this));
}

// Settles clashes with running tweens of the same type and method on this object. One whose table
// differs gives way to this tween; if the tables are equal, this tween is disposed instead. So a
// second move to another position replaces the first, while a second move to the same position
// goes itself. A component of the value type ends the search.
void TweenLibrary::ResolveConflicts()
{
    Ref<brisol::Array> components = get_gameObject()->GetComponents<TweenLibrary>();
    const size_t count = components.IsNull() ? 0 : components->GetLength();
    for (size_t index = 0; index < count; ++index)
    {
        Ref<TweenLibrary> other = brisol::RefCast<TweenLibrary>(components->GetObject(index));
        if (other.IsNull())
            continue;
        if (Table::IsWord(other->type.Get(), Word::Value))
            return;
        if (!other->isRunning || !SameText(other->type.Get(), type.Get()))
            continue;
        if (!SameText(other->method.Get(), method.Get()))
            return;
        brisol::Hashtable& theirs = *other->args;
        if (theirs.get_Count() != args->get_Count())
        {
            other->Dispose();
            return;
        }
        for (auto [key, value] : *args)
        {
            Ref<brisol::Object> theirValue;
            if (!theirs.TryGetValue(key, theirValue))
            {
                other->Dispose();
                return;
            }
            // Tables that differ in Id alone still count as equal.
            if (!brisol::ObjectEquals(theirValue.Get(), value.Get()) &&
                !brisol::ObjectEquals(key.Get(), WordString(Word::Id)))
            {
                other->Dispose();
                return;
            }
        }
        Dispose();
    }
}

// Clearing applier keeps BeginTween from setting isRunning. Control returns to the caller, which
// must not set applier again afterwards.
void TweenLibrary::RefuseToRun(const char* message)
{
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(message), Ref<brisol::Object>(this));
    applier = nullptr;
    Dispose();
}

} // namespace Tween
