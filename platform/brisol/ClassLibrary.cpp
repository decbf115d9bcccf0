#include "platform/brisol/ClassLibrary.h"

#include "platform/brisol/ArrayList.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/GC.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/Math.h"

namespace brisol
{

void RegisterClassLibrary()
{
    // Each StaticClass builds and lists its record on first use.
    const Class* (*const classes[])() = {
        &GC::StaticClass,           &Delegate::StaticClass,    &MulticastDelegate::StaticClass,
        &IDisposable::StaticClass,  &IEnumerator::StaticClass, &CoroutineEnumerator::StaticClass,
        &IList::StaticClass,        &IDictionary::StaticClass, &ArrayList::StaticClass,
        &Hashtable::StaticClass,    &GetGenericListDefinition, &GetGenericDictionaryDefinition,
        &GetGenericStackDefinition, &Closure::StaticClass,
    };
    for (const auto staticClass : classes)
        staticClass();
}

} // namespace brisol
