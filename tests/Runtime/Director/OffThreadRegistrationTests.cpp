#include "DirectorTestDoubles.h"

#include <atomic>
#include <memory>
#include <thread>

namespace
{
using OffThreadRegistrationTests = DirectorFixture;

// Worker threads start graphs while the main thread keeps running frames,
// in and out of stages; every graph joins the lists at a stage start.
TEST_F(OffThreadRegistrationTests, GraphsStartedFromWorkersWhileFramesRunAllPlay)
{
    constexpr int kWorkers = 4;
    constexpr int kGraphsPerWorker = 8;
    std::vector<std::unique_ptr<RecordingPlayable>> roots(kWorkers * kGraphsPerWorker);
    std::vector<std::unique_ptr<TestDirectorPlayer>> players(roots.size());
    for (size_t i = 0; i < roots.size(); ++i)
    {
        roots[i] = std::make_unique<RecordingPlayable>();
        players[i] = std::make_unique<TestDirectorPlayer>();
    }
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back(
            [&, w]
            {
                for (int g = 0; g < kGraphsPerWorker; ++g)
                {
                    const size_t index = size_t(w * kGraphsPerWorker + g);
                    players[index]->Play(roots[index].get());
                }
                finished.fetch_add(1);
            });
    while (finished.load() < kWorkers)
        RunFrame();
    for (std::thread& worker : workers)
        worker.join();
    RunFrame();

    for (const auto& root : roots)
        EXPECT_GE(root->processed, 1);
    players.clear();
}
} // namespace
