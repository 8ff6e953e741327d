/*
 * Drives the collection screen with its three tabs, using one shared scroll view and one grid per
 * tab. The first opening builds a slot for each achievement and ending row of the tables and keeps
 * them for later openings; the player's record is only laid over them when the matching tab is
 * touched or an achievement notice arrives. memoryState is the shared switch: Select sets it and
 * ShowGrid reads it, so Select has to run first. The slot components hold their own texts, and
 * Draw copies these to the labels after each change.
 */
#include "lobby/UIMemory.h"

#include "data/DataManager.h"
#include "data/MemoryManager.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "shell/ShellServices.h"

namespace
{
constexpr const char* kACHIEVE_SLOT = "Prefabs/UI/Memory/MemoryAchievementSlot";
constexpr const char* kENDING_SLOT = "Prefabs/UI/Memory/MemoryEndingSlot";

platform::Handle<platform::GameObject> Child(platform::GameObject* go, const char* name)
{
    return platform::Handle<platform::GameObject>(platform::ui::FindOptional(go, name));
}
void Label(platform::GameObject* go, const char* name, const std::string& text)
{
    lobby::SetLabel(platform::ui::FindWidget<platform::ui::UILabel>(go, name), text);
}
// The data-side slots keep their texts; the slot template shows them.
void Draw(MemoryAchievement* slot)
{
    // Shows what the slot holds at this moment, so it has to run again after InitDefault or
    // UpdateIcon; without it the labels would keep the earlier texts.
    platform::GameObject* go = slot->GetGameObject();
    Label(go, "TitleNum", slot->m_TitleNumLabel);
    Label(go, "Content", slot->m_ContentLabel);
    Label(go, "Info", slot->m_TimeInfoLabel);
}
void Draw(MemoryEnding* slot)
{
    platform::GameObject* go = slot->GetGameObject();
    Label(go, "Title", slot->m_EndingTitle_Label);
    Label(go, "Info", slot->m_EndingInfo_Label);
    // An ending slot also carries the state of its play button, which is why a newly reached
    // ending needs this redraw before it can be replayed.
    lobby::SetButtonEnabled(platform::ui::FindOptional(go, "Play"), slot->m_PlayBtnEnabled);
}
}  // namespace

void UIMemory::Awake()
{
    using platform::ui::FindOptional;
    platform::GameObject* go = GetGameObject();
    illustButton = FindOptional(go, "Tabs/Illust/On");
    endingButton = FindOptional(go, "Tabs/Ending/On");
    achivementButton = FindOptional(go, "Tabs/Achieve/On");
    illustContent = FindOptional(go, "Contents/Illust");
    endingContent = FindOptional(go, "Contents/Ending");
    achivementObject = FindOptional(go, "Contents/Achieve");
    scrollView = FindOptional(go, "Scroll");
    illustGrid = FindOptional(go, "Scroll/IllustGrid");
    endingGrid = FindOptional(go, "Scroll/EndingGrid");
    achieveGrid = FindOptional(go, "Scroll/AchieveGrid");
    illustCountLabel = platform::ui::FindWidget<platform::ui::UILabel>(go, "Contents/Illust/Count");
    endingCountLabel = platform::ui::FindWidget<platform::ui::UILabel>(go, "Contents/Ending/Count");
    achieveLabel = platform::ui::FindWidget<platform::ui::UILabel>(go, "Contents/Achieve/Count");
    // The order illustration, ending, achievement is a contract with UpdateBadges, which pairs
    // these objects with its flags by position.
    rewardAlarm = {FindOptional(go, "Tabs/Illust/Badge"), FindOptional(go, "Tabs/Ending/Badge"),
                   FindOptional(go, "Tabs/Achieve/Badge")};
    tutorialObj = FindOptional(go, "Tutorial");
    lobby::BindButton(go, "Tabs/Illust", this, &UIMemory::TouchIllustButton);
    lobby::BindButton(go, "Tabs/Ending", this, &UIMemory::TouchEndingButton);
    lobby::BindButton(go, "Tabs/Achieve", this, &UIMemory::TouchAchivementButton);
    lobby::BindButton(go, "Help", this, &UIMemory::TouchTutorialButton);
    lobby::BindButton(go, "Tutorial/Close", this, &UIMemory::TouchExitTutorial);
    lobby::BindButton(go, "Back", this, &UIMemory::TouchExitMemory);
}

