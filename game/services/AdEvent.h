#pragma once

// One event of the ad provider: handlers added and removed by the token their
// addition gave, raised in the order added. A handler may remove itself or
// others while the event is raised; the raise still calls the handlers that
// were subscribed when it began.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Game
{
template <typename... Arguments>
class AdEvent
{
public:
    using Handler = std::function<void(Arguments...)>;
    using Token = uint64_t;

    // A null handler is not added; its token removes nothing.
    Token Add(Handler handler)
    {
        const Token token = ++m_LastToken;
        if (handler)
            m_Handlers.emplace_back(token, std::move(handler));
        return token;
    }
    void Remove(Token token)
    {
        std::erase_if(m_Handlers, [token](const auto& entry) { return entry.first == token; });
    }
    size_t Count() const { return m_Handlers.size(); }
    void Raise(Arguments... arguments) const
    {
        const std::vector<std::pair<Token, Handler>> handlers = m_Handlers;
        for (const auto& entry : handlers)
            entry.second(arguments...);
    }

private:
    std::vector<std::pair<Token, Handler>> m_Handlers;
    Token m_LastToken = 0;
};
} // namespace Game
