/*
 * Builds the lookup tables of the track's environments from the catalogue and follows which one
 * the run is in. Awake publishes the manager and fills the tables; Start subscribes to switch and
 * bundle events, and OnDestroy unsubscribes. Each loaded bundle rebuilds the tables but leaves a
 * chosen `current` alone, so the run is not moved. The order is fixed: BuildAvailability reads the
 * tables of BuildTables, and ChooseCurrent reads those of both. Later, a completed switch moves
 * `current` within the available environments, and EnsureCurrentLoaded fetches its bundle when one
 * is needed.
 */
#include "game/gameplay/EnvironmentManager.h"

#include "game/common/EnvironmentNames.h"
#include "game/data/GameConfig.h"
#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/EnvironmentContentProvider.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/EnvironmentRunLink.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"

#include <climits>

namespace Game
{
namespace
{
// OnDestroy leaves this reference set; Instance tests the object before handing it out.
brisol::ClassStatic<Ref<EnvironmentManager>> s_Manager;

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

bool Exists(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// The statistic each previous environment adds to on a completed switch.
int32_t SwitchStatisticFor(int32_t previous)
{
    // Environments 1 to 5 map to statistics 65 to 69, so leaving environment 3 adds to 67. Any
    // other number, including the -1 used for no previous environment, gives -1, which the caller
    // skips.
    return previous >= 1 && previous <= 5 ? 64 + previous : -1;
}
} // namespace

BRISOL_REGISTER(LoadedCallback, "Bilm", "Game")
void LoadedCallback::Bind(brisol::ClassBuilder<LoadedCallback>&) {}

BRISOL_REGISTER(EnvironmentManager, "Bilm", "Game")
void EnvironmentManager::Bind(brisol::ClassBuilder<EnvironmentManager>& c)
{
    c.Field("current", &EnvironmentManager::current);
    c.Field("intValues", &EnvironmentManager::intValues);
    c.Field("availableByIndex", &EnvironmentManager::availableByIndex);
    c.Field("availableByName", &EnvironmentManager::availableByName);
    c.Field("definitionsByIndex", &EnvironmentManager::definitionsByIndex);
    c.Field("definitionsByName", &EnvironmentManager::definitionsByName);
    c.Field("entriesByIndex", &EnvironmentManager::entriesByIndex);
    c.Field("bundleLoadedHandler", &EnvironmentManager::bundleLoadedHandler, 0);
    c.Method<&EnvironmentManager::Awake>("Awake");
    c.Method<&EnvironmentManager::Start>("Start");
    c.Method<&EnvironmentManager::OnDestroy>("OnDestroy");
    c.Method<&EnvironmentManager::Initialise>("Initialise");
    c.Method<&EnvironmentManager::OnBundleLoaded>("OnBundleLoaded");
    c.Method<&EnvironmentManager::OnSwitchStateChanged>("OnSwitchStateChanged");
    c.Method<&EnvironmentManager::IsAvailable>("IsAvailable");
    c.Method<&EnvironmentManager::AvailableCount>("AvailableCount");
    c.Method<&EnvironmentManager::GetCurrentEnvironmentNumber>("GetCurrentEnvironmentNumber");
}

GameLogger& EnvironmentManager::Logger()
{
    static GameLogger logger("EnvironmentManager");
    return logger;
}

Ref<EnvironmentManager> EnvironmentManager::Instance()
{
    const Ref<EnvironmentManager> manager = *s_Manager;
    return Exists(Ref<OrvexEngine::Object>(manager.Get())) ? manager : nullptr;
}

// Only swaps the reference; the tables of the given manager are filled by its own Awake or
// Initialise.
void EnvironmentManager::SetInstance(Ref<EnvironmentManager> manager)
{
    s_Manager = std::move(manager);
}

void EnvironmentManager::Awake()
{
    // Set before the tables are built, so that code asking for Instance meanwhile gets this
    // manager. A later manager's Awake replaces it.
    s_Manager = Ref<EnvironmentManager>(this);
    // The download queue and the catalogue loader learn of the environments
    // through it; it answers from whichever manager is live.
    ContentEnvironments::Install(std::make_shared<EnvironmentContentProvider>());
    Initialise();
}

void EnvironmentManager::Start()
{
    const Ref<EnvironmentManager> self(this);
    EnvironmentSwitcher::add_StateChanged(
        brisol::MakeDelegate<SwitchStateHandler, &EnvironmentManager::OnSwitchStateChanged>(self));
    // Kept in a field so that OnDestroy can remove this same delegate.
    bundleLoadedHandler = brisol::MakeDelegate<BundleLoadedHandler, &EnvironmentManager::OnBundleLoaded>(self);
    BundleManager::add_BundleLoaded(bundleLoadedHandler);
}

// The class-wide events would otherwise keep a destroyed manager answering.
void EnvironmentManager::OnDestroy()
{
    const Ref<EnvironmentManager> self(this);
    // The delegate is built afresh here, so the removal depends on delegates matching by target
    // and method.
    EnvironmentSwitcher::remove_StateChanged(
        brisol::MakeDelegate<SwitchStateHandler, &EnvironmentManager::OnSwitchStateChanged>(self));
    // Null when the manager is destroyed before Start has run.
    if (!bundleLoadedHandler.IsNull())
        BundleManager::remove_BundleLoaded(bundleLoadedHandler);
}

Ref<EnvironmentDefinition> EnvironmentManager::Initialise()
{
    BuildTables();
    BuildAvailability();
    // A chosen environment survives rebuilds, but as the object loaded earlier: the new tables
    // hold another object under the same index, so compare by index and not by reference. While
    // nothing could be chosen, every further call tries again.
    if (current.IsNull())
        ChooseCurrent();
    return current;
}

// The arguments are ignored: whichever bundle arrived, its environment may now be playable, and a
// full rebuild finds that out.
void EnvironmentManager::OnBundleLoaded(Ref<brisol::String>, int32_t, bool)
{
    Initialise();
}

void EnvironmentManager::BuildTables()
{
    // Every rebuild loads the definitions anew: the old ones, but for the
    // current one, stop following the language and can go.
    if (!definitionsByIndex.IsNull())
        definitionsByIndex->ForEach(
            [&](int32_t, const Ref<EnvironmentDefinition>& old)
            {
                // The current definition stays in use after the rebuild, so its display name must
                // go on following the language.
                if (old.Get() != current.Get())
                    old->StopFollowingLanguage();
            });
    // Values stored with SetIntValue last only until the next rebuild, which a loaded bundle
    // triggers.
    intValues = brisol::New<IntValues>();
    availableByIndex = brisol::New<DefinitionsByIndex>();
    availableByName = brisol::New<DefinitionsByName>();
    definitionsByIndex = brisol::New<DefinitionsByIndex>();
    definitionsByName = brisol::New<DefinitionsByName>();
    entriesByIndex = brisol::New<EntriesByIndex>();
    EnvironmentCatalog::LoadFromResources();
    const Ref<EnvironmentCatalog::EntryList> entries = EnvironmentCatalog::GetEntries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        const Ref<EnvironmentCatalogEntry> entry = entries->get_Item(i);
        Ref<EnvironmentDefinition> definition;
        // Validation is off here, so a definition with bad settings still enters the tables. An
        // entry that fails to load is logged and skipped, and the rest go on loading.
        if (!EnvironmentDefinition::Load(entry->name, definition, false) || definition.IsNull())
        {
            Logger().Error("Environment not loaded: " + Utf8(entry->name));
            continue;
        }
        Ref<EnvironmentDefinition> registered;
        // The first entry in catalogue order keeps an index. If two entries load definitions with
        // index 3, the second is logged, taken off the language event that would keep it alive,
        // and dropped.
        if (definitionsByIndex->TryGetValue(definition->index, registered))
        {
            Logger().Error("Environment " + Utf8(entry->name) + " repeats the index of " + Utf8(registered->name));
            definition->StopFollowingLanguage();
            continue;
        }
        definitionsByIndex->set_Item(definition->index, definition);
        // Keyed by the definition's own name, while BuildAvailability looks up the catalogue
        // entry's name: the two must match for the environment to become available.
        definitionsByName->set_Item(definition->name, definition);
        entriesByIndex->set_Item(definition->index, entry);
    }
}

void EnvironmentManager::BuildAvailability()
{
    const Ref<BundleManager> bundles = BundleManager::get_Instance();
    const bool local = IsLocalContent();
    const Ref<EnvironmentCatalog::EntryList> entries = EnvironmentCatalog::GetEntries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        const Ref<EnvironmentCatalogEntry> entry = entries->get_Item(i);
        // A catalogue row without a name has no definition; one without a
        // bundle has nothing cached.
        if (entry->name.IsNull())
            continue;
        // Built-in entries, and all named entries in local content mode, need no bundle manager.
        // The others need the manager, a bundle name and a cached version, tested in that order so
        // that no null is used.
        const bool available = entry->builtIn || local ||
                               (!bundles.IsNull() && !entry->bundleName.IsNull() &&
                                bundles->HasCachedVersion(entry->bundleName, INT_MIN + 1));
        Ref<EnvironmentDefinition> definition;
        if (!available || !definitionsByName->TryGetValue(entry->name, definition))
            continue;
        // An entry repeating a loaded name must not replace the definition
        // registered under its own index.
        Ref<EnvironmentCatalogEntry> owner;
        // Without this test a built-in repeat of a name could make the definition available while
        // the bundle of its own entry is not cached.
        if (!entriesByIndex->TryGetValue(definition->index, owner) || owner.Get() != entry.Get())
            continue;
        availableByIndex->set_Item(definition->index, definition);
        availableByName->set_Item(entry->name, definition);
    }
}

