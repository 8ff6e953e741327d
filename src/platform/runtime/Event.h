#pragma once
// A multicast event. Handlers may subscribe or unsubscribe while it is being raised:
// raising works on a copy, and a handler removed during the raise is not called after removal.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform
{
template <class... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler)
    {
        auto entry = std::make_shared<Entry>(Entry{++m_Next, std::move(handler), true});
        m_Entries.push_back(entry);
        return entry->token;
    }

    void Unsubscribe(Token token)
    {
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
        {
            if ((*it)->token == token)
            {
                (*it)->alive = false;
                m_Entries.erase(it);
                return;
            }
        }
    }

    bool HasSubscriber(Token token) const
    {
        for (auto& e : m_Entries)
            if (e->token == token) return true;
        return false;
    }

    void Clear()
    {
        for (auto& e : m_Entries) e->alive = false;
        m_Entries.clear();
    }

    size_t Count() const { return m_Entries.size(); }

    void Invoke(Args... args) const
    {
        auto copy = m_Entries;
        for (auto& e : copy)
            if (e->alive && e->handler) e->handler(args...);
    }

private:
    struct Entry
    {
        Token token;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> m_Entries;
    Token m_Next = 0;
};
}  // namespace platform
