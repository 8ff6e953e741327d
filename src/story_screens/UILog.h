#pragma once
// The backlog store: the line shown at each script row, kept once per row in the order the rows
// were first shown, and emptied on every story, call, replay and ending entry.
#include <utility>
#include <vector>

#include "frame/SLayer.h"
#include "story/VNStoryData.h"

class UILog : public SLayer
{
public:
    // Row index and line, in first-shown order (a jump back does not move a row).
    static inline std::vector<std::pair<int, VNScriptData>> m_DicOfLog;

    static void Clear() { m_DicOfLog.clear(); }
    // The first line recorded for a row stays.
    static void AddLog(int index, const VNScriptData& line)
    {
        if (!HasLog(index)) m_DicOfLog.emplace_back(index, line);
    }
    static bool HasLog(int index)
    {
        for (const auto& entry : m_DicOfLog)
            if (entry.first == index) return true;
        return false;
    }
    static const VNScriptData* GetLog(int index)
    {
        for (const auto& entry : m_DicOfLog)
            if (entry.first == index) return &entry.second;
        return nullptr;
    }
};
