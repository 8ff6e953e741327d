/*
 * Runs the notebook layer: switches between its pages, builds the slots from the data tables and
 * brings them up to date from the user's record. Show starts on the profile page, builds the slots
 * that do not exist yet and then refreshes the illustrations; tab clicks and notifications set
 * m_MyType and go through OpenPage, which refreshes the page it opens. Slots must be built before
 * a refresh can reach them. The illustration, achievement and ending refreshes each finish by
 * updating the reward marks on the tabs.
 */
#include "lobby/UINoteBook.h"

#include <charconv>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/UILobby.h"
#include "lobby/UINoteBookAchievementSlot.h"
#include "lobby/UINoteBookEndingSlot.h"
#include "lobby/UINotebookIllustSlot.h"
#include "lobby/UIProfilePopUp.h"
#include "platform/runtime/Log.h"
#include "shell/ShellServices.h"
#include "shell/UITopBar.h"

namespace
{
constexpr int kPAGES = 4;

// Each record row refreshes the slot at its 1-based position; rows without a slot are skipped.
template <class Slot>
void RefreshFrom(const std::vector<MemoryData>& rows, const std::vector<Slot*>& slots, const char* what)
{
    for (const MemoryData& row : rows)
    {
        const int i = row.INDEX - 1;
        // An INDEX of 0 gives -1 and is skipped, as is a row past the end of the list, which can
        // happen when InitDefaultClone stopped early because the pool gave no slot. The slots need
        // no null test, since InitDefaultClone stores none that are null.
        if (i < 0 || i >= static_cast<int>(slots.size()))
        {
            platform::Log::Warning(std::string("UINoteBook: ") + what + " row " + std::to_string(row.INDEX) + " has no slot");
            continue;
        }
        slots[i]->UpdateIcon(row.ISCLEAR, row.GETREWARD);
    }
}

template <class Slot>
void DisposeAll(std::vector<Slot*>& slots)
{
    for (Slot* s : slots)
        if (s) s->DisposeObject();
    // InitDefaultClone takes an empty list as the sign to build slots, so the list must not keep
    // pointers to slots already given up.
    slots.clear();
}

void Reposition(platform::GameObject* grid)
{
    if (auto* g = grid ? grid->GetComponent<platform::ui::UIGrid>() : nullptr) g->Reposition();
}
}  // namespace

void UINoteBook::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    for (int j = 0; j < kPAGES; ++j)
    {
        m_CategoryPanels.push_back(FindOptional(go, "Pages/Page_" + std::to_string(j)));
        platform::GameObject* tab = FindOptional(go, "Tabs/Tab_" + std::to_string(j));
        m_ActiveObjs.push_back(FindOptional(tab, "Active"));
        // Page 0 has no mark, so rewardAlarm is shifted by one: index 0 belongs to tab 1. A
        // missing object is stored as null to keep that order.
        if (j > 0) rewardAlarm.push_back(FindOptional(tab, "Alarm"));
        if (auto* b = lobby::ButtonOf(tab))
        {
            // The callback holds handles instead of raw pointers and does nothing once the
            // notebook's handle yields null. A null tab is passed on, and OnClickCategory treats
            // it as page 0.
            platform::Handle<UINoteBook> self(this);
            platform::Handle<platform::GameObject> tabHandle(tab);
            b->onClick.Subscribe([self, tabHandle] {
                if (auto* nb = self.Get()) nb->OnClickCategory(tabHandle.Get());
            });
        }
    }
    m_Ending_SCV = FindWidget<UIScrollView>(go, "Pages/Page_2/Scroll");
    m_Ending_Grid = FindOptional(go, "Pages/Page_2/Scroll/Grid");
    m_Achieve_SCV = FindWidget<UIScrollView>(go, "Pages/Page_3/Scroll");
    m_Achieve_Grid = FindOptional(go, "Pages/Page_3/Scroll/Grid");
    m_TutorialObj = FindOptional(go, "Tutorial");
    if (auto* profile = FindOptional(go, "Pages/Page_0/Profile")) m_Profile = profile->GetComponent<UIProfilePopUp>();
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        // Values set on the template replace the layout defaults. InitDefaultClone reads them when
        // it places the illustration slots, so a later change does not move slots already placed.
        kENDING_STARTPOS_Y = values->GetInt("kENDING_STARTPOS_Y", kENDING_STARTPOS_Y);
        kENDING_DISTANCE_Y = values->GetInt("kENDING_DISTANCE_Y", kENDING_DISTANCE_Y);
        kENDING_OFFSET_Y = values->GetInt("kENDING_OFFSET_Y", kENDING_OFFSET_Y);
        kENDING_LEFTPOS_X = values->GetInt("kENDING_LEFTPOS_X", kENDING_LEFTPOS_X);
        kENDING_RIGHTPOS_X = values->GetInt("kENDING_RIGHTPOS_X", kENDING_RIGHTPOS_X);
    }
    lobby::BindButton(go, "Back", this, &UINoteBook::OnClickBack);
    lobby::BindButton(go, "Help", this, &UINoteBook::TouchTutorialButton);
    lobby::BindButton(go, "Tutorial/Close", this, &UINoteBook::TouchExitTutorial);
}

