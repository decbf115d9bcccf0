#include "Runtime/Textures/Procedural/ProceduralMaterialData.h"

#include "Runtime/Textures/Procedural/SubstancePackageData.h"

ProceduralMaterialData::ProceduralMaterialData(const ProceduralMaterialData& other)
{
    *this = other;
}

ProceduralMaterialData& ProceduralMaterialData::operator=(const ProceduralMaterialData& other)
{
    if (this == &other)
        return *this;
    owner = other.owner;
    SetPackageData(other.packageData);
    prototypeName = other.prototypeName;
    flags = other.flags;
    inputs = other.inputs;
    inputImages = other.inputImages;
    outputs = other.outputs;
    hash = other.hash;
    loadingBehavior = other.loadingBehavior;
    return *this;
}

ProceduralMaterialData::~ProceduralMaterialData()
{
    SetPackageData(nullptr);
}

void ProceduralMaterialData::SetPackageData(SubstancePackageData* data)
{
    ShareSubstancePackageData(packageData, data);
}