// Opening starts on the illustration tab whatever tab was open before. Select comes before
// ShowGrid because the latter reads memoryState, and ShowGrid comes after BuildSlots because that
// one switches the three grids off.
void UIMemory::Show()
{
    SLayer::Show();
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, std::string("memory"));
    lobby::SetActive(tutorialObj, false);
    Select(MemoryState::Illust);
    BuildSlots();
    ShowGrid();
    GetGameObject()->SetActive(true);
}

// Each marker and panel is compared with the same state, so turning one tab on turns the other two
// off in the same call. The grids are left to ShowGrid.
void UIMemory::Select(MemoryState state)
{
    memoryState = state;
    lobby::SetActive(illustButton, state == MemoryState::Illust);
    lobby::SetActive(endingButton, state == MemoryState::Ending);
    lobby::SetActive(achivementButton, state == MemoryState::Achivement);
    lobby::SetActive(illustContent, state == MemoryState::Illust);
    lobby::SetActive(endingContent, state == MemoryState::Ending);
    lobby::SetActive(achivementObject, state == MemoryState::Achivement);
}

void UIMemory::BuildSlots()
{
    TableManager* tables = TableManager::Instance();
    // A filled list means the slots exist from an earlier opening; building again would double
    // them.
    if (achieveObjList.empty())
    {
        int number = 1;
        for (const MemoryAchivementData& row : tables->GetAchiveData())
        {
            platform::GameObject* go = platform::ui::UITemplate::Instantiate(kACHIEVE_SLOT, achieveGrid);
            // A template that can't be instantiated ends the loop, since the remaining rows use
            // the same template.
            if (!go) break;
            go->SetName(std::to_string(number++));
            auto* slot = go->AddComponent<MemoryAchievement>();
            // The state objects are handed over before InitDefault, so the slot already has them
            // when it takes its row. Draw follows because it copies the texts the slot holds by
            // then.
            slot->m_LockedObj = Child(go, "Locked");
            slot->m_BeforeRewardObj = Child(go, "BeforeReward");
            slot->m_AfterRewardObj = Child(go, "AfterReward");
            slot->InitDefault(row);
            Draw(slot);
            go->SetActive(true);
            // Slots are stored in table order, and UpdateAchievements relies on that when it turns
            // a record's INDEX into a position.
            achieveObjList.push_back(slot);
        }
    }
    // Tested apart from the achievements, so one list can be built while the other is already
    // there.
    if (endingObjList.empty())
    {
        int number = 1;
        for (const MemoryEndingData& row : tables->GetEndingData())
        {
            platform::GameObject* go = platform::ui::UITemplate::Instantiate(kENDING_SLOT, endingGrid);
            if (!go) break;
            go->SetName(std::to_string(number++));
            auto* slot = go->AddComponent<MemoryEnding>();
            slot->m_Locked_Obj = Child(go, "Locked");
            slot->InitDefault(row);
            Draw(slot);
            go->SetActive(true);
            endingObjList.push_back(slot);
        }
    }
    for (platform::GameObject* grid : {illustGrid, endingGrid, achieveGrid}) lobby::SetActive(grid, false);
    // Only these two grids receive slots here, so only they are laid out again. A grid that is
    // missing or has no UIGrid is passed over.
    for (platform::GameObject* grid : {endingGrid, achieveGrid})
        if (auto* g = grid ? grid->GetComponent<platform::ui::UIGrid>() : nullptr) g->Reposition();
}

void UIMemory::ShowGrid()
{
    // The grids share this scroll view, so a position left by a long tab must not carry over to
    // the next one.
    if (auto* scroll = scrollView ? scrollView->GetComponent<platform::ui::UIScrollView>() : nullptr) scroll->ResetPosition();
    lobby::SetActive(illustGrid, memoryState == MemoryState::Illust);
    lobby::SetActive(endingGrid, memoryState == MemoryState::Ending);
    lobby::SetActive(achieveGrid, memoryState == MemoryState::Achivement);
}

