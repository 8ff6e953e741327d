#pragma once
// Timed waits for per-frame tasks, one per duration, made once and handed out again.
#include <map>

#include "frame/Singleton.h"
#include "platform/runtime/Task.h"

class YieldManager : public SingletonObject<YieldManager>
{
public:
    const platform::WaitSeconds& GetYield(float seconds)
    {
        auto it = m_YieldDic.find(seconds);
        if (it == m_YieldDic.end()) it = m_YieldDic.emplace(seconds, platform::WaitSeconds{seconds}).first;
        return it->second;
    }
    void Clear() { m_YieldDic.clear(); }

private:
    std::map<float, platform::WaitSeconds> m_YieldDic;
};
