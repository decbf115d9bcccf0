// The controller's material sets: four fixed sets loaded once, and the two
// environment sets released and reloaded whenever the environment changes.
// Environment materials are looked up by name plus the quality suffix of
// the device tier, falling back to the first suffix.

#include "game/common/EnvironmentNames.h"
#include "game/data/BundleManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/EnvironmentRunLink.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Material.h"
#include "scriptapi/Texture.h"

namespace Game
{
namespace
{
using OrvexEngine::Material;

// Turns a name into the runtime's string type. The text goes over as a C string, so it would end
// at an embedded zero character.
Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

// A null string becomes an empty one, which both set loaders read as "no material in this place".
std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

// Asks the engine whether the object still exists, which is more than a null test on the
// reference.
bool IsLive(const Ref<Material>& material)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(material.Get()));
}

// Checks the class before the cast, so a missing asset and an asset of another type both come back
// as null and callers need only one test.
Ref<Material> AsMaterial(const Ref<OrvexEngine::Object>& asset)
{
    if (asset.IsNull() || !asset->GetClass()->IsSubclassOf(brisol::ClassOf<Material>()))
        return nullptr;
    return Ref<Material>::FromObject(asset.Get());
}

Ref<Material> LoadMaterial(const std::string& name)
{
    return AsMaterial(BundleManager::LoadAsset(Text(name), brisol::TypeOf<Material>()));
}

// A started bundle load of the material, or none.
Ref<OrvexEngine::AssetBundleRequest> LoadMaterialAsync(const std::string& name)
{
    return BundleManager::LoadAssetAsync(Text(name), brisol::TypeOf<Material>());
}

// Position decides the use: entry 0 is the main material, entry 1 the alternative, and entry j + 2
// goes to group j. With four materials, groups 0 and 1 take entries 2 and 3, and a third group
// keeps what it had.
void FillSet(const std::vector<Ref<Material>>& materials, const Ref<MaterialSet>& set)
{
    set->Material = materials.size() > 0 ? materials[0] : nullptr;
    set->AltMaterial = materials.size() > 1 ? materials[1] : nullptr;
    for (int32_t j = 0; j < set->GroupMaterials->get_Count(); ++j)
    {
        const size_t index = static_cast<size_t>(j) + 2;
        // A group without a live replacement keeps its present material, whereas the two
        // assignments above overwrite theirs even with null.
        if (index < materials.size() && IsLive(materials[index]))
            set->GroupMaterials->set_Item(j, materials[index]);
    }
}

template <size_t N>
EnvironmentSwitcher::NameList NamesOf(const std::array<const char*, N>& names)
{
    EnvironmentSwitcher::NameList list;
    for (const char* name : names)
        list.push_back(brisol::NewStringFromUTF8(name));
    return list;
}

// One set to load, with the names for it. `set` refers to the controller's own slot, so assigning
// to it stores the new set in the controller; a slot must therefore not be used once the
// controller may be gone.
struct SetSlot
{
    Ref<MaterialSet>& set;
    EnvironmentSwitcher::NameList names;
    int32_t kind;
    bool always;
};

// The six sets in loading order; a fixed set only while it is missing.
std::vector<SetSlot> SetsToLoad(EnvironmentRunLink& run, const EnvironmentDefinition& environment)
{
    // The order matters to FillSet: text5 becomes the main material of the near set, text7 the
    // alternative, text9 and text11 groups 0 and 1. The even-numbered texts fill the far set in
    // the same way.
    const EnvironmentSwitcher::NameList namesA = {environment.text5, environment.text7, environment.text9,
                                                  environment.text11};
    const EnvironmentSwitcher::NameList namesB = {environment.text6, environment.text8, environment.text10,
                                                  environment.text12};
    return {
        {run.MaterialSetSlot(MaterialSetKind::NearTrait7), NamesOf(kFixedMaterialSet1), 0, false},
        {run.MaterialSetSlot(MaterialSetKind::FarTrait7), NamesOf(kFixedMaterialSet2), 0, false},
        {run.MaterialSetSlot(MaterialSetKind::NearTrait11), NamesOf(kFixedMaterialSet3), 0, false},
        {run.MaterialSetSlot(MaterialSetKind::FarTrait11), NamesOf(kFixedMaterialSet4), 0, false},
        {run.MaterialSetSlot(MaterialSetKind::NearOrdinary), namesA, 1, true},
        {run.MaterialSetSlot(MaterialSetKind::FarOrdinary), namesB, 1, true},
    };
}

