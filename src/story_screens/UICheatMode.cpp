/*
 * Fills the developer screen's buttons with episode rows and enters the row of whichever button is
 * tapped. Initialization collects six button lists from the template by name, then loads main
 * episodes by index, and endings and interrogations through Fill. Each button keeps its own copy
 * of its row, and a button without a row ignores taps. Entering goes through StoryManager, whose
 * callback arranges the layers and hides this screen.
 */
#include "story_screens/UICheatMode.h"
#if GAME_DEV_TOOLS
#include <algorithm>
#include <string>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "story/StoryManager.h"

namespace
{
// The children of `root` carrying a button, in template order.
std::vector<UICheatButton*> ButtonsUnder(platform::GameObject* root)
{
    std::vector<UICheatButton*> out;
    // A list that the template lacks yields no buttons.
    if (!root) return out;
    for (size_t i = 0; i < root->ChildCount(); ++i)
        if (auto* b = root->GetChild(i)->GetComponent<UICheatButton>()) out.push_back(b);
    return out;
}

// Pairs episodes with buttons by position. With 5 episodes and 3 buttons the last 2 episodes are
// logged and left out; with 3 episodes and 5 buttons the last 2 buttons lose their row, so OnClick
// ignores them.
void Fill(std::vector<UICheatButton*>& buttons, const std::vector<DirectionData>& episodes, const char* what)
{
    if (episodes.size() > buttons.size())
        platform::Log::Error(std::string("UICheatMode: ") + what + " has " + std::to_string(episodes.size()) +
                             " episodes for " + std::to_string(buttons.size()) + " buttons");
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        if (i < episodes.size())
            buttons[i]->m_MyData = episodes[i];
        else
            buttons[i]->m_MyData.reset();
    }
}
}  // namespace

void UICheatButton::Awake()
{
    // The click lambda holds a handle instead of this, so a click that arrives after the button is
    // gone does nothing.
    platform::Handle<UICheatButton> self(this);
    if (auto* b = GetGameObject()->GetComponent<platform::ui::UIButton>())
        b->onClick.Subscribe([self] {
            if (auto* button = self.Get()) button->OnClick();
        });
}

void UICheatButton::DisposeObject() { platform::Log::Error("UICheatButton::DisposeObject: not implemented"); }

void UICheatButton::OnClick()
{
    if (!m_MyData) return;
    DataManager::Instance()->a_IsCheat = true;
    // Copied because the callback needs the row and must not depend on this button still existing.
    const DirectionData episode = *m_MyData;
    StoryManager::Instance()->EnterStory(episode.INDEX, [episode] {
        GameManager* gm = GameManager::Instance();
        if (episode.TYPE == DirectionData::kTYPE::Interrogate)
        {
            // The room waits underneath, so the interrogation's end returns there.
            if (!gm->HasKey<UIInterrogateLobby>()) gm->Push<UIInterrogateLobby>(Constants::kPREFAB_UI_INTERROGATE_LOBBY);
            gm->Hide<UIInterrogateLobby>();
        }
        StoryManager::Instance()->a_IsCheat = true;
        gm->Hide<UICheatMode>();
    });
}

void UICheatMode::FindButtons()
{
    platform::GameObject* go = GetGameObject();
    using platform::ui::FindOptional;
    m_MainStoryBtnList = ButtonsUnder(FindOptional(go, "m_MainStoryBtnList"));
    m_EndingBtnList = ButtonsUnder(FindOptional(go, "m_EndingBtnList"));
    m_SelkorBtnList = ButtonsUnder(FindOptional(go, "m_SelkorBtnList"));
    m_DovrinBtnList = ButtonsUnder(FindOptional(go, "m_DovrinBtnList"));
    m_KaspelBtnList = ButtonsUnder(FindOptional(go, "m_KaspelBtnList"));
    m_OrdaneBtnList = ButtonsUnder(FindOptional(go, "m_OrdaneBtnList"));
}

void UICheatMode::Initialization()
{
    FindButtons();
    platform::ui::RegisterHandler(this, "OnTouchClose", [this] { OnTouchClose(); });
    StoryManager* story = StoryManager::Instance();
    for (size_t i = 0; i < m_MainStoryBtnList.size(); ++i)
    {
        // Main episodes are looked up at consecutive indexes from 100, so the third button gets
        // 102. An index without a row leaves its button empty.
        const DirectionData* row = story->GetDirectionData(100 + static_cast<int>(i));
        if (row)
            m_MainStoryBtnList[i]->m_MyData = *row;
        else
            m_MainStoryBtnList[i]->m_MyData.reset();
    }
    // A count that differs from the buttons is reported and filled up to the smaller one; the
    // interrogation lists and the layer set-up still run.
    const std::vector<DirectionData> endings = story->GetAllEndingDirection();
    if (endings.size() != m_EndingBtnList.size())
        platform::Log::Error("UICheatMode: " + std::to_string(endings.size()) + " endings for " +
                             std::to_string(m_EndingBtnList.size()) + " buttons");
    Fill(m_EndingBtnList, endings, "the ending list");
    std::vector<UICheatButton*>* lists[] = {&m_SelkorBtnList, &m_DovrinBtnList, &m_KaspelBtnList, &m_OrdaneBtnList};
    // Codes 2 to 5 select lists 0 to 3, for example code 4 fills m_KaspelBtnList, so the array
    // above must stay in code order.
    for (int code = 2; code <= 5; ++code)
        Fill(*lists[code - 2], story->GetInterrogateDirection(code), "an interrogation list");
    SLayer::Initialization();
}

void UICheatMode::OnTouchClose()
{
    GameManager* gm = GameManager::Instance();
    gm->Pop<UICheatMode>();
    gm->Show<UILobby>();
}
#endif
