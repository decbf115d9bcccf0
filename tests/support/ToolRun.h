#pragma once
// Runs one of the content tools as its own process, for the tools' tests.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

struct ToolRun
{
    int status; // -1 when the tool did not exit normally (a crash)
    std::string output;
    std::string errors;
};

// Runs a shell command line and collects its standard output.
inline ToolRun RunShellCommand(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, "", ""};
    std::string output;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, got);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output, ""};
}

// Runs `tool` with the arguments (each quoted for the shell) and collects its
// standard output. Its standard error goes to `errorsPath` and is read back
// when a path is given, else to the test log.
inline ToolRun RunToolProgram(const std::string& tool, const std::vector<std::string>& arguments,
                              const std::string& errorsPath = "")
{
    std::string command = "'" + tool + "'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    if (!errorsPath.empty())
        command += " 2>'" + errorsPath + "'";
    ToolRun run = RunShellCommand(command);
    if (!errorsPath.empty())
    {
        std::ifstream file(errorsPath);
        run.errors.assign(std::istreambuf_iterator<char>(file), {});
    }
    return run;
}
