#pragma once

#include "Runtime/Director/Playable.h"

#include <typeinfo>

// Casts over the graph's playables, which every frame walks many times: the
// exact type is checked first (the animation playables are final classes, and
// one type's identity is a single object in the program), and only another
// type pays for the full cast, whose answer stays the same.
template <class T>
T* PlayableAs(Playable* playable)
{
    if (playable == nullptr)
        return nullptr;
    if (&typeid(*playable) == &typeid(T))
        return static_cast<T*>(playable);
    return dynamic_cast<T*>(playable);
}

// `Base` reached through whichever of `Candidates` the playable exactly is,
// else through the full cast.
template <class Base, class... Candidates>
Base* PlayableAsOneOf(Playable* playable)
{
    if (playable == nullptr)
        return nullptr;
    const std::type_info* type = &typeid(*playable);
    Base* found = nullptr;
    // The first candidate of the playable's own type answers.
    (void)((type == &typeid(Candidates) && (found = static_cast<Candidates*>(playable)) != nullptr) || ...);
    return found != nullptr ? found : dynamic_cast<Base*>(playable);
}
