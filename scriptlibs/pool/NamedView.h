#pragma once

// A read-only dictionary view over a map from name to object: the pool
// registry and a spawn pool's prefab lookup. Readers get the indexer, look-ups,
// the count, the entries and a text form listing the names; every mutating
// member of the dictionary interface raises NotImplementedException. Only the
// owner changes the map, through the protected entry operations.

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"

#include <string>
#include <utility>
#include <vector>

namespace ScriptLibs
{

[[noreturn]] void RaiseReadOnlyView();
[[noreturn]] void RaiseUnknownName(const brisol::Ref<brisol::String>& key, const std::string& known);

template <typename V>
class NamedView : public brisol::Object
{
public:
    using Entries = brisol::Dictionary<brisol::Ref<brisol::String>, brisol::Ref<V>>;

    void ctor() { m_Entries = brisol::New<Entries>(); }

    // KeyNotFoundException holding the key and the text form of the view.
    brisol::Ref<V> get_Item(const brisol::Ref<brisol::String>& key)
    {
        brisol::Ref<V> value;
        if (!m_Entries->TryGetValue(key, value))
            RaiseUnknownName(key, TextForm());
        return value;
    }
    bool ContainsKey(const brisol::Ref<brisol::String>& key) { return m_Entries->ContainsKey(key); }
    bool TryGetValue(const brisol::Ref<brisol::String>& key, brisol::Ref<V>& value)
    {
        return m_Entries->TryGetValue(key, value);
    }
    int32_t get_Count() const { return m_Entries->get_Count(); }
    bool get_IsReadOnly() const { return true; }
    // The (name, object) pairs in the map's order, copied: walking them may
    // change the map.
    std::vector<std::pair<brisol::Ref<brisol::String>, brisol::Ref<V>>> Snapshot()
    {
        std::vector<std::pair<brisol::Ref<brisol::String>, brisol::Ref<V>>> entries;
        m_Entries->ForEach([&](const brisol::Ref<brisol::String>& key, const brisol::Ref<V>& value)
                           { entries.emplace_back(key, value); });
        return entries;
    }
    // "<ViewName>: [name, name]".
    std::string TextForm()
    {
        std::string names;
        m_Entries->ForEach(
            [&](const brisol::Ref<brisol::String>& key, const brisol::Ref<V>&)
            {
                if (!names.empty())
                    names += ", ";
                names += brisol::StringToUTF8(key.Get());
            });
        return std::string(GetClass()->GetName()) + ": [" + names + "]";
    }
    brisol::Ref<brisol::String> ToString() { return brisol::NewStringFromUTF8(TextForm().c_str()); }

    void Add(const brisol::Ref<brisol::String>&, const brisol::Ref<V>&) { RaiseReadOnlyView(); }
    bool Remove(const brisol::Ref<brisol::String>&) { RaiseReadOnlyView(); }
    void Clear() { RaiseReadOnlyView(); }
    void set_Item(const brisol::Ref<brisol::String>&, const brisol::Ref<V>&) { RaiseReadOnlyView(); }

protected:
    void AddEntry(const brisol::Ref<brisol::String>& key, const brisol::Ref<V>& value)
    {
        m_Entries->Add(key, value);
    }
    bool RemoveEntry(const brisol::Ref<brisol::String>& key) { return m_Entries->Remove(key); }
    void ClearEntries() { m_Entries->Clear(); }

    template <typename Builder>
    static void BindMembers(Builder& c)
    {
        c.Field("entries", &NamedView::m_Entries, brisol::kFieldPrivate);
        c.template Method<&NamedView::get_Count>("get_Count");
        c.template Method<&NamedView::get_IsReadOnly>("get_IsReadOnly");
        c.template Method<&NamedView::ToString>("ToString");
    }

    brisol::Ref<Entries> m_Entries;
};

} // namespace ScriptLibs
