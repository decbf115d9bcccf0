#pragma once

// EnvironmentManager: the scene's table of the track's environments. It
// loads every definition the catalogue names, knows which of them can be
// played now (built in, or their bundle downloaded), holds the environment
// of the current run, makes sure its bundle is loaded before the game
// starts and counts completed switches in the statistics.

#include "game/data/GameLogger.h"
#include "game/data/BundleManager.h"
#include "game/gameplay/EnvironmentCatalog.h"
#include "game/gameplay/EnvironmentDefinition.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class LoadedCallback : public brisol::DelegateType<void>
{
    BRISOL_CLASS(LoadedCallback, brisol::MulticastDelegate)
};

class EnvironmentManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EnvironmentManager, OrvexEngine::MonoBehaviour)

public:
    using DefinitionsByIndex = brisol::Dictionary<int32_t, Ref<EnvironmentDefinition>>;
    using DefinitionsByName = brisol::Dictionary<Ref<brisol::String>, Ref<EnvironmentDefinition>>;
    using EntriesByIndex = brisol::Dictionary<int32_t, Ref<EnvironmentCatalogEntry>>;
    using IntValues = brisol::Dictionary<int32_t, int32_t>;

    static GameLogger& Logger();
    // The live manager, null when absent.
    static Ref<EnvironmentManager> Instance();
    static void SetInstance(Ref<EnvironmentManager> manager);

    void Awake();
    void Start();
    void OnDestroy();
    // Rebuilds the tables; the first call also chooses `current`.
    Ref<EnvironmentDefinition> Initialise();
    void OnBundleLoaded(Ref<brisol::String> name, int32_t version, bool cacheOnly);
    void OnSwitchStateChanged(int32_t state, int32_t environment);

    Ref<brisol::String> GetEntryBundleName(int32_t index);
    bool IsBuiltIn(int32_t index);
    bool IsReady(int32_t index);
    bool IsAvailable(int32_t index);
    bool IsAvailableByName(Ref<brisol::String> name);
    bool AreAllAvailable();
    int32_t AvailableCount();
    void SetIntValue(int32_t key, int32_t value);
    int32_t GetIntValue(int32_t key);
    bool IsCurrentBundleLoaded();
    // Calls back once the current environment's content is loaded: at once
    // when it needs no bundle or has it loaded.
    void EnsureCurrentLoaded(Ref<LoadedCallback> onLoaded);
    Ref<brisol::IEnumerator> LoadCurrentRoutine(Ref<LoadedCallback> onLoaded);
    // The current environment's index, -1 without one (asked by name by the
    // audio and the statistics).
    int32_t GetCurrentEnvironmentNumber();

    Ref<EnvironmentDefinition> current;
    Ref<IntValues> intValues;
    Ref<DefinitionsByIndex> availableByIndex;
    Ref<DefinitionsByName> availableByName;
    Ref<DefinitionsByIndex> definitionsByIndex;
    Ref<DefinitionsByName> definitionsByName;
    Ref<EntriesByIndex> entriesByIndex;

private:
    void BuildTables();
    void BuildAvailability();
    void ChooseCurrent();
    static bool IsLocalContent();

    Ref<BundleLoadedHandler> bundleLoadedHandler;
};
} // namespace Game
