// Runs a fuzz target once over every file of the folders (or files) named on
// the command line, so that the seed corpus and every past finding stay tested
// in builds without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
bool Replay(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path root(argv[i]);
        if (std::filesystem::is_directory(root))
        {
            for (const auto& file : std::filesystem::recursive_directory_iterator(root))
            {
                if (file.is_regular_file() && !Replay(file.path()))
                    return 1;
                replayed += file.is_regular_file() ? 1 : 0;
            }
        }
        else if (!Replay(root))
        {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        else
        {
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    // An empty corpus tests nothing.
    return replayed > 0 ? 0 : 1;
}
