#include "shell/TutorialTargets.h"

#include "platform/ui/UITemplate.h"
#include "shell/UITopBar.h"
#include "story_screens/UIStoryMode.h"

std::map<std::string, TutorialTargets::Entry>& TutorialTargets::Classes()
{
    static std::map<std::string, Entry> classes;
    return classes;
}

TutorialTargets::Result TutorialTargets::Find(const std::string& className, const std::string& member,
                                              std::vector<platform::GameObject*>& out)
{
    out.clear();
    auto it = Classes().find(className);
    if (it == Classes().end()) return Result::NoClass;
    SLayer* layer = GameManager::Instance()->Find(it->second.type);
    if (!layer) return Result::NoLayer;
    auto m = it->second.members.find(member);
    if (m == it->second.members.end()) return Result::NoMember;
    out = m->second(*layer);
    return out.empty() ? Result::NotObjects : Result::Found;
}

void TutorialTargets::RegisterGameMembers()
{
    ExposeObject<UITopBar>("UITopBar", "m_StrengthPanel", &UITopBar::m_StrengthPanel);
    ExposeObject<UITopBar>("UITopBar", "m_HintPanel", &UITopBar::m_HintPanel);
    ExposeObject<UITopBar>("UITopBar", "m_PinPanel", &UITopBar::m_PinPanel);
    ExposeObject<UITopBar>("UITopBar", "m_SettingPanel", &UITopBar::m_SettingPanel);
    ExposeObject<UITopBar>("UITopBar", "m_TendencyPanel", &UITopBar::m_TendencyPanel);
    ExposeObject<UIStoryMode>("UIStoryMode", "m_GagePanel", &UIStoryMode::m_GagePanel);
    ExposeObject<UIStoryMode>("UIStoryMode", "m_RewardPanel", &UIStoryMode::m_RewardPanel);
    ExposeObject<UIStoryMode>("UIStoryMode", "m_TitlePanel", &UIStoryMode::m_TitlePanel);
    ExposeObject<UIStoryMode>("UIStoryMode", "m_ChapterPanel", &UIStoryMode::m_ChapterPanel);
    ExposeObject<UIStoryMode>("UIStoryMode", "m_TutorialTendencyPanel", &UIStoryMode::m_TutorialTendencyPanel);
}
