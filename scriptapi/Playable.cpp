/*
 * Gives scripts a handle object for a node in the engine's playable graph. Construction draws an
 * id and asks the engine for its half; Dispose, called directly or through Finalize, gives that
 * half back and clears the handle, after which the object counts as null in comparisons.
 * Connections, weights, time and state are not stored here: each call goes to the engine through a
 * static InternalCall built on first use. Weight, connect and disconnect calls check their ports
 * first and raise a script exception instead of passing on a rejected index.
 */
#include "scriptapi/Playable.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/Finalizers.h"
#include "scriptapi/InternalCall.h"

#include <string>
#include <utility>

// Common front of the signature texts below. It is joined to the method part by literal
// concatenation, so it must stay a string literal and not become a variable.
#define ORVEX_PLAYABLE_CALL "OrvexEngine.Experimental.Director.Playable::"

BRISOL_REGISTER_ENUM(OrvexEngine::Experimental::Director::PlayState, "OrvexEngine",
                     "OrvexEngine.Experimental.Director", "PlayState")
{
    c.Value("Paused", OrvexEngine::Experimental::Director::PlayState::Paused);
    c.Value("Playing", OrvexEngine::Experimental::Director::PlayState::Playing);
}

namespace OrvexEngine::Experimental::Director
{

// The four fields take 24 bytes, yet the header asserts 32: m_FrameID and m_TimeScale are each
// followed by 4 bytes of padding. Reordering or resizing a field changes what the director passes.
BRISOL_REGISTER(FrameData, "OrvexEngine", "OrvexEngine.Experimental.Director")
void FrameData::Bind(brisol::ClassBuilder<FrameData>& c)
{
    c.Field("m_FrameID", &FrameData::m_FrameID);
    c.Field("m_Time", &FrameData::m_Time);
    c.Field("m_LastTime", &FrameData::m_LastTime);
    c.Field("m_TimeScale", &FrameData::m_TimeScale);
}

BRISOL_REGISTER(Playable, "OrvexEngine", "OrvexEngine.Experimental.Director")
void Playable::Bind(brisol::ClassBuilder<Playable>& c)
{
    // The handle is inherited from ScriptingHandleObject, but the class is registered with
    // brisol::Object as its base, so the field is listed here with Playable's own.
    c.Field("m_NativeHandle", &Playable::m_NativeHandle, brisol::kFieldPrivate);
    c.Field("m_UniqueId", &Playable::m_UniqueId, brisol::kFieldPrivate);
    c.Method<&Playable::Dispose>("Dispose");
    // Connect is overloaded, so its bare address would be ambiguous as a template argument; the
    // cast picks one overload. Both are registered under the same script name.
    c.Method<static_cast<bool (*)(brisol::Ref<Playable>, brisol::Ref<Playable>)>(&Playable::Connect)>("Connect");
    c.Method<static_cast<bool (*)(brisol::Ref<Playable>, brisol::Ref<Playable>, int32_t, int32_t)>(
        &Playable::Connect)>("Connect");
    c.Method<&Playable::Disconnect>("Disconnect");
    c.Method<&Playable::GetInputWeight>("GetInputWeight");
    c.Method<&Playable::SetInputWeight>("SetInputWeight");
    c.Method<&Playable::GetInput>("GetInput");
    c.Method<&Playable::GetOutput>("GetOutput");
    using SlotArray = brisol::Ref<brisol::Array> (Playable::*)();
    using SlotList = void (Playable::*)(brisol::Ref<brisol::List<brisol::Ref<Playable>>>);
    // The two aliases do the same job for the slot getters: SlotArray selects the form that
    // returns an array, SlotList the form that fills a caller's list.
    c.Method<static_cast<SlotArray>(&Playable::GetInputs)>("GetInputs");
    c.Method<static_cast<SlotArray>(&Playable::GetOutputs)>("GetOutputs");
    c.Method<static_cast<SlotList>(&Playable::GetInputs)>("GetInputs");
    c.Method<static_cast<SlotList>(&Playable::GetOutputs)>("GetOutputs");
    c.Method<&Playable::get_inputCount>("get_inputCount");
    c.Method<&Playable::get_outputCount>("get_outputCount");
    c.Method<&Playable::get_time>("get_time");
    c.Method<&Playable::set_time>("set_time");
    c.Method<&Playable::get_state>("get_state");
    c.Method<&Playable::set_state>("set_state");
    c.Method<&Playable::ClearInputs>("ClearInputs");
    c.Method<&Playable::ComparePlayables>("ComparePlayables");
    c.Method<&Playable::Equals>("Equals");
    c.Method<&Playable::GetHashCode>("GetHashCode");
    c.Method<&Playable::GenerateUniqueId>("GenerateUniqueId");
}

// The id is drawn before the engine half is created, so m_UniqueId is already set when the engine
// receives this object.
void Playable::ctor()
{
    m_UniqueId = GenerateUniqueId();
    InstantiateEnginePlayable();
}

// Covers objects that were never disposed by hand; Dispose switches this finalizer off when it has
// run.
void Playable::Finalize()
{
    Dispose();
}

// The order matters. The engine call receives the object itself, so the handle must still be in it
// during the release. Clearing it afterwards makes IsAlive false, and suppressing the finalizer
// avoids a needless second pass through here.
void Playable::Dispose()
{
    ReleaseEnginePlayable();
    m_NativeHandle = nullptr;
    brisol::SuppressFinalize(this);
}

int32_t Playable::GenerateUniqueId()
{
    static InternalCall<int32_t()> icall{ORVEX_PLAYABLE_CALL "GenerateUniqueId()"};
    return icall();
}

void Playable::InstantiateEnginePlayable()
{
    static InternalCall<void(brisol::Object*)> icall{ORVEX_PLAYABLE_CALL "InstantiateEnginePlayable()"};
    icall(this);
}

void Playable::ReleaseEnginePlayable()
{
    static InternalCall<void(brisol::Object*)> icall{ORVEX_PLAYABLE_CALL "ReleaseEnginePlayable()"};
    icall(this);
}

int32_t Playable::GetUniqueIDInternal()
{
    static InternalCall<int32_t(brisol::Object*)> icall{ORVEX_PLAYABLE_CALL "GetUniqueIDInternal()"};
    return icall(this);
}

// Treats a null reference and a released playable alike. Null against released is true, null
// against alive is false, and only two alive playables have their engine ids compared. The early
// return also keeps GetUniqueIDInternal from being called on a null reference.
bool Playable::ComparePlayables(brisol::Ref<Playable> a, brisol::Ref<Playable> b)
{
    const bool aNull = a.IsNull() || !a->IsAlive();
    const bool bNull = b.IsNull() || !b->IsAlive();
    if (aNull || bNull)
        return aNull == bNull;
    return a->GetUniqueIDInternal() == b->GetUniqueIDInternal();
}

bool Playable::Equals(brisol::Ref<brisol::Object> other)
{
    // The cast yields null for a null reference and for an object of another type, so an alive
    // playable is unequal to both.
    auto* playable = dynamic_cast<Playable*>(other.Get());
    return ComparePlayables(brisol::Ref<Playable>(this), brisol::Ref<Playable>(playable));
}

// Accepts 0 up to the current input count minus 1, and also -1 when acceptAny is set. With two
// inputs, 0 and 1 pass and 2 raises; with no inputs, every non-negative index raises. The count is
// asked from the engine each time, so it follows changes to the graph.
void Playable::CheckInputIndex(int32_t index, bool acceptAny)
{
    if (index == -1 && acceptAny)
        return;
    // Relies on Raise not returning: a negative index would otherwise pass the count test below.
    if (index < 0)
        brisol::Raise<brisol::IndexOutOfRangeException>("Index must be non-negative");
    const int32_t count = get_inputCount();
    if (index < count)
        return;
    const std::string message = "inputIndex " + std::to_string(index) +
                                " is greater than the number of available inputs (" + std::to_string(count) +
                                ").";
    brisol::Raise<brisol::IndexOutOfRangeException>(message.c_str());
}

bool Playable::Connect(brisol::Ref<Playable> source, brisol::Ref<Playable> target)
{
    // -1 is the value CheckInputIndex lets through when acceptAny is set.
    return Connect(std::move(source), std::move(target), -1, -1);
}

bool Playable::Connect(brisol::Ref<Playable> source, brisol::Ref<Playable> target, int32_t sourceOutputPort,
                       int32_t targetInputPort)
{
    // Comparing with an empty reference catches a released source as well as a null one, which a
    // plain IsNull would miss.
    if (ComparePlayables(source, brisol::Ref<Playable>()))
        brisol::RaiseNullReference("Playable::Connect: the source playable is null");
    source->CheckInputIndex(sourceOutputPort, true);
    if (target.IsNull())
        brisol::RaiseNullReference();
    target->CheckInputIndex(targetInputPort, true);
    static InternalCall<int32_t(brisol::Object*, brisol::Object*, int32_t, int32_t)> icall{
        ORVEX_PLAYABLE_CALL
        "ConnectInternal(OrvexEngine.Experimental.Director.Playable,OrvexEngine.Experimental."
        "Director.Playable,System.Int32,System.Int32)"};
    return icall(source.Get(), target.Get(), sourceOutputPort, targetInputPort) != 0;
}

void Playable::Disconnect(brisol::Ref<Playable> target, int32_t inputPort)
{
    if (ComparePlayables(target, brisol::Ref<Playable>()))
        brisol::RaiseNullReference("Playable::Disconnect: the target playable is null");
    // Unlike in Connect, -1 is refused here: the caller must name the input to cut.
    target->CheckInputIndex(inputPort, false);
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        ORVEX_PLAYABLE_CALL "DisconnectInternal(OrvexEngine.Experimental.Director.Playable,System.Int32)"};
    icall(target.Get(), inputPort);
}

