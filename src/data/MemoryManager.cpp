/*
 * Reports newly seen illustrations and endings to the server and drives the achievement and ending
 * slots of the notebook. The two Check methods match a name or story index against the table lists
 * loaded by Initialization, and send a request if the user record has no entry yet. The slot
 * classes are filled by InitDefault, which shows them locked, and UpdateIcon then sets their real
 * state. That state decides whether a touch does anything.
 */
#include "data/MemoryManager.h"

#include <charconv>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/TextManager.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UIAchivementPopUp.h"
#include "server/NetworkManager.h"
#include "shell/ShellServices.h"
#include "story/StoryManager.h"
#include "platform/runtime/Log.h"

namespace
{
std::string Text(int id)
{
    return TextManager::Instance()->GetBundleText(id);
}

void SetActive(const platform::Handle<platform::GameObject>& object, bool active)
{
    if (platform::GameObject* go = object.Get()) go->SetActive(active);
}

bool IsDigits(const std::string& s, size_t from, size_t to)
{
    // An empty range is not a number, so a name with nothing between its separators is refused.
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}
}  // namespace

// Must run before CheckMemory or CheckEnding can find anything: with empty lists both return
// without sending a request.
void MemoryManager::Initialization()
{
    TableManager* tables = TableManager::Instance();
    cutsceneDatas = tables->GetNoteBookCutSceneData();
    achievementDatas = tables->GetAchiveData();
    endingDatas = tables->GetEndingData();
}

// Accepts "minicut_", digits, "_" and digits up to the end, and returns the first number:
// "minicut_12_3" gives 12, while "minicut_12" and "minicut_12_3b" are refused. On failure
// name_after is 0.
bool MemoryManager::IsTripleCutScene(const std::string& name_before, int& name_after)
{
    name_after = 0;
    const std::string prefix = "minicut_";
    if (name_before.compare(0, prefix.size(), prefix) != 0) return false;
    const size_t first = prefix.size();
    const size_t sep = name_before.find('_', first);
    if (sep == std::string::npos || !IsDigits(name_before, first, sep) ||
        !IsDigits(name_before, sep + 1, name_before.size()))
        return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(name_before.data() + first, name_before.data() + sep, value);
    if (ec != std::errc() || ptr != name_before.data() + sep) return false;  // too large for a number
    name_after = value;
    return true;
}

void MemoryManager::CheckMemory(MemoryType type, const std::string& name)
{
    if (type != MemoryType::Illust)
    {
        platform::Log::Warning("Wrong MemoryType");
        return;
    }
    if (name.empty()) return;
    std::string key = name;
    int number = 0;
    // The parts of a split scene share one notebook entry: "minicut_12_1" and "minicut_12_3" both
    // look up "diary_minicut_12". Other names are looked up unchanged.
    if (IsTripleCutScene(name, number)) key = "diary_minicut_" + std::to_string(number);

    const NoteBookCutsceneData* entry = nullptr;
    for (const NoteBookCutsceneData& e : cutsceneDatas)
        if (e.FILE_NAME == key)
        {
            entry = &e;
            break;
        }
    if (!entry) return;
    const ::UserData* user = DataManager::Instance()->UserData();
    if (!user) return;
    // An illustration already in the record is not requested again, so showing a known scene sends
    // nothing.
    for (const MemoryData& m : user->MEMORY_ILLUST)
        if (m.INDEX == entry->INDEX) return;
    NetworkManager::Instance()->ReqMemoryCutSceneClear(entry->INDEX);
}

void MemoryManager::CheckEnding(MemoryType type, int storyIndex)
{
    if (type != MemoryType::Ending)
    {
        platform::Log::Warning("Wrong MemoryType");
        return;
    }
    // Index 0 stands for no story and must not match a table row that holds 0.
    if (storyIndex == 0) return;
    const MemoryEndingData* row = nullptr;
    for (const MemoryEndingData& e : endingDatas)
        if (e.DIRECTION_INDEX == storyIndex)
        {
            row = &e;
            break;
        }
    if (!row) return;
    const ::UserData* user = DataManager::Instance()->UserData();
    if (!user) return;
    // The record and the request use the ending row's own INDEX, not the story index passed in.
    for (const MemoryData& m : user->MEMORY_ENDING)
        if (m.INDEX == row->INDEX) return;
    const int index = row->INDEX;
    platform::Log::Info("ending reached: " + std::to_string(index));
    NetworkManager::Instance()->ReqMemoryEndingClear(index);
}

