#pragma once

// The game's components on the stepped player with resources the test
// hands out by path: environment definitions, a catalogue, prefabs and
// other assets, as the content would ship them.

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Resources/ResourceManager.h"
#include "Runtime/Utilities/WordUtility.h"
#include "game/common/EnvironmentNames.h"
#include "game/gameplay/Environment.h"
#include "game/track/TrackPiece.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <string>
#include <vector>

class EnvironmentTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        m_Resources = FrameFixture::Make<ResourceManager>();
        SetManagerInTable(kResourceManager, m_Resources);
    }

    void ProvideObject(const std::string& path, int32_t instanceID)
    {
        m_Resources->m_Container.emplace(ToLowerASCII(path), PPtr<Object>(instanceID));
    }

    void ProvideText(const std::string& path, const std::string& text)
    {
        ::TextAsset* asset = FrameFixture::Make<::TextAsset>();
        asset->SetName(path.c_str());
        asset->SetScriptText(text);
        ProvideObject(path, asset->GetInstanceID());
    }

    void ProvideGameObject(const std::string& path)
    {
        brisol::Ref<OrvexEngine::GameObject> object = Make(path.c_str());
        ProvideObject(path, ScriptingObjectGetInstanceID(object.Get()));
    }

    struct Entry
    {
        std::string name;
        std::string bundle;
        bool builtIn = true;
        bool separate = false;
    };

    static std::string EntryJson(const Entry& entry)
    {
        return "{\"name\": \"" + entry.name + "\", \"bundleName\": \"" + entry.bundle +
               "\", \"builtIn\": " + (entry.builtIn ? "true" : "false") +
               ", \"separateContent\": " + (entry.separate ? "true" : "false") + "}";
    }

    // The catalogue in its envelope (the reader does not check the digest).
    void ProvideCatalogue(const std::vector<Entry>& entries)
    {
        std::string rows;
        for (const Entry& entry : entries)
            rows += (rows.empty() ? "" : ", ") + EntryJson(entry);
        ProvideText(Game::kEnvironmentCatalogName, "{\"digest\": \"\", \"data\": [" + rows + "]}");
    }

    // A definition of the name with the fields given as JSON members.
    void ProvideDefinition(const std::string& name, int32_t index, const std::string& members = "")
    {
        ProvideText(std::string(Game::kEnvironmentDefinitionPrefix) + name,
                    "{\"index\": " + std::to_string(index) + ", \"name\": \"" + name + "\"" +
                        (members.empty() ? "" : ", " + members) + "}");
    }

    // Environments 1 ("Harbour", built in) and 2 ("Canyon", in a bundle).
    void ProvideTwoEnvironments()
    {
        ProvideCatalogue({{"Harbour", "harbour", true}, {"Canyon", "canyon", false}});
        ProvideDefinition("Harbour", 1, "\"text15\": \"HarbourMusic\"");
        ProvideDefinition("Canyon", 2, "\"text15\": \"CanyonMusic\"");
    }

    brisol::Ref<Game::EnvironmentManager> NewManager()
    {
        return Make("Environments")->AddComponent<Game::EnvironmentManager>();
    }

    ResourceManager* m_Resources = nullptr;
};
