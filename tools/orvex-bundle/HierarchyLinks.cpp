/*
 * Checks that the father and child links and the game object and component links of a described
 * content agree from both sides, and reports to `messages` where they do not. CheckHierarchyLinks
 * gathers lists and links from the files into maps keyed by file name and local id, reporting
 * double listings on the way. Back links and father cycles are checked after that pass, because a
 * reference can name an object in a file that comes later. The maps hold pointers into `content`,
 * which must stay unchanged meanwhile.
 */
#include "HierarchyLinks.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace
{
// An object as references name it: its data file and local id.
using ObjectKey = std::pair<std::string, int64_t>;

// Finds a setting of the whole field; one with a longer path, which sets something inside the
// field, does not count. The first match wins, and null means there is no such setting.
const FieldSetting* FindField(const ObjectDescription& object, const char* name)
{
    for (const FieldSetting& field : object.fields)
        if (field.path.size() == 1 && field.path[0] == name)
            return &field;
    return nullptr;
}

ObjectKey KeyOf(const FileDescription& file, const ContentValue& reference)
{
    // A reference without a file name means the file it stands in: in a file "a", &5 becomes (a,
    // 5) and &b:5 becomes (b, 5).
    return {reference.text.empty() ? file.name : reference.text, reference.localID};
}

std::string Named(const ObjectKey& key)
{
    return "&" + key.first + ":" + std::to_string(key.second);
}

// Where an object is listed first: by which object, on which line.
struct Listing
{
    ObjectKey by;
    int line;
};

ObjectKey ReferenceKey(const ObjectKey& from, const ContentValue& reference)
{
    return {reference.text.empty() ? from.first : reference.text, reference.localID};
}

// The component of each pair of a game object's component list.
void CheckComponentList(const FileDescription& file, const ObjectKey& owner, const FieldSetting& list,
                        std::map<ObjectKey, Listing>& listings, BuildMessages& messages)
{
    if (list.value.kind != ContentValue::Kind::kList)
        return;
    // Kept apart from `listings` so that a repeat within this list gets its own message and is not
    // also reported as listed by another game object.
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
            // try_emplace leaves an existing entry alone, so the first lister stays on record and
            // later ones are reported against it.
            const auto [entry, first] = listings.try_emplace(key, Listing{owner, list.place.line});
            if (!first)
                messages.Error(list.place, "component " + Named(key) +
                                               " is listed by another game object too (line " +
                                               std::to_string(entry->second.line) + ")");
        }
    }
}

void CheckChildList(const FileDescription& file, const ObjectKey& parent, const FieldSetting& list,
                    std::map<ObjectKey, Listing>& listings, BuildMessages& messages)
{
    if (list.value.kind != ContentValue::Kind::kList)
        return;
    for (const ContentValue& child : list.value.elements)
    {
        if (child.kind != ContentValue::Kind::kReference)
            continue;
        const ObjectKey key = KeyOf(file, child);
        const auto [entry, first] = listings.try_emplace(key, Listing{parent, list.place.line});
        if (first)
            continue;
        // `by` tells the two cases apart: a parent listing [&3, &3] finds itself as the first
        // lister, a second parent finds the other one.
        messages.Error(list.place, entry->second.by == parent
                                       ? "the transform lists child " + Named(key) + " twice"
                                       : "child " + Named(key) + " is listed by another parent too (line " +
                                             std::to_string(entry->second.line) + ")");
    }
}