// Null means that there is no manager or that the index is not among the available environments.
// The error is logged here, so callers just stop.
Ref<EnvironmentDefinition> AvailableEnvironment(int32_t environment)
{
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    Ref<EnvironmentDefinition> definition;
    if (manager.IsNull() || !manager->availableByIndex->TryGetValue(environment, definition))
    {
        EnvironmentSwitcher::Logger().ErrorFormat("Environment {0} is not available", environment);
        return nullptr;
    }
    return definition;
}
} // namespace

// Only kind 1, the environment sets, is graded by device tier. Tiers up to 2 and tier 9 take
// suffix 0, tiers 3 to 5 suffix 1, and the rest suffix 2; tier 7, for example, gets suffix 2.
// Without a controller the tier counts as 0.
Ref<brisol::String> EnvironmentSwitcher::GetQualitySuffix(int32_t kind)
{
    if (kind != 1)
        return brisol::NewStringFromUTF8("");
    EnvironmentRunLink* run = EnvironmentRunLink::Find();
    const int32_t tier = run == nullptr ? 0 : run->GetDeviceTier();
    size_t suffix = 2;
    if (tier <= 2 || tier == 9)
        suffix = 0;
    else if (tier <= 5)
        suffix = 1;
    return brisol::NewStringFromUTF8(kMaterialQualitySuffixes[suffix]);
}

void EnvironmentSwitcher::LoadMaterialSet(const NameList& names, const Ref<MaterialSet>& set, int32_t kind)
{
    const std::string suffix = Utf8(GetQualitySuffix(kind));
    // Sized up front so that a blank or failed name leaves a null at its own index. For the names
    // "a", "", "c" the third still lands in group 0 instead of sliding into the alternative's
    // place.
    std::vector<Ref<Material>> materials(names.size());
    for (size_t i = 0; i < names.size(); ++i)
    {
        const std::string name = Utf8(names[i]);
        if (name.empty())
            continue;
        materials[i] = LoadMaterial(name + suffix);
        // A material need not exist in each quality: on tier 7 the name with suffix 2 is tried
        // first, then the name with suffix 0. A miss on both is only logged, and the rest of the
        // set still loads.
        if (!IsLive(materials[i]))
            materials[i] = LoadMaterial(name + kMaterialQualitySuffixes[0]);
        if (!IsLive(materials[i]))
            Logger().Warning("Material not found: " + name);
    }
    FillSet(materials, set);
}

// Names and set are taken by value so that they live in the coroutine's own frame while it waits
// for bundle requests.
Ref<brisol::IEnumerator> EnvironmentSwitcher::LoadMaterialSetRoutine(NameList names, Ref<MaterialSet> set,
                                                                     int32_t kind)
{
    const std::string suffix = Utf8(GetQualitySuffix(kind));
    // The controller is used only before the first wait, and the bias is kept as a plain number,
    // so no pointer to it has to survive a wait. Without a controller the bias is -0.5.
    EnvironmentRunLink* run = EnvironmentRunLink::Find();
    const float bias = run == nullptr ? -0.5f : run->GetMipmapBias();
    std::vector<Ref<Material>> materials(names.size());
    for (size_t i = 0; i < names.size(); ++i)
    {
        const std::string name = Utf8(names[i]);
        if (name.empty())
            continue;
        if (const Ref<OrvexEngine::AssetBundleRequest> request = LoadMaterialAsync(name))
        {
            co_yield request;
            materials[i] = AsMaterial(request->get_asset());
        }
        else
            materials[i] = LoadMaterial(name + suffix);
        if (!IsLive(materials[i]))
        {
            if (const Ref<OrvexEngine::AssetBundleRequest> request =
                    LoadMaterialAsync(name + kMaterialQualitySuffixes[0]))
            {
                co_yield request;
                materials[i] = AsMaterial(request->get_asset());
            }
            else
                materials[i] = LoadMaterial(name);
        }
        if (!IsLive(materials[i]))
            Logger().Warning("Material not found: " + name);
        else if (const Ref<OrvexEngine::Texture> texture = materials[i]->get_mainTexture();
                 OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(texture.Get())))
            texture->set_mipMapBias(bias);
    }
    // The set is filled in one go after the last wait; until then its users see the former
    // contents, not a half-loaded mixture.
    FillSet(materials, set);
}