int UINoteBook::PageOfTab(const std::string& name)
{
    const size_t cut = name.find('_');
    if (cut == std::string::npos) return 0;
    const char* begin = name.data() + cut + 1;
    int page = 0;
    // "Tab_2" gives 2. A name with no digits after the "_", or a number too large for int, leaves
    // an error in ec and gives 0. Text after the digits is ignored, and "Tab_-1" gives -1, so the
    // caller has to check the range.
    auto [end, ec] = std::from_chars(begin, name.data() + name.size(), page);
    return ec == std::errc{} ? page : 0;
}

void UINoteBook::Show()
{
    SLayer::Show();
    GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::HideTendency);
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, EnumName(kBGM::DIARY));
    m_MyType = ShowType::Profile;
    // The profile page uses none of the pooled slots, so it can open before they are built. The
    // illustration refresh has to come after InitDefaultClone, because on a first Show the list is
    // still empty here.
    OpenPage();
    InitDefaultClone();
    UpdateIllustObj();
}

void UINoteBook::OpenPage()
{
    const int page = static_cast<int>(m_MyType);
    // Awake fills m_CategoryPanels and m_ActiveObjs in the same loop, one entry each per page, so
    // one index serves both.
    for (int j = 0; j < static_cast<int>(m_CategoryPanels.size()); ++j)
    {
        lobby::SetActive(m_CategoryPanels[j], j == page);
        lobby::SetActive(m_ActiveObjs[j], j == page);
    }
    switch (m_MyType)
    {
    case ShowType::Profile:
        if (m_Profile) m_Profile->UpdateProfile(1);
        break;
    case ShowType::Illust: UpdateIllustObj(); break;
    case ShowType::Ending:
        if (m_Ending_SCV) m_Ending_SCV->ResetPosition();
        UpdateEndingObj();
        break;
    case ShowType::Archive:
        if (m_Achieve_SCV) m_Achieve_SCV->ResetPosition();
        UpdateAchieveObj();
        break;
    }
}

void UINoteBook::InitDefaultClone()
{
    auto* pools = PoolManager::Instance();
    TableManager* tables = TableManager::Instance();
    // Each of the three lists is built only while it is empty, so showing the notebook again
    // reuses its slots. If the pool runs out, the loop stops and keeps what it has; a partly
    // filled list is not completed by later calls.
    if (m_IllustObjList.empty())
    {
        const std::vector<NoteBookCutsceneData> entries = tables->GetNoteBookCutSceneData();
        pools->Create<UINotebookIllustSlot>(Constants::kPREFAB_UI_NOTEBOOK_ILLUST_SLOT, static_cast<int>(entries.size()));
        platform::GameObject* panel = m_CategoryPanels.size() > 1 ? m_CategoryPanels[1] : nullptr;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            UINotebookIllustSlot* slot = pools->Pop<UINotebookIllustSlot>(panel ? &panel->GetTransform() : nullptr);
            if (!slot) break;
            slot->GetGameObject()->SetName(std::to_string(i + 1));
            slot->InitDefault(entries[i]);
            // Illustrations are placed by hand in two columns, with the right one shifted by the
            // offset. With the default values, entries 0 to 3 land at (-160, 330), (160, 270),
            // (-160, 0) and (160, -60). The other two lists leave placement to their grid, which
            // is repositioned after the last slot is added.
            const bool odd = i % 2 == 1;
            const float x = static_cast<float>(odd ? kENDING_RIGHTPOS_X : kENDING_LEFTPOS_X);
            const float y = static_cast<float>(kENDING_STARTPOS_Y + (odd ? kENDING_OFFSET_Y : 0) -
                                               kENDING_DISTANCE_Y * static_cast<int>(i / 2));
            slot->GetTransform().SetLocalPosition(platform::Vec3{x, y, 0});
            slot->GetTransform().SetLocalRotation(0);
            slot->GetGameObject()->SetActive(true);
            m_IllustObjList.push_back(slot);
        }
    }
    if (m_AchieveObjList.empty())
    {
        const std::vector<MemoryAchivementData>& rows = tables->GetAchiveData();
        pools->Create<UINoteBookAchievementSlot>(Constants::kPREFAB_UI_NOTEBOOK_ACHIEVEMENT_SLOT, static_cast<int>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
        {
            auto* slot = pools->Pop<UINoteBookAchievementSlot>(m_Achieve_Grid ? &m_Achieve_Grid->GetTransform() : nullptr);
            if (!slot) break;
            slot->GetGameObject()->SetName(std::to_string(i + 1));
            slot->InitDefault(rows[i]);
            slot->GetTransform().SetLocalRotation(0);
            slot->GetGameObject()->SetActive(true);
            m_AchieveObjList.push_back(slot);
        }
        Reposition(m_Achieve_Grid);
    }
    if (m_EndingObjList.empty())
    {
        a_List = tables->GetEndingData();
        pools->Create<UINoteBookEndingSlot>(Constants::kPREFAB_UI_NOTEBOOK_ENDING_SLOT, static_cast<int>(a_List.size()));
        for (size_t i = 0; i < a_List.size(); ++i)
        {
            auto* slot = pools->Pop<UINoteBookEndingSlot>(m_Ending_Grid ? &m_Ending_Grid->GetTransform() : nullptr);
            if (!slot) break;
            slot->GetGameObject()->SetName(std::to_string(i + 1));
            slot->InitDefault(a_List[i]);
            slot->GetTransform().SetLocalRotation(0);
            slot->GetGameObject()->SetActive(true);
            m_EndingObjList.push_back(slot);
        }
        Reposition(m_Ending_Grid);
    }
}

