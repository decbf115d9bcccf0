/*
 * Binds methods to delegates, and compares, combines, removes and calls them. A delegate is either
 * single, with a target and a method, or combined, with an array of single entries;
 * GetInvocationList presents both as a list for the other methods to work on. Binding is checked
 * in Initialize, which NewDelegate calls and MakeCombined reaches through it. Combine and Remove
 * leave their arguments unchanged and return a new delegate or an existing one. A call runs the
 * entries in order and returns the last result.
 */
#include "platform/brisol/Delegate.h"

#include "platform/brisol/Invoke.h"

namespace brisol
{

BRISOL_REGISTER(Delegate, kCoreLibraryImageName, "System")
void Delegate::Bind(ClassBuilder<Delegate>& c)
{
    c.Flags(kClassAbstract);
    // These two fields hold references. The collector follows registered fields, so registering
    // them lets it find cycles that run through a delegate.
    c.Field("_target", &Delegate::m_Target, kFieldPrivate);
    c.Field("delegates", &Delegate::m_Invocations, kFieldPrivate);
    c.Method<&Delegate::get_Target>("get_Target");
    c.Method<&Delegate::Combine>("Combine");
    c.Method<&Delegate::Remove>("Remove");
}

BRISOL_REGISTER(MulticastDelegate, kCoreLibraryImageName, "System")
void MulticastDelegate::Bind(ClassBuilder<MulticastDelegate>& c)
{
    c.Flags(kClassAbstract);
}

namespace
{

constexpr const char* kIncompatibleMethod =
    "Cannot bind to the target method because its signature or security "
    "transparency is not compatible with that of the delegate type.";

// Targets are compared by identity, not by value, and methods by the address of their record.
bool SameEntry(const Delegate* a, const Delegate* b)
{
    return a->get_Target().Get() == b->get_Target().Get() && a->GetMethod() == b->GetMethod();
}

Ref<Object> CallOne(Delegate* entry, void* const* arguments)
{
    const Method* method = entry->GetMethod();
    // The local reference holds the target for the length of the call, even if the method drops
    // the delegate that led to it.
    Ref<Object> target = entry->get_Target();
    return method->invoker(*method, method->isStatic ? nullptr : target.Get(), arguments);
}

} // namespace

void Delegate::Initialize(Delegate* delegate, Ref<Object> target, const Method* method)
{
    if (method == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: method");
    if (!method->isStatic)
    {
        if (target.IsNull())
            Raise<ArgumentException>("Delegate to an instance method cannot have null 'this'.");
        if (!target->GetClass()->IsSubclassOf(method->declaringClass))
            Raise<ArgumentException>(kIncompatibleMethod);
        // The override is chosen once, here. A base method bound to a derived object is stored as
        // the derived method, so it equals a delegate made from the override directly.
        method = GetOverride(target->GetClass(), method);
    }
    // Without the signature nothing could tell a method taking a string from
    // one taking a number: a delegate class without Invoke binds nothing.
    const Method* invoke = FindMethod(delegate->GetClass(), "Invoke", -1, kMethodSearchInstanceOnly);
    if (invoke == nullptr)
        Raise<ArgumentException>(
            ("Delegate type '" + delegate->GetClass()->GetFullName() + "' has no Invoke method.").c_str());
    // The types must be equal, with no conversion: a method taking Object does not bind to an
    // Invoke taking String.
    if (invoke->parameterTypes != method->parameterTypes || invoke->returnType != method->returnType)
        Raise<ArgumentException>(kIncompatibleMethod);
    // A target given along with a static method is not kept, so it is neither held alive nor
    // counted in comparisons.
    delegate->m_Target = method->isStatic ? nullptr : std::move(target);
    delegate->m_Method = method;
    delegate->m_Invocations = nullptr;
}

Ref<Delegate> NewDelegate(const Class* delegateClass, Ref<Object> target, const Method* method)
{
    // Delegate and MulticastDelegate are themselves abstract and so are refused as well.
    if (delegateClass == nullptr || !delegateClass->IsSubclassOf(Delegate::StaticClass(), false) ||
        delegateClass->IsAbstract())
        Raise<ArgumentException>("Type must derive from Delegate.");
    Ref<Object> object = NewObject(delegateClass);
    if (object.IsNull())
        RaiseOutOfMemory();
    Ref<Delegate> delegate(static_cast<Delegate*>(object.Get()));
    Delegate::Initialize(delegate.Get(), std::move(target), method);
    return delegate;
}

// Finds a method by its invoker pointer, looking in the class itself and then up through its
// parents, so the nearest match wins. If null is returned and passed on to Initialize, that raises
// ArgumentNullException.
const Method* FindMethodRecord(const Class* klass, Invoker invoker)
{
    for (; klass != nullptr; klass = klass->GetParent())
    {
        for (const Method& method : klass->GetMethods())
        {
            if (method.invoker == invoker)
                return &method;
        }
    }
    return nullptr;
}

std::vector<Ref<Delegate>> Delegate::GetInvocationList() const
{
    std::vector<Ref<Delegate>> list;
    if (m_Invocations.IsNull())
    {
        // A single delegate is its own only entry. The cast is needed because the list hands out
        // non-const references.
        list.emplace_back(const_cast<Delegate*>(this));
        return list;
    }
    list.reserve(m_Invocations->GetLength());
    for (size_t index = 0; index < m_Invocations->GetLength(); ++index)
        list.emplace_back(static_cast<Delegate*>(m_Invocations->GetObject(index).Get()));
    return list;
}

int Delegate::GetInvocationCount() const
{
    return m_Invocations.IsNull() ? 1 : static_cast<int>(m_Invocations->GetLength());
}

bool Delegate::Equals(const Delegate* other) const
{
    if (other == nullptr || other->GetClass() != GetClass())
        return false;
    // Two single delegates are compared without building lists. A single and a combined one always
    // differ in length, as MakeCombined makes no list of fewer than two.
    if (m_Invocations.IsNull() && other->m_Invocations.IsNull())
        return SameEntry(this, other);
    const std::vector<Ref<Delegate>> mine = GetInvocationList();
    const std::vector<Ref<Delegate>> theirs = other->GetInvocationList();
    if (mine.size() != theirs.size())
        return false;
    for (size_t index = 0; index < mine.size(); ++index)
    {
        if (!SameEntry(mine[index].Get(), theirs[index].Get()))
            return false;
    }
    return true;
}

// No entries give null, and one gives that entry itself without a wrapper. Only two or more make a
// new delegate, whose array holds single entries, since its callers pass flattened lists.
Ref<Delegate> Delegate::MakeCombined(const Class* delegateClass, const std::vector<Ref<Delegate>>& entries)
{
    if (entries.empty())
        return nullptr;
    if (entries.size() == 1)
        return entries.front();
    Ref<Array> invocations = NewArray(Delegate::StaticClass(), entries.size());
    for (size_t index = 0; index < entries.size(); ++index)
        invocations->SetObject(index, entries[index].Get());
    const Ref<Delegate>& last = entries.back();
    // The combined delegate takes the last entry's target and method as its own, so get_Target
    // answers for the last one. The array is set afterwards because Initialize clears it.
    Ref<Delegate> combined = NewDelegate(delegateClass, last->get_Target(), last->GetMethod());
    combined->m_Invocations = std::move(invocations);
    return combined;
}

Ref<Delegate> Delegate::Combine(Ref<Delegate> a, Ref<Delegate> b)
{
    if (a.IsNull())
        return b;
    if (b.IsNull())
        return a;
    if (a->GetClass() != b->GetClass())
        Raise<ArgumentException>("Delegates must be of the same type.");
    std::vector<Ref<Delegate>> entries = a->GetInvocationList();
    std::vector<Ref<Delegate>> added = b->GetInvocationList();
    // The entries of b follow those of a, and duplicates stay: adding the same handler twice makes
    // it run twice.
    entries.insert(entries.end(), added.begin(), added.end());
    return MakeCombined(a->GetClass(), entries);
}

Ref<Delegate> Delegate::Remove(Ref<Delegate> source, Ref<Delegate> value)
{
    if (source.IsNull() || value.IsNull())
        return source;
    if (source->GetClass() != value->GetClass())
        Raise<ArgumentException>("Delegates must be of the same type.");
    std::vector<Ref<Delegate>> entries = source->GetInvocationList();
    const std::vector<Ref<Delegate>> removed = value->GetInvocationList();
    // Besides saving the search, this keeps the unsigned subtraction below from wrapping.
    if (removed.size() > entries.size())
        return source;
    // Looks for the removed entries as one unbroken run, from the end backwards, and takes out
    // only the last such run. For [A, B, A, C] without [A], start tries 3, then matches at 2 and
    // leaves [A, B, C]. The decrement inside the test lets position 0 be tried too.
    for (size_t start = entries.size() - removed.size() + 1; start-- > 0;)
    {
        bool matches = true;
        for (size_t index = 0; index < removed.size() && matches; ++index)
            matches = SameEntry(entries[start + index].Get(), removed[index].Get());
        if (matches)
        {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(start),
                          entries.begin() + static_cast<std::ptrdiff_t>(start + removed.size()));
            // Taking out the only entry gives null, so a caller must expect an empty result to be
            // null.
            return MakeCombined(source->GetClass(), entries);
        }
    }
    return source;
}

Ref<Object> Delegate::InvokeWithPointers(void* const* arguments)
{
    if (m_Invocations.IsNull())
        return CallOne(this, arguments);
    // The list never changes, but a call may drop the last reference to this
    // delegate: the snapshot keeps every entry alive until the chain ends.
    std::vector<Ref<Delegate>> snapshot = GetInvocationList();
    Ref<Object> result;
    // Every entry gets the same argument pointers, and each result replaces the one before.
    for (const Ref<Delegate>& entry : snapshot)
        result = CallOne(entry.Get(), arguments);
    return result;
}

Ref<Object> Delegate::DynamicInvoke(const Ref<Object>* arguments, int argumentCount)
{
    std::vector<Ref<Delegate>> snapshot = GetInvocationList();
    Ref<Object> result;
    for (const Ref<Delegate>& entry : snapshot)
    {
        Ref<Exception> exception;
        const Method* method = entry->GetMethod();
        // InvokeBoxed hands back an exception through its last argument. It is raised again here,
        // so the entries after the failing one do not run.
        result = InvokeBoxed(method, method->isStatic ? nullptr : entry->get_Target().Get(), arguments,
                             argumentCount, &exception);
        if (!exception.IsNull())
            Raise(std::move(exception));
    }
    return result;
}

} // namespace brisol