float Playable::GetInputWeight(int32_t index)
{
    CheckInputIndex(index, false);
    static InternalCall<float(brisol::Object*, int32_t)> icall{ORVEX_PLAYABLE_CALL
                                                               "GetInputWeightInternal(System.Int32)"};
    return icall(this, index);
}

bool Playable::SetInputWeight(int32_t index, float weight)
{
    CheckInputIndex(index, false);
    static InternalCall<int32_t(brisol::Object*, int32_t, float)> icall{
        ORVEX_PLAYABLE_CALL "SetInputWeightInternal(System.Int32,System.Single)"};
    // The engine's int32_t answer is narrowed to bool, with 0 as failure.
    return icall(this, index, weight) != 0;
}

brisol::Ref<Playable> Playable::GetInput(int32_t index)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, int32_t)> icall{ORVEX_PLAYABLE_CALL
                                                                            "GetInput(System.Int32)"};
    // No index check is made on this side. An empty result, or an object that is not a Playable,
    // becomes a null reference through the cast.
    return brisol::Ref<Playable>(dynamic_cast<Playable*>(icall(this, index).Get()));
}

brisol::Ref<Playable> Playable::GetOutput(int32_t index)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, int32_t)> icall{ORVEX_PLAYABLE_CALL
                                                                            "GetOutput(System.Int32)"};
    return brisol::Ref<Playable>(dynamic_cast<Playable*>(icall(this, index).Get()));
}

