/*
 * Caches which program parameters find a value in a property sheet, so that the name searches run
 * only when the layout changes. For first asks Holds whether the kept matches still apply and
 * calls Find if not. Find stores both the matches and the facts Holds compares: the parameter
 * object, its count, the range starts and the names. Values are not compared, so callers read them
 * from the sheet through the returned indices.
 */
#include "Runtime/GfxDevice/GLES/CopiedPropertyMatchesGLES.h"

#include "Runtime/Allocator/MemoryLabels.h"

namespace
{
// The sheet kind a parameter's value is looked up as, or -1 for parameters
// that send nothing (array heads, more than four columns).
int LookupKind(const GpuProgramParameters::ValueParameter& parameter)
{
    if (parameter.isMatrix)
        return ShaderPropertySheet::kMatrix;
    if (parameter.columnCount < 1 || parameter.columnCount > 4)
        return -1;
    // The byte size decides, not the column count: a 4-byte parameter is looked up as a float, a
    // larger one as a vector.
    return GetValueParameterByteSize(parameter) == sizeof(float) ? ShaderPropertySheet::kFloat
                                                                 : ShaderPropertySheet::kVector;
}
} // namespace

CopiedPropertyMatchesGLES::CopiedPropertyMatchesGLES() : m_Names(kMemGfxDevice), m_Matches(kMemGfxDevice) {}

const dynamic_array<CopiedPropertyMatchesGLES::Match>&
CopiedPropertyMatchesGLES::For(const ShaderPropertySheet& sheet, const GpuProgramParameters& parameters)
{
    if (!Holds(sheet, parameters))
        Find(sheet, parameters);
    return m_Matches;
}

bool CopiedPropertyMatchesGLES::Holds(const ShaderPropertySheet& sheet,
                                      const GpuProgramParameters& parameters) const
{
    const auto& values = parameters.GetValueParams();
    // The count is checked before the matches are walked below, which keeps every stored parameter
    // index inside `values`. m_Parameters starts as null, so the first call always searches.
    if (m_Parameters != &parameters || m_ParameterCount != values.size())
        return false;
    // Each entry is the start of a kind's range, and the last one, past kMatrix, is where the
    // matrices end. Equal starts also mean that the name count is unchanged, so the indexing of
    // m_Names below stays in range.
    for (int kind = 0; kind < kLookedUpRanges; ++kind)
        if (m_Ranges[kind] != sheet.RangeBegin(static_cast<ShaderPropertySheet::Kind>(kind)))
            return false;
    const int begin = m_Ranges[0];
    for (int i = begin; i < m_Ranges[kLookedUpRanges - 1]; ++i)
        if (m_Names[static_cast<size_t>(i - begin)] != sheet.GetNameAt(i))
            return false;
    // The same parameter object may have had its records reordered; a match whose slot now carries
    // another name makes the whole set stale.
    for (const Match& match : m_Matches)
        if (values[match.parameter].name.index != match.name)
            return false;
    return true;
}

void CopiedPropertyMatchesGLES::Find(const ShaderPropertySheet& sheet, const GpuProgramParameters& parameters)
{
    const auto& values = parameters.GetValueParams();
    m_Parameters = &parameters;
    m_ParameterCount = values.size();
    for (int kind = 0; kind < kLookedUpRanges; ++kind)
        m_Ranges[kind] = sheet.RangeBegin(static_cast<ShaderPropertySheet::Kind>(kind));
    m_Names.clear();
    for (int i = m_Ranges[0]; i < m_Ranges[kLookedUpRanges - 1]; ++i)
        m_Names.push_back(sheet.GetNameAt(i));
    m_Matches.clear();
    for (size_t i = 0; i < values.size(); ++i)
    {
        const int kind = LookupKind(values[i]);
        if (kind < 0)
            continue;
        const int index =
            sheet.FindPropertyIndex(values[i].name, static_cast<ShaderPropertySheet::Kind>(kind));
        if (index >= 0)
            m_Matches.push_back(Match{static_cast<uint32_t>(i), index, values[i].name.index});
    }
}
