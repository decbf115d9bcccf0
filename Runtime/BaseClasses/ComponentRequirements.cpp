/*
 * Answers which classes a component requires, conflicts with or may repeat, from tables built on
 * the first query. Rows for a base class are spread over its registered subclasses while building,
 * so a query is one hash lookup. A class registered after the build is not picked up until the
 * tables are freed and built again.
 */
#include "Runtime/BaseClasses/ComponentRequirements.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Modules/InitCleanup.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace
{
struct ComponentRule
{
    int32_t classID;
    int32_t other;
};

// Class, required class. Renderer's row reaches every renderer through
// derivation; ParticleSystemRenderer keeps a row of its own as well, which
// adds nothing once the requirement is already listed.
constexpr ComponentRule kRequiredRows[] = {
    {ClassID::Renderer, ClassID::Transform},
    {ClassID::MeshFilter, ClassID::Transform},
    {ClassID::ParticleAnimator, ClassID::Transform},
    {ClassID::ParticleSystem, ClassID::Transform},
    {ClassID::ParticleSystemRenderer, ClassID::Transform},
    {ClassID::Camera, ClassID::Transform},
    {ClassID::Light, ClassID::Transform},
    {ClassID::Rigidbody, ClassID::Transform},
    {ClassID::GUIElement, ClassID::Transform},
    {ClassID::AudioSource, ClassID::Transform},
    {ClassID::AudioListener, ClassID::Transform},
    {ClassID::Collider, ClassID::Transform},
    {ClassID::GUILayer, ClassID::Camera},
};

// Not spread over subclasses as the required rows are, so each collider class that may repeat is
// listed itself.
constexpr int32_t kMultipleInclusionAllowed[] = {
    ClassID::MonoBehaviour, ClassID::AudioSource,    ClassID::NetworkView,     ClassID::MeshCollider,
    ClassID::BoxCollider,   ClassID::SphereCollider, ClassID::CapsuleCollider,
};

struct RequirementTables
{
    std::unordered_map<int32_t, dynamic_array<int32_t>> required;
    std::unordered_map<int32_t, dynamic_array<int32_t>> conflicting;
    std::unordered_set<int32_t> multipleAllowed;
};

std::unique_ptr<RequirementTables> s_Tables;

// Abstract classes get rows as well. Requirements are not followed further: the GUILayer row adds
// Camera, but does not itself bring in the Transform that Camera requires.
void AddRowForClassAndSubclasses(std::unordered_map<int32_t, dynamic_array<int32_t>>& table, int32_t classID,
                                 int32_t other)
{
    dynamic_array<int32_t> classes;
    CollectDerivedClassIDs(classID, classes, false);
    for (int32_t derived : classes)
    {
        // Creates the row on first use. New entries go at the end, so the order of the fixed rows
        // becomes the order of the requirements.
        dynamic_array<int32_t>& row = table[derived];
        if (std::find(row.begin(), row.end(), other) == row.end())
            row.push_back(other);
    }
}

RequirementTables& GetTables()
{
    if (s_Tables == nullptr)
    {
        s_Tables = std::make_unique<RequirementTables>();
        for (const ComponentRule& rule : kRequiredRows)
            AddRowForClassAndSubclasses(s_Tables->required, rule.classID, rule.other);
        // No class of this engine conflicts with another; the conflict rules
        // of adding components stay in force for any pair entered here.
        s_Tables->multipleAllowed.insert(std::begin(kMultipleInclusionAllowed),
                                         std::end(kMultipleInclusionAllowed));
    }
    return *s_Tables;
}

const dynamic_array<int32_t>& FindRow(const std::unordered_map<int32_t, dynamic_array<int32_t>>& table,
                                      int32_t classID)
{
    // One shared empty list lets a class without a row get a reference too, and using find keeps
    // queries from adding entries to the table.
    static const dynamic_array<int32_t> empty;
    auto found = table.find(classID);
    return found == table.end() ? empty : found->second;
}

// The static instance registers the cleanup while static objects are constructed. There is no init
// callback because GetTables builds on demand.
struct RegisterCleanup
{
    RegisterCleanup()
    {
        RegisterInitCleanupCallbacks(
            nullptr, [](void*) { CleanupComponentRequirementTables(); }, 0, nullptr);
    }
} s_RegisterCleanup;
} // namespace

const dynamic_array<int32_t>& GetRequiredComponents(int32_t classID)
{
    return FindRow(GetTables().required, classID);
}

const dynamic_array<int32_t>& GetConflictingComponents(int32_t classID)
{
    return FindRow(GetTables().conflicting, classID);
}

bool DoesComponentAllowMultipleInclusion(int32_t classID)
{
    return GetTables().multipleAllowed.count(classID) != 0;
}

void CleanupComponentRequirementTables()
{
    // Ends the life of every row handed out by reference, so callers must not keep one across this
    // call.
    s_Tables.reset();
}
