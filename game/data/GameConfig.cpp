/*
 * Loads layered key=value texts into one raw table and answers typed reads and writes from
 * per-type caches on top of it. Public getters and setters call EnsureLoaded first, which fills
 * the store from the game's resources and the local file on first use. A value is parsed when its
 * key is first asked for in a type, and that result then stays in the cache. Setters compare
 * layers, so a lower layer cannot replace a value from a higher one. All state sits in the single
 * Store, which Reset empties.
 */
#include "game/data/GameConfig.h"

#include "game/common/GameNames.h"
#include "game/data/ConfigTextParsers.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Resources.h"
#include "scriptapi/TextAsset.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_set>

namespace Game
{
using brisol::Ref;

namespace
{
// The raw table keeps the configured texts, the other maps the parsed results. A key read as int
// and as string has two separate cache entries, so a later SetInt is not seen by GetString.
struct Store
{
    bool loaded = false;
    std::map<std::string, GameConfig::ConfigEntry> raw;
    std::map<std::string, GameConfig::CachedValue<std::string>> strings;
    std::map<std::string, GameConfig::CachedValue<int32_t>> ints;
    std::map<std::string, GameConfig::CachedValue<float>> floats;
    std::map<std::string, GameConfig::CachedValue<bool>> bools;
    std::optional<std::string> jsonAssetText;
};

// Class-wide: a runtime reset empties the store, which fills itself again on
// next use.
brisol::ClassStatic<std::shared_ptr<Store>> s_Store(+[]() { return std::make_shared<Store>(); });

Store& TheStore()
{
    return **s_Store;
}

void Warn(const std::string& message)
{
    OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(message.c_str()));
}

std::string WithoutExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    // A dot counts as the start of an extension only after the last slash: "conf/game.txt" becomes
    // "conf/game", while "v1.2/game" stays whole.
    const size_t slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name;
    return name.substr(0, dot);
}

Ref<OrvexEngine::TextAsset> LoadTextAsset(const std::string& name, bool typed)
{
    Ref<brisol::String> path = brisol::NewStringFromUTF8(WithoutExtension(name).c_str());
    Ref<OrvexEngine::Object> asset =
        typed ? OrvexEngine::Resources::Load(path, brisol::TypeOf<OrvexEngine::TextAsset>())
              : OrvexEngine::Resources::Load(path);
    // An asset of another class is treated like a missing one, so the static_cast below only runs
    // on an object that passed this check.
    if (asset.IsNull() || !asset->GetClass()->IsSubclassOf(OrvexEngine::TextAsset::StaticClass()))
        return nullptr;
    return Ref<OrvexEngine::TextAsset>(static_cast<OrvexEngine::TextAsset*>(asset.Get()));
}

std::string MissingAssetMessage(const std::string& name)
{
    return "Configuration asset missing: " + name;
}

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <typename T>
T GetValue(std::map<std::string, GameConfig::CachedValue<T>>& cache, const std::string& key,
           const T& defaultValue)
{
    Store& store = TheStore();
    // The first read fixes the value. If an unconfigured key is read with default 5 and then with
    // 7, the second call warns and still returns 5, because the default is compared but not
    // applied again.
    if (auto cached = cache.find(key); cached != cache.end())
    {
        if (cached->second.Default != defaultValue)
            Warn("Configuration key '" + key + "' asked with default '" + ConfigValueText(defaultValue) +
                 "', first asked with '" + ConfigValueText(cached->second.Default) + "'");
        return cached->second.Value;
    }
    auto raw = store.raw.find(key);
    if (raw == store.raw.end())
    {
        // Misses are cached too. Layer 0 lets a later setter of any layer from 0 up replace the
        // value.
        cache[key] = {defaultValue, defaultValue, 0};
        return defaultValue;
    }
    if (std::optional<T> parsed = ParseConfigValue<T>(raw->second.Text))
    {
        cache[key] = {*parsed, defaultValue, raw->second.Layer};
        return *parsed;
    }
    // Because the default is cached below, this warning appears once per key and type, not on each
    // read.
    Warn("Configuration key '" + key + "': '" + raw->second.Text + "' (layer " +
         std::to_string(raw->second.Layer) + ") does not parse; using default '" +
         ConfigValueText(defaultValue) + "'");
    cache[key] = {defaultValue, defaultValue, 0};
    return defaultValue;
}

