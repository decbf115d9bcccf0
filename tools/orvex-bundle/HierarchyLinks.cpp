#include "HierarchyLinks.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace
{
// An object as references name it: its data file and local id.
using ObjectKey = std::pair<std::string, int64_t>;

const FieldSetting* FindField(const ObjectDescription& object, const char* name)
{
    for (const FieldSetting& field : object.fields)
        if (field.path.size() == 1 && field.path[0] == name)
            return &field;
    return nullptr;
}

ObjectKey KeyOf(const FileDescription& file, const ContentValue& reference)
{
    return {reference.text.empty() ? file.name : reference.text, reference.localID};
}

std::string Named(const ObjectKey& key)
{
    return "&" + key.first + ":" + std::to_string(key.second);
}

// The component of each pair of a game object's component list.
void CheckComponentList(const FileDescription& file, const FieldSetting& list,
                        std::map<ObjectKey, int>& listedOnLine, BuildMessages& messages)
{
    if (list.value.kind != ContentValue::Kind::kList)
        return;
    std::set<ObjectKey> listedHere;
    for (const ContentValue& pair : list.value.elements)
    {
        for (const ContentMember& member : pair.members)
        {
            if (member.name != "second" || member.value.kind != ContentValue::Kind::kReference)
                continue;
            const ObjectKey key = KeyOf(file, member.value);
            if (!listedHere.insert(key).second)
            {
                messages.Error(list.place, "the game object lists component " + Named(key) + " twice");
                continue;
            }
            const auto [entry, first] = listedOnLine.try_emplace(key, list.place.line);
            if (!first)
                messages.Error(list.place, "component " + Named(key) +
                                               " is listed by another game object too (line " +
                                               std::to_string(entry->second) + ")");
        }
    }
}

void CheckChildList(const FileDescription& file, const FieldSetting& list,
                    std::map<ObjectKey, int>& listedOnLine, BuildMessages& messages)
{
    if (list.value.kind != ContentValue::Kind::kList)
        return;
    for (const ContentValue& child : list.value.elements)
    {
        if (child.kind != ContentValue::Kind::kReference)
            continue;
        const ObjectKey key = KeyOf(file, child);
        const auto [entry, first] = listedOnLine.try_emplace(key, list.place.line);
        if (first)
            continue;
        messages.Error(list.place, entry->second == list.place.line
                                       ? "the transform lists child " + Named(key) + " twice"
                                       : "child " + Named(key) + " is listed by another parent too (line " +
                                             std::to_string(entry->second) + ")");
    }
}

// Climbs from each transform along m_Father; meeting a transform of the same
// climb again means the father link just followed closes a cycle.
void CheckFatherCycles(const std::map<ObjectKey, const FieldSetting*>& fathers, BuildMessages& messages)
{
    std::map<ObjectKey, size_t> climbThatMet;
    size_t climb = 0;
    for (const auto& entry : fathers)
    {
        ++climb;
        ObjectKey at = entry.first;
        for (;;)
        {
            if (!climbThatMet.try_emplace(at, climb).second)
                break;
            const auto found = fathers.find(at);
            if (found == fathers.end() || found->second->value.kind != ContentValue::Kind::kReference)
                break;
            const FieldSetting& father = *found->second;
            const ObjectKey next = {father.value.text.empty() ? at.first : father.value.text,
                                    father.value.localID};
            const auto met = climbThatMet.find(next);
            if (met != climbThatMet.end() && met->second == climb)
            {
                messages.Error(father.place,
                               next == at ? "the transform is its own father"
                                          : "m_Father closes a cycle of fathers through " + Named(next));
                break;
            }
            at = next;
        }
    }
}
} // namespace

void CheckHierarchyLinks(const ContentDescription& content, BuildMessages& messages)
{
    std::map<ObjectKey, int> componentListedOnLine;
    std::map<ObjectKey, int> childListedOnLine;
    std::map<ObjectKey, const FieldSetting*> fathers;
    for (const FileDescription& file : content.files)
    {
        for (const ObjectDescription& object : file.objects)
        {
            if (const FieldSetting* father = FindField(object, "m_Father"))
                fathers[{file.name, object.localID}] = father;
            if (const FieldSetting* components = FindField(object, "m_Component"))
                CheckComponentList(file, *components, componentListedOnLine, messages);
            if (const FieldSetting* children = FindField(object, "m_Children"))
                CheckChildList(file, *children, childListedOnLine, messages);
        }
    }
    CheckFatherCycles(fathers, messages);
}