void UIMemory::UpdateAchievements()
{
    const ::UserData* user = DataManager::Instance()->UserData();
    if (user)
        for (const MemoryData& row : user->MEMORY_ACHIEVE)
        {
            // Record indexes count from 1 and slots from 0: INDEX 1 goes to slot 0. With 20 slots,
            // INDEX 21 gives 20, which is past the end, so the row is logged and skipped.
            const int i = row.INDEX - 1;
            if (i < 0 || i >= static_cast<int>(achieveObjList.size()))
            {
                platform::Log::Warning("UIMemory: achievement row " + std::to_string(row.INDEX) + " has no slot");
                continue;
            }
            achieveObjList[i]->UpdateIcon(row.ISCLEAR, row.GETREWARD);
            Draw(achieveObjList[i]);
        }
    // Runs without a user record too, so the badges are set on each call.
    UpdateBadges();
}

void UIMemory::UpdateEndings()
{
    // Reached endings open their slots here too, so a reached ending can be replayed.
    const ::UserData* user = DataManager::Instance()->UserData();
    if (!user) return;
    // Endings are matched by INDEX and not by position, so gaps or another order in the record do
    // no harm. A slot without a record row keeps its present look.
    for (MemoryEnding* slot : endingObjList)
        for (const MemoryData& row : user->MEMORY_ENDING)
            if (row.INDEX == slot->m_MyData.INDEX)
            {
                slot->UpdateIcon(row.ISCLEAR);
                Draw(slot);
            }
}

void UIMemory::UpdateBadges()
{
    DataManager* data = DataManager::Instance();
    // Same order and same count as rewardAlarm. The loop runs over rewardAlarm, so a badge added
    // there needs a flag here, or the read goes past this array.
    const bool on[] = {data->CheckIllustReward(), data->CheckEndingReward(), data->CheckAchieveReward()};
    for (size_t i = 0; i < rewardAlarm.size(); ++i) lobby::SetActive(rewardAlarm[i], on[i]);
}

void UIMemory::Notify(Enum code)
{
    // The enum type is tested before the value because numbers repeat between enums:
    // UpdateAchievement is 2, and so is MemoryState::Achivement.
    if (!code.Is<kNOTIFY>() || static_cast<kNOTIFY>(code.Value()) != kNOTIFY::UpdateAchievement) return;
    UpdateAchievements();
}

void UIMemory::TouchIllustButton()
{
    // Touching the open tab does nothing, so the list keeps its scroll position and no sound
    // plays.
    if (memoryState == MemoryState::Illust) return;
    Select(MemoryState::Illust);
    ShowGrid();
    shell::PlayBundleSfx(kSFX::CHARACTER);
}

void UIMemory::TouchEndingButton()
{
    if (memoryState == MemoryState::Ending) return;
    Select(MemoryState::Ending);
    ShowGrid();
    UpdateEndings();
    shell::PlayBundleSfx(kSFX::CHARACTER);
    const ::UserData* user = DataManager::Instance()->UserData();
    // Counts the rows of the record, or 0 without one; 3 rows and 10 slots put 3 and 10 into the
    // text.
    const size_t reached = user ? user->MEMORY_ENDING.size() : 0;
    lobby::SetLabel(endingCountLabel,
                    TextManager::FormatText(shell::BundleText(1776), {std::to_string(reached), std::to_string(endingObjList.size())}));
}

void UIMemory::TouchAchivementButton()
{
    if (memoryState == MemoryState::Achivement) return;
    Select(MemoryState::Achivement);
    ShowGrid();
    // Also refreshes the three badges, which the ending tab's update does not do.
    UpdateAchievements();
    shell::PlayBundleSfx(kSFX::CHARACTER);
    const ::UserData* user = DataManager::Instance()->UserData();
    const size_t reached = user ? user->MEMORY_ACHIEVE.size() : 0;
    lobby::SetLabel(achieveLabel, TextManager::FormatText(shell::BundleText(1777),
                                                          {std::to_string(reached), std::to_string(achieveObjList.size())}));
}

void UIMemory::TouchTutorialButton()
{
    shell::PlaySfx("CONFIRM");
    lobby::SetActive(tutorialObj, true);
}

void UIMemory::TouchExitTutorial()
{
    shell::PlaySfx("CANCEL");
    lobby::SetActive(tutorialObj, false);
}

void UIMemory::TouchExitMemory()
{
    shell::PlayBundleSfx(kSFX::ENTRANCE);
    GetGameObject()->SetActive(false);
    GameManager* gm = GameManager::Instance();
    gm->Show<UILobby>();
    // The screen takes itself off last; no member is used after this call.
    gm->Pop<UIMemory>();
}
