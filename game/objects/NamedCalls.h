#pragma once

// Calls by member name on the run's objects whose members other parts of
// the game provide (the runner's power-ups, the screens): each argument is
// boxed, what the member raises is raised, and `Has` tells whether the
// object's class answers the member at all.

#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/Ref.h"

namespace Game::NamedCalls
{
bool Has(const brisol::Ref<brisol::Object>& target, const char* member, int argumentCount);

brisol::Ref<brisol::Object> CallBoxed(const brisol::Ref<brisol::Object>& target, const char* member,
                                      const brisol::Ref<brisol::Object>* arguments, int count);

// Objects go as they are, values boxed.
template <typename T>
brisol::Ref<brisol::Object> AsArgument(const T& value)
{
    if constexpr (brisol::IsRef<T>::value)
        return brisol::Ref<brisol::Object>(value.Get());
    else
        return brisol::Box(value);
}

template <typename... Arguments>
brisol::Ref<brisol::Object> Call(const brisol::Ref<brisol::Object>& target, const char* member,
                                 const Arguments&... arguments)
{
    if constexpr (sizeof...(Arguments) == 0)
        return CallBoxed(target, member, nullptr, 0);
    else
    {
        const brisol::Ref<brisol::Object> boxed[] = {AsArgument(arguments)...};
        return CallBoxed(target, member, boxed, static_cast<int>(sizeof...(Arguments)));
    }
}

template <typename Result, typename... Arguments>
Result Value(const brisol::Ref<brisol::Object>& target, const char* member, const Arguments&... arguments)
{
    return brisol::UnboxOrRaise<Result>(Call(target, member, arguments...).Get());
}

// An object answer as T, or null when it is none or of another class.
template <typename T, typename... Arguments>
brisol::Ref<T> ObjectOf(const brisol::Ref<brisol::Object>& target, const char* member, const Arguments&... arguments)
{
    const brisol::Ref<brisol::Object> result = Call(target, member, arguments...);
    if (result.IsNull() || !result->GetClass()->IsSubclassOf(brisol::ClassOf<T>()))
        return nullptr;
    return brisol::Ref<T>::FromObject(result.Get());
}
} // namespace Game::NamedCalls
