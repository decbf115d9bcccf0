#pragma once

#include <cstdint>

class Shader;

// The option bits a shader pass may require of the current quality level.
enum PassOption : uint32_t
{
    kPassOptionSoftVegetation = 1,
};

// The current quality level's soft-vegetation setting.
uint8_t GetSoftVegetationOption();
// The options the current quality level offers, as a word of PassOption bits.
uint32_t GetQualityPassOptions();
// Whether the current quality level offers every option the pass of the
// shader's active sub-shader requires; false for a pass the sub-shader lacks.
bool IsPassOptionsSatisfied(int passIndex, const Shader& shader);
