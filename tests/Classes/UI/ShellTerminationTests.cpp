// bilm against the recording engine, stopped by SIGTERM: while the run loop
// turns, the signal ends the run in order, however long the shutdown takes;
// while the main thread is stuck in the first scene's load, it still ends the
// process.
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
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

    // Reads the output until it holds `text`; false when the output ends
    // without it. No time limit: a child that never writes it is a hang,
    // which the test runner's own limit reports.
    bool WaitForOutput(const std::string& text)
    {
        while (m_Text.find(text) == std::string::npos)
        {
            if (!ReadSome())
                return false;
        }
        return true;
    }

    // The wait status once the process ended. The output is read to its end
    // meanwhile: the child writes a line for every engine call, so a pipe
    // left undrained fills within seconds and the child stops in its write,
    // where no signal's orderly end can reach it.
    int WaitForEnd()
    {
        while (ReadSome())
        {
        }
        int status = 0;
        while (waitpid(m_Pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        m_Ended = true;
        return status;
    }

    void Signal(int signalNumber) const { kill(m_Pid, signalNumber); }
    const std::string& Text() const { return m_Text; }
    bool Started() const { return m_Pid > 0 && m_Output >= 0; }

private:
    // False at the end of the output.
    bool ReadSome()
    {
        char buffer[4096];
        ssize_t got;
        while ((got = read(m_Output, buffer, sizeof(buffer))) < 0 && errno == EINTR)
        {
        }
        if (got <= 0)
            return false;
        m_Text.append(buffer, static_cast<size_t>(got));
        return true;
    }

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
    ASSERT_TRUE(shell.WaitForOutput("engine: LoadApplicationFirstScene")) << shell.Text();

    shell.Signal(SIGTERM);

    const int status = shell.WaitForEnd();
    ASSERT_TRUE(WIFSIGNALED(status)) << shell.Text();
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(ShellTermination, ASigtermWhileTheRunLoopTurnsEndsTheRunInOrder)
{
    TemporaryFolder home;
    ShellProcess shell(home.Path(), false);
    ASSERT_TRUE(shell.Started());
    ASSERT_TRUE(shell.WaitForOutput("engine: PlayerFrame")) << shell.Text();

    shell.Signal(SIGTERM);

    const int status = shell.WaitForEnd();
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
    ASSERT_TRUE(shell.WaitForOutput("engine: PlayerFrame")) << shell.Text();

    shell.Signal(SIGTERM);

    const int status = shell.WaitForEnd();
    ASSERT_TRUE(WIFEXITED(status)) << shell.Text();
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
} // namespace