// The configured index, else the first available environment, else none:
// a configuration or saved index that no definition holds must not leave
// the run without an environment.
void EnvironmentManager::ChooseCurrent()
{
    int32_t stored = 1;
    if (const Ref<StateRegistry> registry = StateRegistry::Instance(); !registry.IsNull())
        stored = registry->GetPlayerRecord()->CurrentEnvironment;
    // The saved index, or 1 without a registry, is only the default handed to the configuration,
    // whose own value comes first.
    const int32_t index = GameConfig::GetInt(kEnvironmentOverrideKey, stored);
    // Looks among all definitions, not just the available ones. A saved environment 3 whose bundle
    // is not cached is still chosen, and EnsureCurrentLoaded then loads that bundle.
    if (definitionsByIndex->TryGetValue(index, current))
        return;
    // Returns within the first pass, so the key order of the table decides the fallback.
    for (int32_t key : availableByIndex->get_Keys())
    {
        current = availableByIndex->get_Item(key);
        Logger().WarningFormat("No environment {0}: starting in {1}", index, Utf8(current->name).c_str());
        return;
    }
    Logger().ErrorFormat("No environment {0} and none available", index);
}

bool EnvironmentManager::IsLocalContent()
{
    return GameConfig::GetBool(kLocalContentKey, false);
}

