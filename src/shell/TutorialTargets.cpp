/*
 * Resolves a class name and a member name from the tutorial tables to scene objects. Registration
 * stores, for each class name, the layer's type and a getter per member; Find then looks up the
 * open layer of that type and runs the getter on it. Getters read the field at the time of the
 * call, so they follow a screen that is closed and opened again.
 */
#include "shell/TutorialTargets.h"

#include "platform/ui/UITemplate.h"
#include "lobby/UIInterrogateLobby.h"
#include "lobby/UIInterrogateSetting.h"
#include "shell/UITopBar.h"
#include "story_screens/UIStoryMode.h"

std::map<std::string, TutorialTargets::Entry>& TutorialTargets::Classes()
{
    // Built on first use, so registration works however early it is called, and the one map is
    // shared by registering, forgetting and finding.
    static std::map<std::string, Entry> classes;
    return classes;
}

TutorialTargets::Result TutorialTargets::Find(const std::string& className, const std::string& member,
                                              std::vector<platform::GameObject*>& out)
{
    // Cleared first, so every failure below leaves the caller with an empty list instead of an
    // earlier result.
    out.clear();
    auto it = Classes().find(className);
    if (it == Classes().end()) return Result::NoClass;
    SLayer* layer = GameManager::Instance()->Find(it->second.type);
    // The layer is tested before the member, so a wrong member name shows up as NoLayer while its
    // screen is closed and as NoMember only once it is open.
    if (!layer) return Result::NoLayer;
    auto m = it->second.members.find(member);
    if (m == it->second.members.end()) return Result::NoMember;
    out = m->second(*layer);
    // NotObjects means the name is known but the member holds nothing right now, such as a null
    // panel.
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
    using platform::GameObject;
    using Panel = platform::Handle<GameObject>;
    // These panels are handles, not the raw pointers ExposeObject takes, so an empty handle is
    // turned into an empty list here.
    auto one = [](const Panel& p) { return p ? std::vector<GameObject*>{p.Get()} : std::vector<GameObject*>{}; };
    // The interrogation chooser's portraits, named as the tutorial table names that screen.
    for (auto [name, field] : {std::pair{"m_SelkorPanel", &UIInterrogateSetting::m_SelkorPanel},
                               std::pair{"m_DovrinPanel", &UIInterrogateSetting::m_DovrinPanel},
                               std::pair{"m_CaspelPanel", &UIInterrogateSetting::m_CaspelPanel},
                               std::pair{"m_OrdanePanel", &UIInterrogateSetting::m_OrdanePanel}})
        Expose<UIInterrogateSetting>("UIInterroSetting", name,
                                     [one, field](UIInterrogateSetting& t) { return one(t.*field); });
    Expose<UIInterrogateNav>("UIInterrogateNav", "m_TutoStoryPanel",
                             [one](UIInterrogateNav& t) { return one(t.m_TutoStoryPanel); });
    Expose<UIInterrogateNav>("UIInterrogateNav", "m_BullyingTutoPanel",
                             [one](UIInterrogateNav& t) { return one(t.m_BullyingTutoPanel); });
    // This member is a list of slots, so it can yield several objects. Empty slots are skipped:
    // three entries with one empty give two objects.
    Expose<UIInterrogateNav>("UIInterrogateNav", "m_TutoTestPanel", [](UIInterrogateNav& t) {
        std::vector<GameObject*> out;
        for (const auto& slot : t.m_TutoTestPanel)
            if (slot) out.push_back(slot->GetGameObject());
        return out;
    });
}
