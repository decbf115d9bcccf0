#pragma once
// Passes a transfer's events on to the object that started it, for as long
// as that object lives: the connection holds this forwarder, never its
// owner, so a dropped owner is not kept alive by its own transfer. An owner
// without a response handler has no use for the response. The owner names
// the forwarder a friend, its handlers being private.

#include "platform/net/LoopConnection.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace adnexa
{
template <typename Owner>
class MPOwnerConnectionEvents : public net::LoopConnectionDelegate
{
public:
    explicit MPOwnerConnectionEvents(std::weak_ptr<Owner> owner) : m_Owner(std::move(owner)) {}

    void DidReceiveResponse(net::LoopConnection&, const net::Response& response) override
    {
        if constexpr (requires(Owner& owner) { owner.connectionDidReceiveResponse(response); })
        {
            if (const auto owner = m_Owner.lock())
                owner->connectionDidReceiveResponse(response);
        }
    }
    void DidReceiveData(net::LoopConnection&, const uint8_t* bytes, size_t length) override
    {
        if (const auto owner = m_Owner.lock())
            owner->connectionDidReceiveData(bytes, length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error& error) override
    {
        if (const auto owner = m_Owner.lock())
            owner->connectionDidFailWithError(error);
    }
    void DidFinishLoading(net::LoopConnection&) override
    {
        if (const auto owner = m_Owner.lock())
            owner->connectionDidFinishLoading();
    }

private:
    std::weak_ptr<Owner> m_Owner;
};
} // namespace adnexa