void EnvironmentManager::OnSwitchStateChanged(int32_t state, int32_t environment)
{
    if (state != 6)
        return;
    StatTracker::AddStat(40, 1.0f);
    // Must run before statistic 39 is raised below. On the first switch of a run 39 is still 0 and
    // the run distance goes into 45; later switches find it above 0 and leave 45 as it is.
    if (StatTracker::GetRunStat(39) <= 0)
    {
        EnvironmentRunLink* run = EnvironmentRunLink::Find();
        StatTracker::SetStat(45, run == nullptr ? 0.0f : run->GetRunDistance());
    }
    // Read before `current` is replaced, because the statistic belongs to the environment being
    // left.
    const int32_t previous = current.IsNull() ? -1 : current->index;
    Ref<EnvironmentDefinition> next;
    // An environment outside the available table leaves `current` unchanged; the switch is still
    // counted below.
    if (availableByIndex->TryGetValue(environment, next))
        current = next;
    else
        Logger().ErrorFormat("Switched to environment {0}, which is not available", environment);
    StatTracker::AddStat(29, 1.0f);
    StatTracker::AddStat(39, 1.0f);
    if (const int32_t statistic = SwitchStatisticFor(previous); statistic >= 0)
        StatTracker::AddStat(statistic, 1.0f);
    StatTracker::NoteEnvironmentEntered(environment);
}

