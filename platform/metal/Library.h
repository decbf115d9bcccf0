#pragma once

// Stands in for MTLLibrary and MTLFunction (platform/metal). The kit does not
// compile Metal's shading language: a library knows the vertex, fragment and
// kernel functions its source declares, by name.

#include "platform/metal/MetalTypes.h"
#include "platform/metal/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace metalkit
{
class Function : public Object
{
public:
    Function(std::string name, FunctionType type) : m_Name(std::move(name)), m_Type(type) {}
    const std::string& name() const { return m_Name; }
    FunctionType functionType() const { return m_Type; }

private:
    std::string m_Name;
    FunctionType m_Type;
};

class Library : public Object
{
public:
    explicit Library(std::map<std::string, FunctionType> functions) : m_Functions(std::move(functions)) {}

    // nil for a name the source does not declare.
    std::shared_ptr<Function> newFunctionWithName(const std::string& name) const;
    std::vector<std::string> functionNames() const;

private:
    std::map<std::string, FunctionType> m_Functions;
};

struct Error;

// What compiling a source found: its functions, the #warning and #error
// lines, and whether its brackets balance.
struct CompiledSource
{
    std::map<std::string, FunctionType> functions;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

CompiledSource ScanLibrarySource(const std::string& source);

// A library, or nil with the error; warnings come with a library and an error.
std::shared_ptr<Library> CompileLibrary(const std::string& source, Error* error);
} // namespace metalkit
