#pragma once

// The part every Metal object of the kit shares (platform/metal): a debug
// label and a number, unique in the process, by which recordings name it.

#include <atomic>
#include <cstdint>
#include <string>

namespace metalkit
{
class Object
{
public:
    Object() : m_Id(s_NextId.fetch_add(1, std::memory_order_relaxed)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t objectId() const { return m_Id; }
    const std::string& label() const { return m_Label; }
    void setLabel(std::string label) { m_Label = std::move(label); }

private:
    static inline std::atomic<std::uint64_t> s_NextId{1};
    std::uint64_t m_Id;
    std::string m_Label;
};
} // namespace metalkit
