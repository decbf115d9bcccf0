// A server's send step for 1,000 transform states (local position, rotation
// and scale with the network view's maximum deltas), half of them moved since
// the last send: written in delta form against each view's last sent state
// and read back against the receiver's last received state. The baseline
// packs the same changed bits and floats by plain shifts into a byte vector.

#include "Runtime/Networking/StatePacker.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int kViews = 1000;
constexpr int kFloats = 10; // position 3, rotation 4, scale 3
constexpr float kMaxDeltas[kFloats] = {0.00001f, 0.00001f, 0.00001f, 0.0001f,  0.0001f,
                                       0.0001f,  0.0001f,  0.00001f, 0.00001f, 0.00001f};

struct TransformState
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale{1.0f, 1.0f, 1.0f};

    float* Floats() { return &position.x; }
};
static_assert(sizeof(TransformState) == kFloats * sizeof(float));

// Every second call moves the first half of the views back and forth.
struct Scene
{
    std::vector<TransformState> states;
    int step = 0;

    Scene() : states(kViews)
    {
        for (int i = 0; i < kViews; ++i)
            states[i].position = Vector3f(float(i), 0.5f * float(i), -float(i));
    }

    void Move()
    {
        const float offset = (++step % 2 == 0) ? 0.25f : -0.25f;
        for (int i = 0; i < kViews / 2; ++i)
        {
            states[i].position.y += offset;
            states[i].rotation = Quaternionf(0.0f, std::sin(offset), 0.0f, std::cos(offset));
        }
    }
};

void Serialize(StatePacker& packer, TransformState& state)
{
    packer.SerializeVector3(state.position, 0.00001f);
    packer.SerializeQuaternion(state.rotation, 0.0001f);
    packer.SerializeVector3(state.scale, 0.00001f);
}

void DeltaStateOurs(benchmark::State& run)
{
    Scene scene;
    std::vector<std::vector<uint8_t>> sent(kViews), received(kViews);
    std::vector<uint8_t> next;
    TransformState arrived;
    for (auto _ : run)
    {
        scene.Move();
        netkit::BitStream stream;
        for (int i = 0; i < kViews; ++i)
        {
            next.clear();
            StatePacker writer(stream, sent[i].data(), sent[i].size(), &next, false);
            Serialize(writer, scene.states[i]);
            sent[i].swap(next);
        }
        for (int i = 0; i < kViews; ++i)
        {
            next.clear();
            StatePacker reader(stream, received[i].data(), received[i].size(), &next, true);
            Serialize(reader, arrived);
            received[i].swap(next);
        }
        benchmark::DoNotOptimize(arrived);
    }
}

// The same decisions and bits by hand: a changed bit per float, then the
// float's 32 bits when it changed, packed high bit first into a byte vector.
class ShiftPacker
{
public:
    void Write(uint32_t value, int bits)
    {
        m_Accumulator = (m_Accumulator << bits) | value;
        m_Pending += bits;
        while (m_Pending >= 8)
        {
            m_Pending -= 8;
            m_Bytes.push_back(uint8_t(m_Accumulator >> m_Pending));
        }
    }
    void Flush()
    {
        if (m_Pending > 0)
            m_Bytes.push_back(uint8_t(m_Accumulator << (8 - m_Pending)));
        m_Pending = 0;
    }
    uint32_t Read(int bits)
    {
        while (m_ReadPending < bits)
        {
            m_ReadAccumulator = (m_ReadAccumulator << 8) | m_Bytes[m_ReadPosition++];
            m_ReadPending += 8;
        }
        m_ReadPending -= bits;
        return uint32_t((m_ReadAccumulator >> m_ReadPending) & ((1ull << bits) - 1));
    }
    void Clear()
    {
        m_Bytes.clear();
        m_Accumulator = m_ReadAccumulator = 0;
        m_Pending = m_ReadPending = 0;
        m_ReadPosition = 0;
    }

private:
    std::vector<uint8_t> m_Bytes;
    uint64_t m_Accumulator = 0;
    int m_Pending = 0;
    uint64_t m_ReadAccumulator = 0;
    int m_ReadPending = 0;
    size_t m_ReadPosition = 0;
};

void DeltaStateBaseline(benchmark::State& run)
{
    Scene scene;
    std::vector<TransformState> sent(kViews), received(kViews);
    for (TransformState& state : sent)
        std::memset(&state, 0, sizeof(state));
    for (TransformState& state : received)
        std::memset(&state, 0, sizeof(state));
    ShiftPacker packer;
    for (auto _ : run)
    {
        scene.Move();
        packer.Clear();
        for (int i = 0; i < kViews; ++i)
        {
            float* now = scene.states[i].Floats();
            float* last = sent[i].Floats();
            for (int f = 0; f < kFloats; ++f)
            {
                const bool changed = std::fabs(now[f] - last[f]) > kMaxDeltas[f];
                packer.Write(changed, 1);
                if (changed)
                {
                    packer.Write(std::bit_cast<uint32_t>(now[f]), 32);
                    last[f] = now[f];
                }
            }
        }
        packer.Flush();
        for (int i = 0; i < kViews; ++i)
        {
            float* last = received[i].Floats();
            for (int f = 0; f < kFloats; ++f)
                if (packer.Read(1) != 0)
                    last[f] = std::bit_cast<float>(packer.Read(32));
        }
        benchmark::DoNotOptimize(received.data());
    }
}
} // namespace

BENCHMARK(DeltaStateOurs)->Name("DeltaState/ours");
BENCHMARK(DeltaStateBaseline)->Name("DeltaState/baseline");
