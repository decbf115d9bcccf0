/*
 * Checks, records and merges vertex channel bindings, and maps channel names to the source numbers
 * the check uses. Merge goes through Bind, so the masks follow the table.
 */
#include "Runtime/Shaders/Shaderform/ParserBindChannels.h"

#include "Runtime/Utilities/WordUtility.h"

namespace Shaderform
{
// Targets -1 and 12 to 27 take any source. Otherwise source 0 feeds only target 0, sources 1 and 2
// feed crosswise (1 to 2, 2 to 1), and sources 3 to 7 feed targets 3 to 11; 1 to 1 is refused.
bool ParserBindChannels::IsValidBinding(int source, int target)
{
    if (source == 0 && target == 0)
        return true;
    if (target == -1 || (target >= 12 && target <= 27))
        return true;
    if ((source == 1 && target == 2) || (source == 2 && target == 1))
        return true;
    return source >= 3 && source <= 7 && target >= 3 && target <= 11;
}

void ParserBindChannels::Bind(int source, int target)
{
    if (target >= 0 && target < kTargetCount)
    {
        sourceForTarget[target] = source;
        targetMask |= 1u << target;
    }
    if (source >= 0 && source < 32)
        sourceMask |= 1u << source;
}

void ParserBindChannels::Merge(const ParserBindChannels& other)
{
    for (int target = 0; target < kTargetCount; ++target)
    {
        int source = other.sourceForTarget[target];
        if (source != -1)
            Bind(source, target);
    }
}

int BindSourceFromName(const char* name)
{
    // The index in this table is the result, so its order must match the source numbers in
    // IsValidBinding.
    static const char* const kNames[] = {"VERTEX",    "NORMAL",    "COLOR",     "TEXCOORD",
                                         "TEXCOORD1", "TEXCOORD2", "TEXCOORD3", "TANGENT"};
    for (int source = 0; source < 8; ++source)
    {
        if (StrICmp(name, kNames[source]) == 0)
            return source;
    }
    return -1;
}
} // namespace Shaderform
