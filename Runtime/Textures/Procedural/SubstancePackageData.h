#pragma once
// A package's assembly and the bookkeeping link passes keep with it, shared by
// the package object and every material that uses it (released on any thread).

#include "Runtime/Utilities/ThreadSharedObject.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class SubstancePackageData : public ThreadSharedObject
{
public:
    explicit SubstancePackageData(const dynamic_array<uint8_t>& assembly)
        : assembly(assembly.begin(), assembly.end())
    {
    }

    std::vector<uint8_t> assembly;
    // Set by a link pass: the assembly went to the linker, for these prototypes.
    bool pushed = false;
    std::set<std::string> pushedPrototypes;
    // Linked data kept in the package, by prototype name.
    std::map<std::string, std::vector<uint8_t>> savedLinkedData;
};

// Adds a reference to `data` (may be null) and drops the one `held` had.
void ShareSubstancePackageData(SubstancePackageData*& held, SubstancePackageData* data);
