#pragma once

#include <set>
#include <string>

namespace Shaderform
{
// The errors and warnings found while loading one shader, each reported once.
class ShaderErrorList
{
public:
    struct Record
    {
        std::string message;
        std::string details;
        std::string file;
        int platform = -1;
        int line = 0;
        bool warning = false;
        bool runTime = false;
    };
    // Errors before warnings, then by file, line, platform and message.
    struct RecordLess
    {
        bool operator()(const Record& a, const Record& b) const;
    };
    using Records = std::set<Record, RecordLess>;

    // An equal record already listed keeps its place and flags.
    void Add(const std::string& message, int line, bool warning, bool runTime);
    bool HasErrors() const;
    // Drops every record found at load time, keeping those found while drawing.
    void KeepRunTimeOnly();

    const Records& GetRecords() const { return m_Records; }

private:
    Records m_Records;
};
} // namespace Shaderform