brisol::Ref<brisol::Array> Playable::GetInputs()
{
    static InternalCall<ScriptingArrayRef(brisol::Object*)> icall{ORVEX_PLAYABLE_CALL "GetInputs()"};
    return icall(this);
}

brisol::Ref<brisol::Array> Playable::GetOutputs()
{
    static InternalCall<ScriptingArrayRef(brisol::Object*)> icall{ORVEX_PLAYABLE_CALL "GetOutputs()"};
    return icall(this);
}

// Replaces the list's content with one entry per slot. Empty slots are added as null and not
// skipped, so a list index equals the slot number. The static_cast does no type check and relies
// on the array holding Playables or nulls.
void Playable::FillList(const brisol::Ref<brisol::List<brisol::Ref<Playable>>>& results,
                        const brisol::Ref<brisol::Array>& slots)
{
    results->Clear();
    for (size_t index = 0; index < slots->GetLength(); ++index)
        results->Add(brisol::Ref<Playable>(static_cast<Playable*>(slots->GetObject(index).Get())));
}

void Playable::GetInputs(brisol::Ref<brisol::List<brisol::Ref<Playable>>> results)
{
    if (results.IsNull())
        brisol::Raise<brisol::ArgumentException>("The results list cannot be null");
    // The inner call without arguments picks the array overload, so this does not recurse. The
    // array is fetched before FillList clears the list.
    FillList(results, GetInputs());
}

void Playable::GetOutputs(brisol::Ref<brisol::List<brisol::Ref<Playable>>> results)
{
    if (results.IsNull())
        brisol::Raise<brisol::ArgumentException>("The results list cannot be null");
    FillList(results, GetOutputs());
}

int32_t Playable::get_inputCount()
{
    static InternalCall<int32_t(brisol::Object*)> icall{ORVEX_PLAYABLE_CALL "get_inputCount()"};
    return icall(this);
}

int32_t Playable::get_outputCount()
{
    static InternalCall<int32_t(brisol::Object*)> icall{ORVEX_PLAYABLE_CALL "get_outputCount()"};
    return icall(this);
}

double Playable::get_time()
{
    static InternalCall<double(brisol::Object*)> icall{ORVEX_PLAYABLE_CALL "get_time()"};
    return icall(this);
}

void Playable::set_time(double time)
{
    static InternalCall<void(brisol::Object*, double)> icall{ORVEX_PLAYABLE_CALL "set_time(System.Double)"};
    icall(this, time);
}

PlayState Playable::get_state()
{
    static InternalCall<int32_t(brisol::Object*)> icall{ORVEX_PLAYABLE_CALL "get_state()"};
    // The number is cast without a range check, so PlayState's values must stay equal to the
    // engine's.
    return PlayState(icall(this));
}

void Playable::set_state(PlayState state)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        ORVEX_PLAYABLE_CALL "set_state(OrvexEngine.Experimental.Director.PlayState)"};
    icall(this, int32_t(state));
}

void Playable::ClearInputs()
{
    static InternalCall<void(brisol::Object*)> icall{ORVEX_PLAYABLE_CALL "ClearInputs()"};
    icall(this);
}

} // namespace OrvexEngine::Experimental::Director