void UINoteBook::UpdateIllustObj()
{
    if (const ::UserData* user = DataManager::Instance()->UserData())
        RefreshFrom(user->MEMORY_ILLUST, m_IllustObjList, "illustration");
    UpdateRewardAlarm();
}

void UINoteBook::UpdateAchieveObj()
{
    if (const ::UserData* user = DataManager::Instance()->UserData())
        RefreshFrom(user->MEMORY_ACHIEVE, m_AchieveObjList, "achievement");
    UpdateRewardAlarm();
}

void UINoteBook::UpdateEndingObj()
{
    const ::UserData* user = DataManager::Instance()->UserData();
    if (user && !user->MEMORY_ENDING.empty())
    {
        a_List = TableManager::Instance()->GetEndingData();
        // Endings are matched by INDEX, not by position as in RefreshFrom, so the table order does
        // not matter and a record row without a slot is passed over silently. If two rows share an
        // INDEX, both are applied in record order.
        for (UINoteBookEndingSlot* slot : m_EndingObjList)
            for (const MemoryData& row : user->MEMORY_ENDING)
                if (row.INDEX == slot->m_MyData.INDEX) slot->UpdateIcon(row.ISCLEAR, row.GETREWARD);
    }
    UpdateRewardAlarm();
}

void UINoteBook::UpdateRewardAlarm()
{
    DataManager* data = DataManager::Instance();
    // The order must follow the tabs, illustrations, endings, achievements, because rewardAlarm is
    // indexed from tab 1.
    const bool waiting[] = {data->CheckIllustReward(), data->CheckEndingReward(), data->CheckAchieveReward()};
    for (size_t i = 0; i < rewardAlarm.size() && i < 3; ++i) lobby::SetActive(rewardAlarm[i], waiting[i]);
}

void UINoteBook::Notify(Enum code)
{
    // The type test is needed because the enumerations share numbers: NoteNotify::UpdateIllust is
    // 1, the same as kNOTIFY::UpdateEnding, and without the test it would open the endings page.
    if (!code.Is<kNOTIFY>()) return;
    switch (static_cast<kNOTIFY>(code.Value()))
    {
    case kNOTIFY::UpdateAchievement: UpdateAchieveObj(); break;
    case kNOTIFY::UpdateIllust:
        // The base Show is called so that the notebook's own Show does not put the page back to
        // Profile. This path builds no slots, so it refreshes those already in the lists.
        SLayer::Show();
        m_MyType = ShowType::Illust;
        OpenPage();
        break;
    case kNOTIFY::UpdateEnding:
        SLayer::Show();
        if (SoundManager::HasInstance()) SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, EnumName(kBGM::DIARY));
        m_MyType = ShowType::Ending;
        OpenPage();
        break;
    }
}

void UINoteBook::OnClickBack()
{
    shell::PlayBundleSfx(kSFX::BACK);
    GameManager* gm = GameManager::Instance();
    gm->Pop<UINoteBook>();
    gm->Show<UILobby>();
}

void UINoteBook::OnClickCategory(platform::GameObject* tab)
{
    shell::PlayBundleSfx(kSFX::DIARY2);
    const int page = tab ? PageOfTab(tab->GetName()) : 0;
    // The range is checked before the cast, since OpenPage would hide every panel for a page that
    // matches none. A tab named "Tab_7" is logged and the current page stays open.
    if (page < 0 || page >= kPAGES)
    {
        platform::Log::Error("UINoteBook: no page " + std::to_string(page));
        return;
    }
    m_MyType = static_cast<ShowType>(page);
    OpenPage();
}

void UINoteBook::TouchTutorialButton()
{
    shell::PlaySfx("CONFIRM");
    lobby::SetActive(m_TutorialObj, true);
}

void UINoteBook::TouchExitTutorial()
{
    shell::PlaySfx("CANCEL");
    lobby::SetActive(m_TutorialObj, false);
}

void UINoteBook::DisposeObject()
{
    DisposeAll(m_IllustObjList);
    DisposeAll(m_AchieveObjList);
    DisposeAll(m_EndingObjList);
    SLayer::DisposeObject();
}