// Each described object listed first by `listings` must name that lister
// in its own link field (a child its father, a component its game object):
// the player drops the entry otherwise. With `unlistedText`, an object whose
// link names a lister that does not list it is refused too (the player adds
// the entry, with an error). `links` holds the link field of the described
// objects that have one; `described` where each described object begins.
// Objects the content does not describe are not checked.
void CheckBackLinks(const std::map<ObjectKey, Listing>& listings,
                    const std::map<ObjectKey, const FieldSetting*>& links,
                    const std::map<ObjectKey, SourcePlace>& described, const std::set<ObjectKey>& listers,
                    const char* listedText, const char* unlistedText, BuildMessages& messages)
{
    const auto named = [](const ObjectKey& key, const FieldSetting* link) -> std::optional<ObjectKey>
    {
        // A null link, a local id of 0 and a missing link give the same answer: no lister is
        // named.
        if (link == nullptr || link->value.kind != ContentValue::Kind::kReference || link->value.localID == 0)
            return std::nullopt;
        return ReferenceKey(key, link->value);
    };
    for (const auto& [key, listing] : listings)
    {
        const auto object = described.find(key);
        if (object == described.end())
            continue;
        const auto found = links.find(key);
        const FieldSetting* link = found != links.end() ? found->second : nullptr;
        // An empty optional differs from any key, so a listed object without a link is refused as
        // well; the message then points at the object, having no link line to show.
        if (named(key, link) != listing.by)
            messages.Error(link != nullptr ? link->place : object->second,
                           Named(key) + " " + listedText + " " + Named(listing.by) + " (line " +
                               std::to_string(listing.line) + ")");
    }
    if (unlistedText == nullptr)
        return;
    // An object that is listed somewhere belongs to the loop above, and an owner whose own list is
    // not described is missing from `listers`, so neither is reported here.
    for (const auto& [key, link] : links)
    {
        const std::optional<ObjectKey> owner = named(key, link);
        if (owner && listings.count(key) == 0 && listers.count(*owner) != 0)
            messages.Error(link->place, std::string(unlistedText) + " " + Named(*owner));
    }
}

// Climbs from each transform along m_Father; meeting a transform of the same
// climb again means the father link just followed closes a cycle.
void CheckFatherCycles(const std::map<ObjectKey, const FieldSetting*>& fathers, BuildMessages& messages)
{
    // Number of the climb that first reached each transform. With fathers 1 to 2, 2 to 3 and 3 to
    // 2, climb 1 marks 1, 2 and 3, then finds 2 marked by itself and reports the link of 3; climbs
    // 2 and 3 stop at once, so the cycle is reported once.
    std::map<ObjectKey, size_t> climbThatMet;
    size_t climb = 0;
    for (const auto& entry : fathers)
    {
        ++climb;
        ObjectKey at = entry.first;
        for (;;)
        {
            // Already marked here means an earlier climb went on from this transform and reported
            // a cycle above it if there was one, so going on would repeat its work.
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
    std::map<ObjectKey, Listing> componentListings;
    std::map<ObjectKey, Listing> childListings;
    std::map<ObjectKey, const FieldSetting*> fathers;
    std::map<ObjectKey, const FieldSetting*> gameObjectLinks;
    std::map<ObjectKey, SourcePlace> described;
    std::set<ObjectKey> gameObjects;
    std::set<ObjectKey> parents;
    for (const FileDescription& file : content.files)
    {
        for (const ObjectDescription& object : file.objects)
        {
            const ObjectKey key = {file.name, object.localID};
            described.emplace(key, object.place);
            if (const FieldSetting* father = FindField(object, "m_Father"))
                fathers[key] = father;
            if (const FieldSetting* gameObject = FindField(object, "m_GameObject"))
                gameObjectLinks[key] = gameObject;
            if (const FieldSetting* components = FindField(object, "m_Component"))
            {
                // Setting the field is what makes an object a lister here, whatever its class; the
                // set lets CheckBackLinks skip owners whose list is not described.
                gameObjects.insert(key);
                CheckComponentList(file, key, *components, componentListings, messages);
            }
            if (const FieldSetting* children = FindField(object, "m_Children"))
            {
                parents.insert(key);
                CheckChildList(file, key, *children, childListings, messages);
            }
        }
    }
    CheckBackLinks(componentListings, gameObjectLinks, described, gameObjects, "names another game object than",
                   "the component is not listed by its game object", messages);
    // The null text turns the second check off: a child whose father does not list it passes
    // without a message.
    CheckBackLinks(childListings, fathers, described, parents, "names another father than", nullptr, messages);
    CheckFatherCycles(fathers, messages);
}
