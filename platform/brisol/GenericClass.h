#pragma once

// Script class templates of one type parameter, as the core library's own
// generic collections are made: every instantiation is a class of its own,
// flagged generic, named like the others ("Spawner`1") and found through
// ClassOf rather than by name, with its type argument as the element class.
//
//   template <typename T>
//   class Spawner : public Behaviour
//   {
//       BRISOL_CLASS(Spawner, Behaviour)
//       ...
//   };
//   BRISOL_REGISTER_GENERIC(Spawner, "Bilm", "Game", "Spawner`1")
//   template <typename T>
//   void Spawner<T>::Bind(brisol::ClassBuilder<Spawner>& c) { ... }
//
// In the header, at the namespace of the template, since every
// instantiation's record is built where it is first used.

#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Registration.h"

#define BRISOL_REGISTER_GENERIC(Template, imageName, namespaceName, className)                               \
    template <typename BrisolArgument>                                                                       \
    const ::brisol::Class* Template<BrisolArgument>::StaticClass()                                           \
    {                                                                                                        \
        static ::brisol::ClassSlot slot;                                                                     \
        return slot.Resolve(                                                                                 \
            [](::brisol::ClassSlot& building)                                                                \
            {                                                                                                \
                return ::brisol::ClassBuilder<Template>::Build(                                              \
                    imageName, namespaceName, className,                                                     \
                    [](::brisol::ClassBuilder<Template>& c)                                                  \
                    {                                                                                        \
                        c.Generic(::brisol::ClassOf<BrisolArgument>());                                      \
                        Template::Bind(c);                                                                   \
                    },                                                                                       \
                    building, false);                                                                        \
            });                                                                                              \
    }
