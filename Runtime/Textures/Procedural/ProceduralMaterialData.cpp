/*
 * Gives each copy of a material's generation data its own hold on the linked and package data.
 * Assignment and destruction change both pointers through the setters alone, so a snapshot can
 * outlive the data it was copied from.
 */
#include "Runtime/Textures/Procedural/ProceduralMaterialData.h"

#include "Runtime/Textures/Procedural/SubstanceLinkedData.h"
#include "Runtime/Textures/Procedural/SubstancePackageData.h"

// The default member initializers have already made both pointers null, so the setters find no
// stray old value to let go of.
ProceduralMaterialData::ProceduralMaterialData(const ProceduralMaterialData& other)
{
    *this = other;
}

ProceduralMaterialData& ProceduralMaterialData::operator=(const ProceduralMaterialData& other)
{
    if (this == &other)
        return *this;
    owner = other.owner;
    SetLinkedData(other.linkedData);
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
    SetLinkedData(nullptr);
    SetPackageData(nullptr);
}

void ProceduralMaterialData::SetPackageData(SubstancePackageData* data)
{
    ShareSubstancePackageData(packageData, data);
}

void ProceduralMaterialData::SetLinkedData(SubstanceLinkedData* data)
{
    ShareSubstanceLinkedData(linkedData, data);
}
