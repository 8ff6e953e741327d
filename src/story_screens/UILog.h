#pragma once
// The backlog: the line shown at each script row, kept once per row in the order the rows were
// first shown and emptied on every story, call, replay and ending entry, and the scrolling layer
// that lists them for the episode or the phone call being played.
#include <utility>
#include <vector>

#include "frame/SLayer.h"
#include "platform/runtime/Math.h"
#include "story/VNStoryData.h"

namespace platform::ui
{
class UILabel;
class UIScrollView;
class BoxCollider;
}  // namespace platform::ui

class UILogSlot : public SObject
{
public:
    platform::ui::UILabel* m_LabelOfName = nullptr;
    platform::ui::UILabel* m_LabelOfScript = nullptr;
    platform::ui::BoxCollider* m_BoxCollider = nullptr;
    float kSPACE_HEIGHT = 10;
    float kMONOLOGUE_REPOS = 10;
    platform::Color kMONOLOGUE_TEXT_COLOR = platform::Color::White();
    platform::Color kOTHERCHARACTER_TEXT_COLOR = platform::Color::White();
    platform::Color kPLAYERCHARACTER_TEXT_COLOR = platform::Color::White();
    platform::Color kDEFAULT_TEXT_COLOR = platform::Color::White();
    std::vector<int> kMAINCHARACTER_NAME_LIST;
    bool a_IsHaveName = true;

    void UpdateUI(int index, const VNScriptData& row);
    void UpdateCallUI(int charIdx, int index, const VNScriptData& row);
    void DisposeObject() override;
    float Height() const;

private:
    void Bind();
    void FitCollider();
    bool m_Bound = false;
    platform::Vec3 m_NamePosition{};
};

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

    platform::ui::UIScrollView* m_ScrollView = nullptr;
    std::vector<platform::Handle<UILogSlot>> m_ListOfLog;
    // The episode's type value: Main_Normal (1), or Phone (5) for a call backlog.
    int m_StoryType = 1;
    int a_CharIdx = 0;

    void Initialization() override;
    void DisposeObject() override;
    // The back key and the close control.
    void OnEscapeEvent() override;
    // Builds the backlog for an episode type: Phone (5) lists the call, anything else the episode.
    void UpdateLog(int storyType);
    std::vector<UILogSlot*> Slots() const;

private:
    void Build(bool isCall);
    void DisposeSlots();
    platform::GameObject* m_Content = nullptr;
};
