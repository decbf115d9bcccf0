// Property-sheet lookups and property-name interning, each against the plain
// container a caller would otherwise use.
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// With 40 properties and 16 lookups per iteration, both sheet cases do the same number of finds,
// so their times compare directly.
constexpr int kSheetProperties = 40;
constexpr int kLookups = 16;

std::vector<FastPropertyName> SheetNames()
{
    std::vector<FastPropertyName> names;
    for (int i = 0; i < kSheetProperties; ++i)
        names.emplace_back(("_BenchProperty" + std::to_string(i)).c_str());
    return names;
}

// The names looked up: spread over the sheet, as a pass reads its parameters.
std::vector<FastPropertyName> LookedUp(const std::vector<FastPropertyName>& names)
{
    std::vector<FastPropertyName> lookups;
    // The step of 7 shares no factor with 40, so the 16 picks are all different: 0, 7, 14, 21, 28,
    // 35, then 42 wraps to 2, and so on up to 105, which wraps to 25.
    for (int i = 0; i < kLookups; ++i)
        lookups.push_back(names[(i * 7) % kSheetProperties]);
    return lookups;
}

void SheetLookupOurs(benchmark::State& state)
{
    const std::vector<FastPropertyName> names = SheetNames();
    ShaderPropertySheet sheet(kMemShader);
    // The sheet is filled before timing starts, and the looked-up names come from the same list,
    // so the timed loop asks only for properties that were set.
    for (const FastPropertyName& name : names)
        sheet.SetVector(name, {1, 2, 3, 4});
    const std::vector<FastPropertyName> lookups = LookedUp(names);
    for (auto _ : state)
    {
        int sum = 0;
        for (const FastPropertyName& name : lookups)
            sum += sheet.FindPropertyOffset(name, ShaderPropertySheet::kVector);
        // Handing the sum to the library keeps the compiler from dropping the lookups as unused
        // work.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(SheetLookupOurs)->Name("SheetLookup/ours");

// Stands in for the sheet with a linear scan over a plain vector of ids. With distinct ids the 16
// picks sit at positions that add up to 280, so one iteration makes 296 comparisons.
void SheetLookupBaseline(benchmark::State& state)
{
    const std::vector<FastPropertyName> names = SheetNames();
    std::vector<int32_t> ids;
    for (const FastPropertyName& name : names)
        ids.push_back(name.index);
    const std::vector<FastPropertyName> lookups = LookedUp(names);
    for (auto _ : state)
    {
        int sum = 0;
        for (const FastPropertyName& name : lookups)
        {
            int found = -1;
            for (size_t i = 0; i < ids.size(); ++i)
            {
                if (ids[i] == name.index)
                {
                    // The result is a byte-style offset of 16 per entry, so a match at position 7
                    // gives 112; -1 would remain if nothing matched.
                    found = static_cast<int>(i * 16);
                    break;
                }
            }
            sum += found;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(SheetLookupBaseline)->Name("SheetLookup/baseline");

std::vector<std::string> KnownNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i)
        names.push_back("_MaterialProperty" + std::to_string(i));
    // Built-in names are interned through the same table.
    for (const char* builtin : {"_ProjectionParams", "_Time", "orvex_MatrixVP", "white"})
        names.emplace_back(builtin);
    return names;
}

void InternOurs(benchmark::State& state)
{
    const std::vector<std::string> names = KnownNames();
    // Constructing a name from each string first means the timed Init calls meet names that have
    // been seen before, not first-time insertions.
    for (const std::string& name : names)
        FastPropertyName(name.c_str());
    for (auto _ : state)
    {
        for (const std::string& name : names)
        {
            FastPropertyName id;
            id.Init(name.c_str());
            benchmark::DoNotOptimize(id.index);
        }
    }
}
BENCHMARK(InternOurs)->Name("Intern/ours");

void InternBaseline(benchmark::State& state)
{
    const std::vector<std::string> names = KnownNames();
    std::unordered_map<std::string, int> ids;
    // The size is read before the insertion happens, so the 68 distinct names get the ids 0 to 67
    // in order.
    for (const std::string& name : names)
        ids.emplace(name, static_cast<int>(ids.size()));
    for (auto _ : state)
    {
        for (const std::string& name : names)
        {
            const auto found = ids.find(name);
            // The iterator is used without a check against end() because the map was filled from
            // this same list.
            benchmark::DoNotOptimize(found->second);
        }
    }
}
BENCHMARK(InternBaseline)->Name("Intern/baseline");
} // namespace
