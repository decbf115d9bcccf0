#pragma once
// A linker and an engine over one package, recording the renumbering callback
// and every computed output.

#include "platform/texkit/KitEngine.h"
#include "platform/texkit/KitErrors.h"
#include "platform/texkit/KitLinker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

struct Renumbering
{
    uint32_t kind;
    uint32_t previous;
    uint32_t renumbered;
    bool operator==(const Renumbering&) const = default;
};

struct ComputedOutput
{
    texkit::OutputResult result;
    std::vector<uint8_t> pixels;
};

class KitFixture : public ::testing::Test
{
protected:
    KitFixture()
    {
        s_Renumberings.clear();
        s_FailAllocations = false;
        EXPECT_EQ(texkit::LinkerContextCreate(texkit::kLinkerApiVersion, 27, &m_Linker), texkit::kKitOk);
        EXPECT_EQ(texkit::LinkerContextSetCallback(m_Linker, texkit::kLinkerCallbackRenumber, &Record),
                  texkit::kKitOk);
        EXPECT_EQ(texkit::LinkerHandleCreate(m_Linker, &m_Handle), texkit::kKitOk);
        texkit::EngineCallbacks callbacks;
        callbacks.allocate = &Allocate;
        callbacks.outputCompleted = &Completed;
        callbacks.user = this;
        EXPECT_EQ(texkit::EngineContextCreate(callbacks, &m_EngineContext), texkit::kKitOk);
    }

    ~KitFixture() override
    {
        if (m_Engine != nullptr)
            texkit::EngineHandleRelease(m_Engine);
        texkit::EngineContextRelease(m_EngineContext);
        texkit::LinkerHandleRelease(m_Handle);
        texkit::LinkerContextRelease(m_Linker);
        for (ComputedOutput& output : m_Outputs)
            std::free(output.result.buffer);
    }

    int Push(const std::string& text)
    {
        return texkit::LinkerHandlePushAssemblyMemory(m_Handle, text.data(), text.size());
    }

    // The output itself in every channel, or the slots of `route` taking its
    // red, green, blue and alpha.
    uint32_t Shuffle(uint32_t source, const uint32_t route[4] = nullptr, bool mipmaps = false)
    {
        texkit::ChannelDescription description{};
        for (uint32_t c = 0; c < 4; ++c)
            description.channels[route != nullptr ? route[c] : c] = {source, c, 0.0f, 1.0f};
        uint32_t id = 0;
        EXPECT_EQ(texkit::LinkerHandleCreateShuffledOutput(m_Handle, description, 0, mipmaps ? 1 : 0, 2, &id),
                  texkit::kKitOk);
        return id;
    }

    // Links the selected outputs and starts an engine handle on the result.
    void LinkAndInit()
    {
        const void* bytes = nullptr;
        size_t count = 0;
        ASSERT_EQ(texkit::LinkerHandleLink(m_Handle, &bytes, &count), texkit::kKitOk);
        m_Linked.assign(static_cast<const char*>(bytes), count);
        ASSERT_EQ(texkit::EngineHandleInit(m_EngineContext, bytes, count, &m_Engine), texkit::kKitOk)
            << m_Linked;
    }

    // The push's code when it is refused, else the computation's.
    int Compute(uint32_t output)
    {
        const int pushed =
            texkit::EngineHandlePushOutputs(m_Engine, texkit::kOutputsByIdentifier, &output, 1, 0);
        return pushed != texkit::kKitOk ? pushed : texkit::EngineHandleStart(m_Engine, 0);
    }

    static void Record(uint32_t kind, uint32_t previous, uint32_t renumbered)
    {
        s_Renumberings.push_back({kind, previous, renumbered});
    }

    static void* Allocate(size_t size, size_t alignment)
    {
        return s_FailAllocations
                   ? nullptr
                   : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }

    static void Completed(texkit::EngineHandle*, const texkit::OutputResult& result, void* user)
    {
        const auto* bytes = static_cast<const uint8_t*>(result.buffer);
        static_cast<KitFixture*>(user)->m_Outputs.push_back(
            {result, std::vector<uint8_t>(bytes, bytes + result.size)});
    }

    static inline std::vector<Renumbering> s_Renumberings;
    static inline bool s_FailAllocations = false;
    texkit::LinkerContext* m_Linker = nullptr;
    texkit::LinkerHandle* m_Handle = nullptr;
    texkit::EngineContext* m_EngineContext = nullptr;
    texkit::EngineHandle* m_Engine = nullptr;
    std::string m_Linked;
    std::vector<ComputedOutput> m_Outputs;
};
