#pragma once
// The interrogation room: the chosen character in the interrogation pose (the room), the
// episode strip, the action panel and the favour gauge over it (the nav), one pooled button per
// episode, and the result banner shown when an interrogation episode ends.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"

class UIBullyingSlot;
class UICommonCharacter;
class UIToast;
namespace platform::ui
{
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace platform::ui

class UIInterrogateLobby : public SLayer
{
public:
    GAME_NESTED_ENUM(Result, Success = 0, Fail = 1)

    // Pushes the room and the nav when absent and opens them on a character; false without a room.
    static bool OpenRoom(int code);
    // The result of the episode being played, Fail without a room.
    static Result CurrentResult();
    // A choice's result reward (its item code is a Result), written while the room is registered.
    static void TakeChoiceResult(const std::vector<VNRewardData>& rewards);
    // A result reward's item code by meaning; an unknown code is Fail.
    static Result ResultOfCode(int itemCode);

    void SetCharacter(int code);
    void Show() override;
    void Hide() override;
    void DisposeObject() override;
    void SetResult(Result result) { m_MyResult = result; }
    void OnTouchClose();
    int CharacterCode() const { return m_NowCharIdx; }

    platform::Handle<UICommonCharacter> m_LobbyCharacter;
    int m_NowCharIdx = 0;
    Result m_MyResult = Result::Fail;

protected:
    void Awake() override;

private:
    void ReleaseCharacter();
};

class UIInterrogateSlot : public SObject
{
public:
    GAME_NESTED_ENUM(MyState, Uncondition = 0, LockedMain = 1, LockedPrev = 2, NeedBuy = 3, OnGoing = 4, Cleared = 5)

    // The state rule over the record; an episode without conditions keeps `current`.
    static MyState StateOf(const DirectionData& episode, MyState current);
    // Two-digit episode number from the script name (after "_EPISODE_", modulo 100).
    static std::string EpisodeNumberText(const DirectionData& episode);

    void ForemostState(bool isClearPrev, const DirectionData& episode);
    void SetMyState(const DirectionData& episode);
    void UpdateUI(MyState state);
    void ClickTest();
    void DisposeObject() override;

    platform::Handle<platform::ui::UILabel> m_EpisodeLabel, m_StrengthQtyLabel;
    platform::Handle<platform::GameObject> m_LockedRoot, m_NeedBuyRoot, m_OnGoingRoot, m_ClearedRoot, m_NotiObjRoot;
    std::optional<DirectionData> m_Mydata;
    MyState m_Mystate = MyState::LockedMain;

protected:
    void Awake() override;

private:
    void Buy();
    void AfterPurchase(int index);
};

class UIInterrogateNav : public SLayer
{
public:
    void InitInterrogateNav(int code);
    void Show() override;
    void Hide() override;
    void DisposeObject() override;
    void OnClickTestPanelButton();
    void OnClickBullyingButton();
    void PrintToast(const std::string& text, bool isPositive);
    void SetPanelCenter();
    void ShowFavor(int code);
    int CharacterCode() const { return m_NowCharIdx; }

    // The strip's centring target: index into the buttons' states, by episode index.
    struct StripEntry
    {
        UIInterrogateSlot::MyState state;
        int index;
    };
    static size_t CentreTarget(const std::vector<StripEntry>& strip);
    // How far the strip scrolls left for a target of centre `c` among `count` buttons of width `w`.
    static float CentreShift(float c, float w, size_t count, float halfView);

    platform::Handle<platform::ui::UIScrollView> m_ScrollView;
    platform::Handle<platform::GameObject> m_GridTR, m_TestPanel, m_BullyingPanel, m_FavorPanel, m_TutoStoryPanel,
        m_BullyingTutoPanel, m_MaxMarker;
    platform::Handle<platform::ui::UISprite> m_PullBtn, m_BullyingBtn, m_FavorFill;
    platform::Handle<platform::ui::UILabel> m_FavorLabel;
    platform::Vec3 m_Panel_Open_Pos{80, 0, 0}, m_Panel_Hide_Pos{650, 0, 0};
    float m_Bottom_MV_Speed = 0.65f;
    bool m_Test_Move = false;
    std::string a_OffName = "Btn_Room_Item_Off", a_OnName = "Btn_Room_Item_On";
    platform::Vec3 m_Bullying_Open_Pos{0, -330, 0}, m_Bullying_Hide_Pos{0, 330, 0};
    float m_Bullying_MV_Speed = 0.65f;
    bool m_Bullying_Move = false;
    platform::Vec3 m_SC_OriginPos{0, -450, 0};
    platform::Vec2 m_SC_OriginOff{40, -30};
    std::vector<platform::Handle<UIInterrogateSlot>> m_TutoTestPanel, m_TestBtns;
    std::vector<platform::Handle<UIBullyingSlot>> m_BullyingList;
    int m_NowCharIdx = 0;
    platform::Handle<UIToast> a_Toast;

protected:
    void Awake() override;

private:
    void CreatTestScrollView(int code);
    void CreatBullyingPanel(int code);
    void DestroyTestBtns();
    void DestroyBullyingBtns();
    platform::Task Slide(platform::GameObject* panel, platform::Vec3 target, float time, bool* running);
};

class UIInterrogateResult : public SLayer
{
public:
    GAME_NESTED_ENUM(NotiType, Failed = 0, Suceeded = 1)
    GAME_NESTED_ENUM(MyResult, Failed = 0, Suceeded = 1, None = 2)

    static NotiType NotiOf(UIInterrogateLobby::Result result);

    void Notify(Enum code) override;
    void GetCallBack(std::function<void()> action) { m_EndCallBack = std::move(action); }
    void EndAnimation();
    void UpdateUI();

    std::vector<std::string> m_LineList{"Img_Room_Result_Line_Fail", "Img_Room_Result_Line_Success"};
    std::vector<std::string> m_LabelBGList{"Img_Room_Result_Back_Fail", "Img_Room_Result_Back_Success"};
    platform::Handle<platform::ui::UILabel> m_ResultLabel;
    platform::Handle<platform::ui::UISprite> m_LineSprite, m_LabelBackSprite;
    MyResult m_Result = MyResult::None;
    float m_EffecTime = 2;
    float m_Timer = 0;
    std::function<void()> m_EndCallBack;

protected:
    void Awake() override;
    void Update() override;

private:
    bool m_Playing = false;
};
