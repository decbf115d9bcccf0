/*
 * Keeps one state object per control id in a class-wide table and creates it on first request. A
 * caller that asks with the same id and type in a later event gets the same object back, which is
 * how state outlives an event.
 */
#include "scriptapi/GUIControlStateCache.h"

#include "platform/brisol/ClassStatics.h"

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/New.h"

namespace OrvexEngine
{

namespace
{
using StateTable = brisol::Dictionary<int32_t, brisol::Ref<brisol::Object>>;
brisol::ClassStatic<brisol::Ref<StateTable>> s_States;
} // namespace

BRISOL_REGISTER(GUIControlStateCache, "OrvexEngine", "OrvexEngine")
void GUIControlStateCache::Bind(brisol::ClassBuilder<GUIControlStateCache>& c)
{
    c.Flags(brisol::kClassSealed);
    c.StaticConstructor(&GUIControlStateCache::StaticConstructor);
    c.Method<&GUIControlStateCache::GetState>("GetState");
}

void GUIControlStateCache::StaticConstructor()
{
    s_States = brisol::New<StateTable>();
}

brisol::Ref<brisol::Object> GUIControlStateCache::GetState(brisol::Ref<brisol::Type> type, int32_t controlID)
{
    StaticClass()->EnsureStaticInitialized();
    if (type.IsNull())
        brisol::RaiseNullReference();
    const brisol::Class* klass = type->GetRepresentedClass();
    brisol::Ref<brisol::Object> state;
    // The class must match exactly, so a derived type does not count. If id 7 holds a text editor
    // and a slider state is requested, the editor is replaced.
    if ((*s_States)->TryGetValue(controlID, state) && !state.IsNull() && state->GetClass() == klass)
        return state;
    state = brisol::NewObject(klass);
    if (state.IsNull())
        brisol::RaiseNullReference();
    // A failing constructor raises before the table is written, so the previous entry stays.
    if (brisol::Ref<brisol::Exception> failure = brisol::RunDefaultConstructor(state.Get()); !failure.IsNull())
        brisol::Raise(failure);
    (*s_States)->set_Item(controlID, state);
    return state;
}

} // namespace OrvexEngine
