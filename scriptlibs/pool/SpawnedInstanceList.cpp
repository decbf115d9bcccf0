/*
 * Backs a list-shaped wrapper whose reads go to the list it was given and whose changes are
 * refused. CopyTo checks its target before the first write, so a failed check leaves the target as
 * it was. The mutators ignore their arguments and all leave through the same shared raise.
 */
#include "scriptlibs/pool/SpawnedInstanceList.h"

#include "scriptlibs/pool/NamedView.h"

namespace ScriptLibs
{

BRISOL_REGISTER(SpawnedInstanceList, "Bilm", "PoolManagement")
void SpawnedInstanceList::Bind(brisol::ClassBuilder<SpawnedInstanceList>& c)
{
    c.Field("instances", &SpawnedInstanceList::m_Instances, brisol::kFieldPrivate);
}

void SpawnedInstanceList::CopyTo(brisol::Ref<brisol::Array> array, int32_t arrayIndex)
{
    if (!array)
        brisol::Raise<brisol::ArgumentNullException>("Value cannot be null.\nParameter name: array");
    const int32_t count = m_Instances->get_Count();
    // The sum is made in size_t so that two large int32_t values cannot overflow. The negative
    // test comes first because a cast -1 plus a count of 3 would wrap round to 2 and pass. With 3
    // instances and index 2, a length of 5 just fits and 4 raises.
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + static_cast<size_t>(count) > array->GetLength())
        brisol::Raise<brisol::ArgumentException>("Destination array was not long enough.");
    for (int32_t index = 0; index < count; ++index)
        brisol::ArraySlots<brisol::Ref<OrvexEngine::Transform>>::Set(
            array.Get(), static_cast<size_t>(arrayIndex + index), m_Instances->get_Item(index));
}

void SpawnedInstanceList::Add(const brisol::Ref<OrvexEngine::Transform>&)
{
    RaiseReadOnlyView();
}
void SpawnedInstanceList::Insert(int32_t, const brisol::Ref<OrvexEngine::Transform>&)
{
    RaiseReadOnlyView();
}
bool SpawnedInstanceList::Remove(const brisol::Ref<OrvexEngine::Transform>&)
{
    // No return value follows because the raise never comes back.
    RaiseReadOnlyView();
}
void SpawnedInstanceList::RemoveAt(int32_t)
{
    RaiseReadOnlyView();
}
void SpawnedInstanceList::Clear()
{
    RaiseReadOnlyView();
}
void SpawnedInstanceList::set_Item(int32_t, const brisol::Ref<OrvexEngine::Transform>&)
{
    RaiseReadOnlyView();
}

} // namespace ScriptLibs