// Null both for an unknown index and for an entry that names no bundle.
Ref<brisol::String> EnvironmentManager::GetEntryBundleName(int32_t index)
{
    Ref<EnvironmentCatalogEntry> entry;
    return entriesByIndex->TryGetValue(index, entry) ? entry->bundleName : nullptr;
}

// In local content mode this is true for every index, even one without an entry.
bool EnvironmentManager::IsBuiltIn(int32_t index)
{
    Ref<EnvironmentCatalogEntry> entry;
    return (entriesByIndex->TryGetValue(index, entry) && entry->builtIn) || IsLocalContent();
}

// Asks the bundle cache at the time of the call, while IsAvailable answers from the tables of the
// last rebuild.
bool EnvironmentManager::IsReady(int32_t index)
{
    if (IsBuiltIn(index))
        return true;
    const Ref<brisol::String> bundle = GetEntryBundleName(index);
    // Nothing to download means ready. An index without an entry also ends here, so use
    // IsAvailable to learn whether an environment exists.
    if (bundle.IsNull())
        return true;
    const Ref<BundleManager> bundles = BundleManager::get_Instance();
    return !bundles.IsNull() && bundles->IsBundleCached(bundle);
}

bool EnvironmentManager::IsAvailable(int32_t index)
{
    return availableByIndex->ContainsKey(index);
}

bool EnvironmentManager::IsAvailableByName(Ref<brisol::String> name)
{
    return !name.IsNull() && availableByName->ContainsKey(name);
}

// Counts only loaded definitions: an entry whose definition failed to load does not make this
// false, and with no definitions at all the answer is true.
bool EnvironmentManager::AreAllAvailable()
{
    bool all = true;
    for (int32_t key : definitionsByIndex->get_Keys())
        all = availableByIndex->ContainsKey(key) && all;
    return all;
}

int32_t EnvironmentManager::AvailableCount()
{
    return availableByIndex->get_Count();
}

void EnvironmentManager::SetIntValue(int32_t key, int32_t value)
{
    intValues->set_Item(key, value);
}

// A missing key is logged and gives -1, so a stored -1 cannot be told from an absent value.
int32_t EnvironmentManager::GetIntValue(int32_t key)
{
    int32_t value = 0;
    if (intValues->TryGetValue(key, value))
        return value;
    Logger().WarningFormat("No value under key {0}", key);
    return -1;
}

// Loaded is more than cached: a bundle that satisfies IsReady may still have to be loaded before
// this is true.
bool EnvironmentManager::IsCurrentBundleLoaded()
{
    const Ref<BundleManager> bundles = BundleManager::get_Instance();
    return !bundles.IsNull() && !current.IsNull() && bundles->IsBundleLoaded(GetEntryBundleName(current->index));
}

void EnvironmentManager::EnsureCurrentLoaded(Ref<LoadedCallback> onLoaded)
{
    // Without a current environment the error is logged and the callback still runs, so the caller
    // is not left waiting.
    if (current.IsNull())
        Logger().Error("No current environment to load");
    else if (!IsLocalContent() && !IsCurrentBundleLoaded() && !current->IsSelfContained())
    {
        StartCoroutine(LoadCurrentRoutine(onLoaded));
        // The routine now owns the callback; going on would invoke it a second time, before the
        // load is done.
        return;
    }
    if (!onLoaded.IsNull())
        onLoaded->Invoke();
}

// Needs a non-null `current`, which EnsureCurrentLoaded has checked. Without a bundle manager it
// logs the error and goes straight to the callback.
Ref<brisol::IEnumerator> EnvironmentManager::LoadCurrentRoutine(Ref<LoadedCallback> onLoaded)
{
    const Ref<BundleManager> bundles = BundleManager::get_Instance();
    if (bundles.IsNull())
        Logger().Error("No bundle manager to load the environment's bundle");
    else
        co_yield StartCoroutine(bundles->LoadBundleRoutine(GetEntryBundleName(current->index), false, -1,
                                                            IsBuiltIn(current->index)));
    if (!onLoaded.IsNull())
        onLoaded->Invoke();
}

int32_t EnvironmentManager::GetCurrentEnvironmentNumber()
{
    return current.IsNull() ? -1 : current->index;
}
} // namespace Game
