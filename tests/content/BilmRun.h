#pragma once
// bilm as its own process on a bundle, headless on virtual time, with its
// application home (and so its preferences and device profile) in a folder of
// the test's; standard error joins the output.

#include "tests/support/ToolRun.h"

#include <cstdio>
#include <string>
#include <sys/wait.h>

// With a time limit, a bilm still running then is killed (status -1). The
// environment words (NAME='value' ...) are set for this bilm alone, so runs on
// other threads can keep their own.
inline ToolRun RunBilm(const std::string& bundle, const std::string& home, const std::string& arguments,
                       int timeLimitSeconds = 0, const std::string& environment = "")
{
    const std::string limit =
        timeLimitSeconds > 0 ? "timeout --signal=KILL " + std::to_string(timeLimitSeconds) + " " : "";
    const std::string command = environment + " ORVEX_HOME='" + home + "' " + limit +
                                "'" BILM_EXECUTABLE "' --headless --stepped " + arguments + " --bundle '" +
                                bundle + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, "", ""};
    std::string output;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        output.append(buffer, got);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output, ""};
}
