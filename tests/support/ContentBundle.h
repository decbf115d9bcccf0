#pragma once
// Bundles for tests, built the way the demo bundle is: content descriptions
// in a temporary content folder, compiled by the bundle builder
// (tools/orvex-bundle) into a data folder. Test programs get the builder's
// path as ORVEX_BUNDLE_TOOL and the game content's as ORVEX_CONTENT_DIR; the
// demo scene lives among the test fixtures beside it (tests/fixtures/demo).

#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TestContent
{
public:
    // An empty content folder, a copy of the game content to change, or the
    // same managers and assets with the demo scene, or the Metal scene (its
    // shaders with Metal variants, the bundle listing Metal first), or the
    // lighting scene (its quality levels casting shadows), or the realtime-GI
    // scene (its GI data for the test to write), as the only level.
    enum class Start
    {
        kEmpty,
        kGame,
        kDemo,
        kMetal,
        kLighting,
        kGi,
    };

    explicit TestContent(Start start = Start::kEmpty)
    {
        if (start == Start::kEmpty)
            return;
        CopyFolder(ORVEX_CONTENT_DIR);
        if (start == Start::kGame)
            return;
        RemoveGameScene();
        if (start == Start::kDemo)
        {
            CopyFolder(DemoSceneFolder());
            return;
        }
        if (start == Start::kLighting)
        {
            CopyFolder(LightingSceneFolder());
            ReplaceManagersLine("m_QualitySettings:", LightingQualityLevels());
            AddManagersField("object GraphicsSettings ", "m_ShaderSettings: {useScreenSpaceShadows: true}");
            AddManagersField("object BuildSettings ", "hasShadows: true\n  hasSoftShadows: true");
            return;
        }
        if (start == Start::kGi)
        {
            CopyFolder(GISceneFolder());
            return;
        }
        CopyFolder(MetalSceneFolder() + "/level0.objects");
        CopyFolder(MetalSceneFolder() + "/shaders", "shaders");
        ListGraphicsAPIs("[16, 11]");
    }

    // The demo scene's own descriptions, laid over the game content's managers.
    static std::string DemoSceneFolder()
    {
        return std::string(ORVEX_CONTENT_DIR) + "/../tests/fixtures/demo";
    }
    // The Metal scene and shaders, and the device profile that offers Metal.
    static std::string MetalSceneFolder()
    {
        return std::string(ORVEX_CONTENT_DIR) + "/../tests/fixtures/metal";
    }
    // The lighting scene: its level, shaders and pictures.
    static std::string LightingSceneFolder()
    {
        return std::string(ORVEX_CONTENT_DIR) + "/../tests/fixtures/lighting";
    }
    // The realtime-GI scene: its level, shaders and mesh.
    static std::string GISceneFolder() { return std::string(ORVEX_CONTENT_DIR) + "/../tests/fixtures/gi"; }
    static std::string MetalDeviceProfile() { return MetalSceneFolder() + "/DeviceProfile.txt"; }

    const std::string& Path() const { return m_Folder.Path(); }

    // Writes (or replaces) one file of the content folder: "level0.objects"
    // describes the data file "level0". A file in a subfolder gets the folder.
    void Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = m_Folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    void Remove(const std::string& name) const { std::filesystem::remove(m_Folder / name); }

    // `orvex-bundle build CONTENT DATA [--archive]`: status 0 and no errors
    // when the data folder was written; else the errors name file and line.
    // A content folder holding the demo's asset bundle (bundles/demo) also
    // gets it built into the data folder's streaming assets, Raw/demo.bundle,
    // where the demo scene loads it from, as the demo-bundle target does.
    ToolRun Build(const std::string& dataFolder, bool archive = false) const
    {
        std::vector<std::string> arguments = {"build", Path(), dataFolder};
        if (archive)
            arguments.push_back("--archive");
        ToolRun run = Run(arguments);
        const std::string demoBundle = Path() + "/bundles/demo";
        if (run.status == 0 && std::filesystem::is_directory(demoBundle))
            run = Run({"bundle", demoBundle, dataFolder + "/Raw/demo.bundle", "--name", "demo"});
        return run;
    }
    ToolRun Check() const { return Run({"check", Path()}); }
    // `orvex-bundle bundle CONTENT OUT --name NAME ...`: the descriptions as
    // one asset-bundle archive.
    ToolRun BuildAssetBundle(const std::string& output, const std::string& name,
                             const std::vector<std::string>& options = {}) const
    {
        std::vector<std::string> arguments = {"bundle", Path(), output, "--name", name};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return Run(arguments);
    }
    // Copies a file of the demo content (a picture, a shader) into this folder.
    void CopyFromDemo(const std::string& relativePath) const
    {
        const std::filesystem::path target = std::filesystem::path(Path()) / relativePath;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::filesystem::path(ORVEX_CONTENT_DIR) / relativePath, target,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    // The game scene's descriptions: its level file and the generated ones
    // whose `into` line fills a level.
    void RemoveGameScene() const
    {
        std::vector<std::filesystem::path> scene;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Folder.Path()))
        {
            if (!entry.is_regular_file())
                continue;
            const bool levelFile = entry.path().parent_path() == m_Folder.Path() &&
                                   entry.path().filename().string().rfind("level", 0) == 0 &&
                                   entry.path().extension() == ".objects";
            if (levelFile || FillsALevel(entry.path()))
                scene.push_back(entry.path());
        }
        for (const std::filesystem::path& path : scene)
            std::filesystem::remove(path);
    }
    static bool FillsALevel(const std::filesystem::path& path)
    {
        if (path.extension() != ".pieces" && path.extension() != ".materials")
            return false;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);)
            if (line.rfind("into \"level", 0) == 0)
                return true;
        return false;
    }
    void CopyFolder(const std::string& source, const std::string& into = "") const
    {
        std::filesystem::copy(source, m_Folder / into,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    // Replaces the build's graphics API list in the managers' description.
    void ListGraphicsAPIs(const std::string& list) const { ReplaceManagersLine("m_GraphicsAPIs:", list); }
    // Every device tier at one level: soft shadows in two cascades collected
    // in screen space, four pixel lights.
    static std::string LightingQualityLevels()
    {
        std::string levels = "[";
        for (const char* name : {"Simple", "Medium", "High"})
            levels += std::string(levels.size() > 1 ? ", " : "") + "{name: \"" + name +
                      "\", pixelLightCount: 4, shadows: 2, shadowResolution: 1, shadowProjection: 1, "
                      "shadowCascades: 2, shadowDistance: 20, shadowNearPlaneOffset: 2, shadowCascade2Split: "
                      "0.33333334, shadowCascade4Split: {x: 0.06666667, y: 0.2, z: 0.46666667}, blendWeights: 1, "
                      "textureQuality: 0, anisotropicTextures: 0, antiAliasing: 0, softParticles: false, "
                      "softVegetation: false, realtimeReflectionProbes: true, billboardsFaceCameraPosition: "
                      "false, vSyncCount: 0, lodBias: 1, maximumLODLevel: 0, particleRaycastBudget: 4, "
                      "asyncUploadTimeSlice: 2, asyncUploadBufferSize: 4}";
        return levels + "]";
    }
    // Adds a field line to the managers' object whose header starts so.
    void AddManagersField(const std::string& header, const std::string& field) const
    {
        const std::filesystem::path managers = m_Folder / "globalgamemanagers.objects";
        std::ifstream in(managers);
        std::string text, line;
        while (std::getline(in, line))
            text += line + "\n" + (line.rfind(header, 0) == 0 ? "  " + field + "\n" : "");
        in.close();
        std::ofstream(managers, std::ios::binary | std::ios::trunc) << text;
    }
    // Replaces the value after `key` in the managers' description.
    void ReplaceManagersLine(const std::string& key, const std::string& value) const
    {
        const std::filesystem::path managers = m_Folder / "globalgamemanagers.objects";
        std::ifstream in(managers);
        std::string text, line;
        while (std::getline(in, line))
        {
            const size_t at = line.find(key);
            text += (at == std::string::npos ? line : line.substr(0, at) + key + " " + value) + "\n";
        }
        in.close();
        std::ofstream(managers, std::ios::binary | std::ios::trunc) << text;
    }

    ToolRun Run(const std::vector<std::string>& arguments) const
    {
        TemporaryFolder errors;
        return RunToolProgram(ORVEX_BUNDLE_TOOL, arguments, errors / "errors.txt");
    }

    TemporaryFolder m_Folder;
};
