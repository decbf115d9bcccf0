#pragma once

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// Which value parameters of one program a sheet of copied properties holds
// values for, and at which of its properties. A batch's sheet is refilled
// with the same names draw after draw: the matches are found by name once
// and kept while the sheet lists the same names in the same float, vector
// and matrix ranges, which is all the name lookups read.
class CopiedPropertyMatchesGLES
{
public:
    struct Match
    {
        uint32_t parameter;
        int32_t sheetIndex;
        int32_t name; // the parameter's, should its record be reordered
    };

    CopiedPropertyMatchesGLES();

    // The matches for the sheet, found again when its names or the
    // parameters differ from those the kept ones were found for.
    const dynamic_array<Match>& For(const ShaderPropertySheet& sheet, const GpuProgramParameters& parameters);

private:
    bool Holds(const ShaderPropertySheet& sheet, const GpuProgramParameters& parameters) const;
    void Find(const ShaderPropertySheet& sheet, const GpuProgramParameters& parameters);

    static constexpr int kLookedUpRanges = ShaderPropertySheet::kMatrix + 2;
    const GpuProgramParameters* m_Parameters = nullptr;
    size_t m_ParameterCount = 0;
    int32_t m_Ranges[kLookedUpRanges] = {};
    dynamic_array<int32_t> m_Names;
    dynamic_array<Match> m_Matches;
};
