/*
 * Swaps a package reference, adding before dropping so that reassigning the same package works.
 */
#include "Runtime/Textures/Procedural/SubstancePackageData.h"

void ShareSubstancePackageData(SubstancePackageData*& held, SubstancePackageData* data)
{
    if (data != nullptr)
        data->AddRef();
    if (held != nullptr)
        held->Release(kMemSubstance);
    held = data;
}
