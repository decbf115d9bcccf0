#pragma once

// The game's layered key-to-value configuration: texts of layers 1 (base
// resource), 3 (second resource) and 4 (local file beside the application)
// read once on first use, typed lookups with a default, and run-time setters
// whose layer decides who wins (2: server overrides, 5: debug console).
// Problems are engine warnings, never errors.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Game
{
class GameConfig
{
public:
    struct ConfigEntry
    {
        std::string Text;
        int32_t Layer = 0;
    };
    template <typename T>
    struct CachedValue
    {
        T Value{};
        T Default{};
        // 0: not configured, the caller's default.
        int32_t Layer = 0;
    };

    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);

    static void SetString(const std::string& key, const std::string& value, int32_t layer);
    static void SetInt(const std::string& key, int32_t value, int32_t layer);
    static void SetFloat(const std::string& key, float value, int32_t layer);
    static void SetBool(const std::string& key, bool value, int32_t layer);

    // The whole text of the JSON resource asset; empty when it is missing.
    static const std::optional<std::string>& JsonAssetText();

    // The layer a key's cached value of that type came from; -1 when uncached.
    static int32_t CachedIntLayer(const std::string& key);

    // What the store reads on first use: the texts of the base (layer 1) and
    // second (layer 3) resources, the local file's path (layer 4) and the JSON
    // asset's text; absent ones are skipped (a missing base or JSON asset
    // with a warning).
    struct Sources
    {
        std::optional<std::string> baseText;
        std::optional<std::string> secondText;
        std::string localFilePath;
        std::optional<std::string> jsonAssetText;
    };
    // Replaces everything with what the sources hold (the store then counts
    // as filled): for hosts that bring their texts from elsewhere, and tests.
    static void LoadFrom(const Sources& sources);
    // The sources of the running game: the bundle's resources and the file
    // beside the application.
    static Sources GameSources();

    // Reads the text into the raw table at the layer.
    static void ParseText(const std::string* text, const std::string& sourceName, int32_t layer);

    // Forgets every value and reads the configuration again on next use: for
    // a host that loads a new bundle in the same process, and for tests.
    static void Reset();

private:
    static void EnsureLoaded();
};
} // namespace Game
