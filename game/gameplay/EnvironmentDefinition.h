#pragma once

// EnvironmentDefinition: the settings of one of the track's environments,
// read from a text asset named after it: its index and names, the names of
// its eight environment materials, its start prefabs and music clip, the
// zone and section distances the track generator paces pieces by, and the
// look-ahead margin computed from three of them. Its fields are its JSON
// keys.

#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "platform/brisol/String.h"

namespace Game
{
class EnvironmentDefinition : public brisol::Object
{
    BRISOL_CLASS(EnvironmentDefinition, brisol::Object)

public:
    static GameLogger& Logger();

    void ctor();

    // A definition of the named environment; false (definition null) when
    // its asset is missing or is no text asset, false after validating when
    // `validate` is set and a check fails.
    static bool Load(Ref<brisol::String> environmentName, Ref<EnvironmentDefinition>& definition, bool validate);
    void FromDictionary(Ref<JsonObject> dictionary);
    Ref<JsonObject> ToDictionary();
    // max(50, distance2, distance4, distance6) + 50.
    float ComputeLookAheadMargin() const;
    float GetLookAheadMargin() const { return lookAheadMargin; }
    void SetLookAheadMargin(float value) { lookAheadMargin = value; }
    float GetDistance7() const { return distance7; }
    Ref<brisol::String> GetDisplayName() const { return displayName; }
    Ref<brisol::String> RefreshDisplayName();
    void OnLanguageChanged(Ref<brisol::String> language);
    // The display name no longer follows the language (the definition is
    // being dropped; the class-wide event would otherwise keep it forever).
    void StopFollowingLanguage();
    bool Validate();
    // Writes the definition into the project's resources while content is
    // edited; false, logged, where that folder cannot be written.
    bool SaveToProject();
    bool IsCatalogFlagSet() const;
    // Built in and not separate content: no bundle is needed to play it.
    bool IsSelfContained() const;

    int32_t index = -1;
    Ref<brisol::String> name;
    Ref<brisol::String> nameKey;
    Ref<brisol::String> displayName;
    // The eight environment materials: set A takes 5, 7, 9, 11, set B the rest.
    Ref<brisol::String> text5;
    Ref<brisol::String> text6;
    Ref<brisol::String> text7;
    Ref<brisol::String> text8;
    Ref<brisol::String> text9;
    Ref<brisol::String> text10;
    Ref<brisol::String> text11;
    Ref<brisol::String> text12;
    Ref<brisol::String> startPrefabName;
    Ref<brisol::String> startAreaName;
    // The environment's music clip.
    Ref<brisol::String> text15;
    Ref<brisol::String> text16;
    Ref<brisol::String> text17;
    Ref<brisol::String> text18;
    Ref<brisol::String> text19;
    Ref<brisol::String> text20;
    int32_t value21{};
    int32_t value22{};
    int32_t value23{};
    // Zone distances of the track generator: main zone, zone 1, zone 2
    // (minimum and maximum each), then zone 9's minimum.
    float distance1{};
    float distance2{};
    float distance3{};
    float distance4{};
    float distance5{};
    float distance6{};
    float distance7{};
    // Section lengths for pieces of kinds 1, 2 and 3.
    float distance8{};
    float distance9{};
    float distance10{};
    Ref<brisol::String> text34;
    Ref<brisol::String> text35;
    Ref<brisol::String> text36;
    Ref<brisol::String> text37;
    Ref<brisol::String> text38;
    Ref<brisol::String> text39;
    int32_t count40{};

private:
    // Outside the JSON fields: the serializer does not see it.
    float lookAheadMargin{};
};
} // namespace Game