// Empties the set but keeps the object and its number of groups, so FillSet can fill the same set
// again later. Dropping these references lets the unused-asset unload in SwitchRoutine free the
// materials.
void EnvironmentSwitcher::ClearMaterialSet(const Ref<MaterialSet>& set)
{
    if (set.IsNull())
        return;
    set->Material = nullptr;
    set->AltMaterial = nullptr;
    for (int32_t j = 0; j < set->GroupMaterials->get_Count(); ++j)
        set->GroupMaterials->set_Item(j, nullptr);
}

// The four fixed sets stay loaded. SwitchRoutine calls this before it unloads the old
// environment's bundle.
void EnvironmentSwitcher::ReleaseEnvironmentMaterials()
{
    if (EnvironmentRunLink* run = EnvironmentRunLink::Find())
    {
        ClearMaterialSet(run->MaterialSetSlot(MaterialSetKind::NearOrdinary));
        ClearMaterialSet(run->MaterialSetSlot(MaterialSetKind::FarOrdinary));
    }
}

// False means that nothing was loaded, for want of a definition or a controller. True does not
// promise that each material was found, since LoadMaterialSet only logs a miss.
bool EnvironmentSwitcher::LoadEnvironmentMaterials(int32_t environment)
{
    const Ref<EnvironmentDefinition> definition = AvailableEnvironment(environment);
    EnvironmentRunLink* run = EnvironmentRunLink::Find();
    if (definition.IsNull() || run == nullptr)
        return false;
    for (SetSlot& slot : SetsToLoad(*run, *definition))
    {
        // The test is on the set object, not on its materials: a fixed set is loaded once, and one
        // with a missing material is not tried again.
        if (!slot.always && !slot.set.IsNull())
            continue;
        if (slot.set.IsNull())
            slot.set = brisol::New<MaterialSet>();
        LoadMaterialSet(slot.names, slot.set, slot.kind);
    }
    return true;
}

Ref<brisol::IEnumerator> EnvironmentSwitcher::LoadEnvironmentMaterialsRoutine(int32_t environment)
{
    const Ref<EnvironmentDefinition> definition = AvailableEnvironment(environment);
    // The controller is looked up again after each wait: the scene may have
    // lost it meanwhile.
    if (definition.IsNull() || EnvironmentRunLink::Find() == nullptr)
        co_return;
    // The bound has to match the number of slots SetsToLoad returns.
    for (size_t index = 0; index < 6; ++index)
    {
        EnvironmentRunLink* run = EnvironmentRunLink::Find();
        if (run == nullptr)
            co_return;
        // The slots are built anew in each pass because they refer into the controller, which is
        // looked up afresh after the wait of the pass before.
        SetSlot slot = SetsToLoad(*run, *definition)[index];
        if (!slot.always && !slot.set.IsNull())
            continue;
        // The new set is stored in the controller before the wait, so a fixed set already counts
        // as present while its materials load.
        if (slot.set.IsNull())
            slot.set = brisol::New<MaterialSet>();
        co_yield StartCoroutine(LoadMaterialSetRoutine(slot.names, slot.set, slot.kind));
    }
}
} // namespace Game
