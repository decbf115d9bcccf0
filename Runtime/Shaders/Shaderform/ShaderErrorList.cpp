/*
 * Keeps a shader's load and draw messages in an ordered set, so duplicates merge on insertion and
 * reading the set gives a sorted list.
 */
#include "Runtime/Shaders/Shaderform/ShaderErrorList.h"

#include <tuple>

namespace Shaderform
{
bool ShaderErrorList::RecordLess::operator()(const Record& a, const Record& b) const
{
    // False sorts before true, which puts errors first; details and runTime are not compared, so
    // they can't tell two records apart.
    return std::tie(a.warning, a.file, a.line, a.platform, a.message) <
           std::tie(b.warning, b.file, b.line, b.platform, b.message);
}

void ShaderErrorList::Add(const std::string& message, int line, bool warning, bool runTime)
{
    Record record;
    record.message = message;
    record.line = line;
    record.warning = warning;
    record.runTime = runTime;
    m_Records.insert(std::move(record));
}

bool ShaderErrorList::HasErrors() const
{
    for (const Record& record : m_Records)
        if (!record.warning)
            return true;
    return false;
}

void ShaderErrorList::KeepRunTimeOnly()
{
    std::erase_if(m_Records, [](const Record& record) { return !record.runTime; });
}
} // namespace Shaderform
