#pragma once

#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"

// Shader assets with the texture and camera classes, render textures of any
// size on the recording device and an error shader to fall back on.
class CameraShaderTest : public ShaderAssetTest
{
protected:
    void RegisterTestClasses() override
    {
        ShaderAssetTest::RegisterTestClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
    }
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.maxRenderTextureSize = 1024;
        caps.npotRenderTextureSupport = 2;
        InstallErrorShader("Shader \"Hidden/Error\" { SubShader { Pass { " + Programs("error") + "} } }");
    }
};
