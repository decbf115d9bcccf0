/*
 * Feeds a list of arguments to ParseCommandLine for as long as an object lives, and parses an
 * empty command line when it ends.
 */
#pragma once

#include "Runtime/Utilities/CommandLine.h"

#include <string>
#include <vector>

// Sets the process's command line for one test and clears it afterwards.
class CommandLineArguments
{
public:
    explicit CommandLineArguments(std::vector<std::string> arguments) : m_Text(std::move(arguments))
    {
        m_Text.insert(m_Text.begin(), "test");
        // The pointers are taken only after the insert, which can move the strings and would leave
        // earlier pointers dangling.
        for (const std::string& argument : m_Text)
            m_Pointers.push_back(argument.c_str());
        ParseCommandLine(static_cast<int>(m_Pointers.size()), m_Pointers.data());
    }
    ~CommandLineArguments() { ParseCommandLine(0, nullptr); }
    CommandLineArguments(const CommandLineArguments&) = delete;
    CommandLineArguments& operator=(const CommandLineArguments&) = delete;

private:
    std::vector<std::string> m_Text;
    std::vector<const char*> m_Pointers;
};