// ---- MemoryAchievement ----

void MemoryAchievement::SetMarks(bool locked, bool before, bool after)
{
    SetActive(m_LockedObj, locked);
    SetActive(m_BeforeRewardObj, before);
    SetActive(m_AfterRewardObj, after);
}

void MemoryAchievement::InitDefault(const MemoryAchivementData& data)
{
    m_MyData = data;
    std::string title = Text(2554);
    const std::string token = "{0}";
    // Replaces each "{0}" with the achievement's number. The inserted digits hold no braces, so
    // every pass uses up one pair and the loop ends.
    for (size_t at = title.find(token); at != std::string::npos; at = title.find(token))
        title.replace(at, token.size(), std::to_string(data.INDEX));
    m_TitleNumLabel = title;
    m_ContentLabel = Text(data.TITLE_NAME_INDEX);
    m_TimeInfoLabel = Text(data.INFO_INDEX);
    m_ArchiveIdx = data.INDEX;
    SetMarks(true, true, false);
}

// Three states result: locked shows the locked and before-reward marks, cleared shows the
// before-reward mark alone, and rewarded shows the after-reward mark alone. GetReward is ignored
// while IsClear is false.
void MemoryAchievement::UpdateIcon(bool IsClear, bool GetReward)
{
    if (!IsClear)
    {
        m_ArchiveStatus = ArchiveStatus::NotCleared;
        SetMarks(true, true, false);
    }
    else if (!GetReward)
    {
        m_ArchiveStatus = ArchiveStatus::BeforeReward;
        SetMarks(false, true, false);
    }
    else
    {
        m_ArchiveStatus = ArchiveStatus::AfterReward;
        SetMarks(false, false, true);
    }
}

void MemoryAchievement::OnTouchSlot()
{
    if (m_ArchiveStatus == ArchiveStatus::NotCleared) return;
    shell::PlaySfx("CONFIRM");
    GameManager* gm = GameManager::Instance();
    // A popup that is already open is reused and refilled with this slot's data instead of being
    // pushed a second time.
    if (!gm->HasKey<UIAchivementPopUp>()) gm->Push<UIAchivementPopUp>(Constants::kPREFAB_UI_NOTEBOOK_ACHIEVEMENT_POPUP);
    if (auto* popup = gm->GetObject<UIAchivementPopUp>()) popup->InitMyPopUpData(m_MyData);
}

// ---- MemoryEnding ----

void MemoryEnding::InitDefault(const MemoryEndingData& data)
{
    m_MyData = data;
    // The info texts must follow one another in ending order: INDEX 3 reads text 2549.
    m_EndingInfo_Label = Text(2546 + data.INDEX);
    m_EndingTitle_Label = Text(data.NAME_INDEX);
    m_IsClear = false;
    SetActive(m_Locked_Obj, true);
    m_PlayBtnEnabled = false;
}

void MemoryEnding::UpdateIcon(bool IsClear)
{
    m_IsClear = IsClear;
    SetActive(m_Locked_Obj, !IsClear);
    m_PlayBtnEnabled = IsClear;
}

void MemoryEnding::TouchReplayEnding()
{
    if (!m_IsClear) return;
    shell::PlaySfx("CONFIRM");
    // The callbacks capture a copy of the index and not this slot, so they do not depend on the
    // slot still existing when they run.
    const int index = m_MyData.INDEX;
    StoryManager::Instance()->EnterReplay(m_MyData.DIRECTION_INDEX, [index] {
        GameManager::Instance()->Hide<UIMemory>();
        // The notebook is hidden from the request's own callback, after the memory screen has been
        // hidden and the request made.
        NetworkManager::Instance()->ReqMemoryEndingReward(index, 0, 0,
                                                          [] { GameManager::Instance()->Hide<UINoteBook>(); });
    });
}
