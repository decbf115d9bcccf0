#pragma once

#include "Runtime/Utilities/LabelledAllocator.h"

#include <cstring>
#include <map>
#include <set>
#include <utility>

// Old names of renamed fields, so data stored under an old name is found under
// the new one. The key is (type name, new field name): the type is the wanted
// type of the structure that holds the field (the class name at the root).
class FieldRenameTable
{
public:
    struct TextLess
    {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
        bool operator()(const std::pair<const char*, const char*>& a,
                        const std::pair<const char*, const char*>& b) const
        {
            const int first = std::strcmp(a.first, b.first);
            return first != 0 ? first < 0 : std::strcmp(a.second, b.second) < 0;
        }
    };
    using NameSet = std::set<const char*, TextLess, LabelledAllocator<const char*>>;

    // With `copyStrings` every registered text is duplicated under the
    // `Serialization` label; otherwise the texts must outlive the table.
    explicit FieldRenameTable(bool copyStrings = true);
    ~FieldRenameTable();
    FieldRenameTable(const FieldRenameTable&) = delete;
    FieldRenameTable& operator=(const FieldRenameTable&) = delete;

    void Register(const char* typeName, const char* oldFieldName, const char* newFieldName);

    // The old names of (type, new name) in `table`, or null when there are
    // none; a null table has none.
    static const NameSet* Find(const FieldRenameTable* table, const char* typeName, const char* newFieldName);

    bool Empty() const { return m_Renames.empty(); }

private:
    using Key = std::pair<const char*, const char*>;
    using Map = std::map<Key, NameSet, TextLess, LabelledAllocator<std::pair<const Key, NameSet>>>;

    const char* Keep(const char* text);

    Map m_Renames;
    NameSet m_OwnedTexts;
    bool m_CopyStrings;
};

// The engine-wide table (texts kept as given), created at start-up with the
// engine classes' renames and destroyed at shutdown; built on first use before
// start-up.
FieldRenameTable& GetFieldRenameTable();

// Adds a rename to the engine-wide table; the texts must be static.
void RegisterFieldRenameConversion(const char* typeName, const char* oldFieldName, const char* newFieldName);
