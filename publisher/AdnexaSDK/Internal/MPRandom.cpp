/*
 * Draws numbers from one generator, seeded on its first use, or from an installed function in its
 * place.
 */
#include "publisher/AdnexaSDK/Internal/MPRandom.h"

#include <mutex>
#include <random>

namespace adnexa
{
namespace
{
std::mutex g_RandomLock;
std::function<uint32_t()> g_Source;
} // namespace

uint32_t MPRandomNumber()
{
    std::lock_guard<std::mutex> lock(g_RandomLock);
    // Runs with the lock held, so a source must not call back into either function here.
    if (g_Source)
        return g_Source();
    static std::mt19937 system{std::random_device{}()};
    return static_cast<uint32_t>(system());
}

void MPSetRandomSource(std::function<uint32_t()> source)
{
    std::lock_guard<std::mutex> lock(g_RandomLock);
    g_Source = std::move(source);
}
} // namespace adnexa
