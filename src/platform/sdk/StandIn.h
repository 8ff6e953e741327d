#pragma once
// What every local SDK stand-in shares: answers go through the dispatcher tied to the stand-in's
// life; a scripted answer may carry its own delay; in the window the default delay is short but
// visible, in tests and off-screen it is "next frame".
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/Dispatcher.h"

namespace platform::sdk
{
constexpr double kDefaultDelay = -1;  // a scripted answer without a delay of its own

// Scripted answers, used first in, first out; the stand-in's default when none is left.
template <class T>
class Script
{
public:
    void Push(T value, double delay = kDefaultDelay) { m_Queue.push_back({std::move(value), delay}); }
    bool Empty() const { return m_Queue.empty(); }
    void Clear() { m_Queue.clear(); }
    // The next answer (or `fallback`) and its delay (kDefaultDelay when none was scripted).
    std::pair<T, double> Next(T fallback)
    {
        if (m_Queue.empty()) return {std::move(fallback), kDefaultDelay};
        auto e = std::move(m_Queue.front());
        m_Queue.pop_front();
        return {std::move(e.value), e.delay};
    }

private:
    struct Entry
    {
        T value;
        double delay;
    };
    std::deque<Entry> m_Queue;
};

class StandIn
{
public:
    virtual ~StandIn() = default;
    // Overrides the default delay of every answer (seconds; 0 = the next frame).
    void SetDefaultDelay(double seconds) { m_DelayOverride = seconds; }
    // Whether this run shows a window (placeholders are drawn, answers take a visible moment).
    static bool InWindow();
    // What the stand-in was asked, in order, as short texts ("load interstitial unit-1", ...).
    const std::vector<std::string>& Calls() const { return m_Calls; }
    void ClearCalls() { m_Calls.clear(); }

protected:
    double DelayOr(double scripted) const;
    void Deliver(double delay, std::function<void()> fn);
    void Record(std::string call) { m_Calls.push_back(std::move(call)); }
    std::weak_ptr<void> Life() const { return m_Life; }

private:
    std::shared_ptr<char> m_Life = std::make_shared<char>(0);
    std::optional<double> m_DelayOverride;
    std::vector<std::string> m_Calls;
};

// A stand-in screen for the real SDK's own (consent form, ad, offerwall, purchase sheet): a dim
// layer with a panel, its title and a row of buttons, drawn above everything while it is shown.
// While one is up it takes every touch and the back key; a tap on a button hides it and calls
// `onButton` with the button's index. Window only, unless drawn off-screen too.
class Placeholder
{
public:
    // 0 when nothing is drawn (then no button can ever be pressed).
    static int Show(const std::string& title, std::vector<std::string> buttons = {},
                    std::function<void(int index)> onButton = {});
    // Where button `index` of the top placeholder is, in screen pixels (tests and input scripts).
    static bool ButtonRect(int index, float& x, float& y, float& w, float& h);
    static void Hide(int id);
    static size_t VisibleCount();
    // Off-screen runs draw them too (screenshots of a scripted run).
    static void SetDrawnOffscreen(bool drawn);
};
}  // namespace platform::sdk
