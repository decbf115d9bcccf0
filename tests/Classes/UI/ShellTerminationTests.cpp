// bilm against the recording engine, stopped by SIGTERM: while the run loop
// turns, the signal ends the run in order, however long the shutdown takes;
// while the main thread is stuck in the first scene's load, it still ends the
// process.
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

class ShellProcess
{
public:
    // Runs bilm headless and unstepped (so the run loop waits on its timers
    // and signal pipe), its standard output a pipe to this test.
    ShellProcess(const std::string& home, bool loadNeverEnds, int cleanupSeconds = 0)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        m_Pid = fork();
        if (m_Pid == 0)
        {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            setenv("ORVEX_HOME", home.c_str(), 1);
            setenv("RECORDING_LOAD_NEVER_ENDS", loadNeverEnds ? "1" : "0", 1);
            setenv("RECORDING_CLEANUP_SECONDS", std::to_string(cleanupSeconds).c_str(), 1);
            execl(BILM_RECORDING, BILM_RECORDING, "--headless", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        m_Output = pipeEnds[0];
    }
    ~ShellProcess()
    {
        if (m_Pid > 0 && !m_Ended)
        {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
        if (m_Output >= 0)
            close(m_Output);
    }
    ShellProcess(const ShellProcess&) = delete;
    ShellProcess& operator=(const ShellProcess&) = delete;

    // Reads the output until it holds `text`; false when it does not within the time.
    bool WaitForOutput(const std::string& text, std::chrono::seconds limit)
    {
        const Clock::time_point end = Clock::now() + limit;
        while (m_Text.find(text) == std::string::npos)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            pollfd ready = {m_Output, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buffer[4096];
            const ssize_t got = read(m_Output, buffer, sizeof(buffer));
            if (got <= 0)
                return m_Text.find(text) != std::string::npos;
            m_Text.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

    // The wait status once the process ended; false when it did not within the time.
    bool WaitForEnd(std::chrono::seconds limit, int& status)
    {
        const Clock::time_point end = Clock::now() + limit;
        while (Clock::now() < end)
        {
            if (waitpid(m_Pid, &status, WNOHANG) == m_Pid)
            {
                m_Ended = true;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void Signal(int signalNumber) const { kill(m_Pid, signalNumber); }
    const std::string& Text() const { return m_Text; }
    bool Started() const { return m_Pid > 0 && m_Output >= 0; }

private:
    pid_t m_Pid = -1;
    int m_Output = -1;
    bool m_Ended = false;
    std::string m_Text;
};

TEST(ShellTermination, ASigtermWhileTheFirstLoadNeverEndsStillEndsTheProcess)
{
    TemporaryFolder home;
    ShellProcess shell(home.Path(), true);
    ASSERT_TRUE(shell.Started());
    ASSERT_TRUE(shell.WaitForOutput("engine: LoadApplicationFirstScene", std::chrono::seconds(30)))
        << shell.Text();

    shell.Signal(SIGTERM);

    int status = 0;
    ASSERT_TRUE(shell.WaitForEnd(std::chrono::seconds(30), status)) << "still running after SIGTERM";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(ShellTermination, ASigtermWhileTheRunLoopTurnsEndsTheRunInOrder)
{
    TemporaryFolder home;
    ShellProcess shell(home.Path(), false);
    ASSERT_TRUE(shell.Started());
    ASSERT_TRUE(shell.WaitForOutput("engine: PlayerFrame", std::chrono::seconds(30))) << shell.Text();

    shell.Signal(SIGTERM);

    int status = 0;
    ASSERT_TRUE(shell.WaitForEnd(std::chrono::seconds(30), status));
    shell.WaitForOutput("engine: CleanupApplication", std::chrono::seconds(5));
    ASSERT_TRUE(WIFEXITED(status)) << shell.Text();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(shell.Text().find("-> applicationWillTerminate()"), std::string::npos);
    EXPECT_NE(shell.Text().find("engine: CleanupApplication"), std::string::npos);
}

// The deadline is for a signal the run loop cannot take up: once it has, the
// shutdown it began runs to its end, here longer than the grace period.
TEST(ShellTermination, AShutdownBegunBySigtermIsNotCutShortByTheDeadline)
{
    TemporaryFolder home;
    ShellProcess shell(home.Path(), false, 7);
    ASSERT_TRUE(shell.Started());
    ASSERT_TRUE(shell.WaitForOutput("engine: PlayerFrame", std::chrono::seconds(30))) << shell.Text();

    shell.Signal(SIGTERM);

    int status = 0;
    ASSERT_TRUE(shell.WaitForEnd(std::chrono::seconds(30), status));
    ASSERT_TRUE(WIFEXITED(status)) << shell.Text();
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
} // namespace
