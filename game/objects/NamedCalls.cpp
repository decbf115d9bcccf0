/*
 * Finds and invokes members by name at run time, passing a member's exception on to the caller.
 */
#include "game/objects/NamedCalls.h"

#include "platform/brisol/Class.h"

namespace Game::NamedCalls
{
bool Has(const brisol::Ref<brisol::Object>& target, const char* member, int argumentCount)
{
    // A null target answers false here, whereas CallBoxed raises for it.
    return !target.IsNull() && brisol::FindMethod(target->GetClass(), member, argumentCount) != nullptr;
}

brisol::Ref<brisol::Object> CallBoxed(const brisol::Ref<brisol::Object>& target, const char* member,
                                      const brisol::Ref<brisol::Object>* arguments, int count)
{
    if (target.IsNull())
        brisol::RaiseNullReference();
    brisol::Ref<brisol::Exception> raised;
    brisol::Ref<brisol::Object> result = brisol::InvokeByName(target.Get(), member, arguments, count, &raised);
    // InvokeByName hands the exception back through raised, so it is checked before the result is
    // used.
    if (raised)
        brisol::Raise(raised);
    return result;
}
} // namespace Game::NamedCalls
