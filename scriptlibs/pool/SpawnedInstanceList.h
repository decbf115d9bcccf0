/*
 * Wraps one list by reference and asks it anew on each read, so instances added or removed by
 * another holder of that list show up here at once. The view keeps no copy or count of its own,
 * and ctor has to run before the first read.
 */
#pragma once

// A read-only view of a spawn pool's spawned instances in spawn order; its
// mutating members raise NotImplementedException.

#include "platform/brisol/List.h"
#include "scriptapi/Transform.h"

namespace ScriptLibs
{

class SpawnedInstanceList : public brisol::Object
{
    BRISOL_CLASS(SpawnedInstanceList, brisol::Object)

public:
    using Instances = brisol::List<brisol::Ref<OrvexEngine::Transform>>;

    // Takes over the reference, not the elements: the caller's list and this view stay the same
    // list.
    void ctor(brisol::Ref<Instances> instances) { m_Instances = std::move(instances); }

    int32_t get_Count() const { return m_Instances->get_Count(); }
    brisol::Ref<OrvexEngine::Transform> get_Item(int32_t index) { return m_Instances->get_Item(index); }
    bool Contains(const brisol::Ref<OrvexEngine::Transform>& instance)
    {
        return m_Instances->Contains(instance);
    }
    bool get_IsReadOnly() const { return true; }
    void CopyTo(brisol::Ref<brisol::Array> array, int32_t arrayIndex);
    brisol::Ref<brisol::IEnumerator> GetEnumerator() { return m_Instances->GetEnumerator(); }

    void Add(const brisol::Ref<OrvexEngine::Transform>&);
    void Insert(int32_t, const brisol::Ref<OrvexEngine::Transform>&);
    bool Remove(const brisol::Ref<OrvexEngine::Transform>&);
    void RemoveAt(int32_t);
    void Clear();
    void set_Item(int32_t, const brisol::Ref<OrvexEngine::Transform>&);

private:
    // Read without a null check, so ctor needs a real list.
    brisol::Ref<Instances> m_Instances;
};

} // namespace ScriptLibs
