#include "platform/audiokit/KitOutput.h"
#include "platform/audiokit/KitResult.h"

namespace audiokit
{
namespace
{
// Discards the mix; the mixer thread keeps real time.
class NullOutput final : public Output
{
public:
    int Open(int, int, unsigned int) override { return kOk; }
    int Write(const float*, unsigned int) override { return kOk; }
    void Close() override {}
    bool Paced() const override { return false; }
};
} // namespace

std::unique_ptr<Output> MakeNullOutput()
{
    return std::make_unique<NullOutput>();
}
} // namespace audiokit