template <typename T>
void WarnLowerLayer(const std::string& key, const T& requested, const T& current, int32_t currentLayer,
                    int32_t layer)
{
    Warn("Configuration key '" + key + "': set to '" + ConfigValueText(requested) + "' refused, '" +
         ConfigValueText(current) + "' comes from layer " + std::to_string(currentLayer) + ", above layer " +
         std::to_string(layer));
}

template <typename T>
void SetValue(std::map<std::string, GameConfig::CachedValue<T>>& cache, const std::string& key,
              const T& value, int32_t layer)
{
    Store& store = TheStore();
    if (auto cached = cache.find(key); cached != cache.end())
    {
        // An equal layer is allowed through, so the latest of two writes from the same layer wins.
        // Default stays as it was, since it only serves the mismatch warning in GetValue.
        if (layer < cached->second.Layer)
        {
            WarnLowerLayer(key, value, cached->second.Value, cached->second.Layer, layer);
            return;
        }
        cached->second.Value = value;
        cached->second.Layer = layer;
        return;
    }
    auto raw = store.raw.find(key);
    if (raw == store.raw.end())
    {
        Warn("Configuration key not configured: " + key);
        // The value also becomes the remembered default, so a later read with a different default
        // warns but returns the value set here.
        cache[key] = {value, value, layer};
        return;
    }
    // No cache entry yet, so the configured text is parsed now to learn which value the setter
    // competes with.
    T current = value;
    if (std::optional<T> parsed = ParseConfigValue<T>(raw->second.Text))
        current = *parsed;
    else
        Warn("Configuration key '" + key + "': '" + raw->second.Text + "' does not parse; taking '" +
             ConfigValueText(value) + "'");
    if (layer < raw->second.Layer)
    {
        WarnLowerLayer(key, value, current, raw->second.Layer, layer);
        // The refused write still fills the cache with the configured value. For "10" from layer
        // 3, SetInt with 20 at layer 2 caches 10 at layer 3, and later calls take the cached path.
        cache[key] = {current, current, raw->second.Layer};
        return;
    }
    // The configured value takes the place of the default here: for "10" from layer 3, SetInt with
    // 20 at layer 5 caches 20 with default 10.
    cache[key] = {value, current, layer};
}
} // namespace

void GameConfig::EnsureLoaded()
{
    if (!TheStore().loaded)
        LoadFrom(GameSources());
}

