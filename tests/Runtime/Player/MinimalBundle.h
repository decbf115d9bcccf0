#pragma once

// A player data folder written the way the content tools write one: the
// global managers made in a short engine run of their own, written through the
// serialized-file writer, and the run taken down again before the player
// starts on the files.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/SceneManagement/SceneLoadRequests.h"
#include "Runtime/Serialize/GlobalManagers.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadData.h"
#include "Runtime/Serialize/SerializedFileWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct MinimalBundle
{
    // Manager slot and the class stored there.
    std::vector<std::pair<int32_t, int32_t>> managers = {
        {kPlayerSettings, ClassID::PlayerSettings},
        {kInputManager, ClassID::InputManager},
        {kTagManager, ClassID::TagManager},
        {kGraphicsSettings, ClassID::GraphicsSettings},
        {kTimeManager, ClassID::TimeManager},
        {kDelayedCallManager, ClassID::DelayedCallManager},
        {kBuildSettings, ClassID::BuildSettings},
        {kQualitySettings, ClassID::QualitySettings},
        {kRuntimeInitializeOnLoadManager, ClassID::RuntimeInitializeOnLoadManager},
    };
    std::vector<std::string> scenes = {"Assets/Scenes/Main.orvex"};
    std::string builtByVersion = "5.3.5d1";

    // False when a file could not be written.
    bool WriteTo(const std::string& dataFolder) const
    {
        InitPersistentManager();
        InitializeEngine();
        SerializedFileWriter managersWriter(GetPersistentManager());
        for (const auto& [slot, classID] : managers)
        {
            Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
            manager->Reset();
            if (classID == ClassID::BuildSettings)
            {
                BuildSettings& build = static_cast<BuildSettings&>(*manager);
                for (const std::string& scene : scenes)
                    build.scenes.emplace_back(scene.c_str());
                build.m_Version = builtByVersion.c_str();
            }
            managersWriter.AddObject(slot + 1, *manager);
        }
        bool written = managersWriter.WriteToFile((dataFolder + "/" + kGlobalManagersFileName).c_str());

        Object* preload = Object::Produce(ClassID::PreloadData, 0, kMemBaseObject, kCreateObjectDefault);
        SerializedFileWriter assetsWriter(GetPersistentManager());
        assetsWriter.AddObject(1, *preload);
        written = written && assetsWriter.WriteToFile((dataFolder + "/" + kGlobalManagersAssetsFileName).c_str());

        // The first scene: one game object with its transform, and a preload
        // list of nothing.
        Object* gameObject = Object::Produce(ClassID::GameObject, 0, kMemBaseObject, kCreateObjectDefault);
        Object* transform = Object::Produce(ClassID::Transform, 0, kMemBaseObject, kCreateObjectDefault);
        gameObject->Reset();
        transform->Reset();
        static_cast<GameObject*>(gameObject)->AddComponentInternal(static_cast<Component*>(transform));
        SerializedFileWriter levelWriter(GetPersistentManager());
        levelWriter.AddObject(1, *gameObject);
        levelWriter.AddObject(2, *transform);
        written = written && levelWriter.WriteToFile((dataFolder + "/" + kFirstLevelFileName).c_str());
        SerializedFileWriter levelAssetsWriter(GetPersistentManager());
        levelAssetsWriter.AddObject(1, *preload);
        written = written &&
                  levelAssetsWriter.WriteToFile((dataFolder + "/" + kFirstSharedAssetsFileName).c_str());

        // The shutdown deletes what was made.
        CleanupEngine();
        return written;
    }
};