GameConfig::Sources GameConfig::GameSources()
{
    Sources sources;
    if (Ref<OrvexEngine::TextAsset> base = LoadTextAsset(kBaseConfigName, true))
        sources.baseText = brisol::StringToUTF8(base->get_text().Get());
    if (Ref<OrvexEngine::TextAsset> second = LoadTextAsset(kSecondConfigName, false))
        sources.secondText = brisol::StringToUTF8(second->get_text().Get());
    std::string path = brisol::StringToUTF8(OrvexEngine::Application::get_dataPath().Get());
    // Drops the last two path components: "/apps/game/data" becomes "/apps". When no slash is left
    // the path becomes empty. The result carries no trailing slash before the file constant is
    // appended.
    for (int cut = 0; cut < 2; ++cut)
    {
        const size_t slash = path.rfind('/');
        path = slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    sources.localFilePath = path + kLocalConfigFile;
    if (Ref<OrvexEngine::TextAsset> json = LoadTextAsset(kJsonConfigName, true))
        sources.jsonAssetText = brisol::StringToUTF8(json->get_text().Get());
    return sources;
}

void GameConfig::LoadFrom(const Sources& sources)
{
    // Clears the typed caches along with the raw table; a value cached earlier would otherwise
    // hide the newly loaded text.
    Reset();
    Store& store = TheStore();
    // Set before any source is read and kept even when sources are missing, so a failed load is
    // not repeated on each lookup.
    store.loaded = true;
    // The sources must be parsed in rising layer order, because ParseText overwrites earlier
    // entries without comparing layers.
    if (sources.baseText)
        ParseText(&*sources.baseText, kBaseConfigName, 1);
    else
        Warn(MissingAssetMessage(kBaseConfigName));
    if (sources.secondText)
        ParseText(&*sources.secondText, kSecondConfigName, 3);

    // The local file is optional: every failure here is silent.
    std::ifstream file(sources.localFilePath, std::ios::binary);
    if (file)
    {
        std::ostringstream content;
        content << file.rdbuf();
        std::string text = content.str();
        // Removes a UTF-8 byte order mark. Trim does not treat it as blank, so it would become
        // part of the first key or hide a comment marker.
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            text.erase(0, 3);
        ParseText(&text, kLocalConfigSource, 4);
    }

    store.jsonAssetText = sources.jsonAssetText;
    if (!store.jsonAssetText)
        Warn(MissingAssetMessage(kJsonConfigName));
}

void GameConfig::ParseText(const std::string* text, const std::string& sourceName, int32_t layer)
{
    if (text == nullptr)
        return;
    Store& store = TheStore();
    // Tracks repeats within this text only. A key that overrides one from an earlier source is
    // normal and gives no warning.
    std::unordered_set<std::string> seen;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line, '\n'))
    {
        // Trimming also removes the carriage return that Windows line ends leave behind, since
        // getline splits on the newline alone.
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed.rfind(kConfigCommentMarker, 0) == 0)
            continue;
        // Splits at the first equals sign, so "a = b=c" gives key "a" and value "b=c".
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos)
        {
            Warn(sourceName + ": line without '=': " + trimmed);
            continue;
        }
        const std::string keyAsWritten = trimmed.substr(0, equals);
        const std::string key = Trim(keyAsWritten);
        const std::string value = Trim(trimmed.substr(equals + 1));
        // An empty value is skipped, not stored, so "key=" cannot blank out a value from a lower
        // layer.
        if (value.empty())
        {
            Warn(sourceName + ": no value for key '" + keyAsWritten + "'");
            continue;
        }
        // The warning does not stop the store below: the last of several repeated lines wins.
        if (!seen.insert(key).second)
            Warn(sourceName + ": key '" + key + "' repeated, now '" + value + "'");
        store.raw[key] = {value, layer};
    }
}

void GameConfig::Reset()
{
    // Assigns into the existing store, so references to it stay valid but see emptied contents.
    // The loaded flag goes back to false, which triggers the next load.
    TheStore() = Store();
}

const std::optional<std::string>& GameConfig::JsonAssetText()
{
    EnsureLoaded();
    // The reference points into the store, so its text changes with the next Reset or LoadFrom;
    // copy it to keep it.
    return TheStore().jsonAssetText;
}

int32_t GameConfig::CachedIntLayer(const std::string& key)
{
    // Does not load the configuration or parse anything: a configured key gives -1 until GetInt or
    // SetInt has touched it.
    const auto& ints = TheStore().ints;
    const auto found = ints.find(key);
    return found == ints.end() ? -1 : found->second.Layer;
}

std::string GameConfig::GetString(const std::string& key, const std::string& defaultValue)
{
    EnsureLoaded();
    return GetValue(TheStore().strings, key, defaultValue);
}
int32_t GameConfig::GetInt(const std::string& key, int32_t defaultValue)
{
    EnsureLoaded();
    return GetValue(TheStore().ints, key, defaultValue);
}
float GameConfig::GetFloat(const std::string& key, float defaultValue)
{
    EnsureLoaded();
    return GetValue(TheStore().floats, key, defaultValue);
}
bool GameConfig::GetBool(const std::string& key, bool defaultValue)
{
    EnsureLoaded();
    return GetValue(TheStore().bools, key, defaultValue);
}

void GameConfig::SetString(const std::string& key, const std::string& value, int32_t layer)
{
    EnsureLoaded();
    SetValue(TheStore().strings, key, value, layer);
}
void GameConfig::SetInt(const std::string& key, int32_t value, int32_t layer)
{
    EnsureLoaded();
    SetValue(TheStore().ints, key, value, layer);
}
void GameConfig::SetFloat(const std::string& key, float value, int32_t layer)
{
    EnsureLoaded();
    SetValue(TheStore().floats, key, value, layer);
}
void GameConfig::SetBool(const std::string& key, bool value, int32_t layer)
{
    EnsureLoaded();
    SetValue(TheStore().bools, key, value, layer);
}
} // namespace Game
