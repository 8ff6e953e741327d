#pragma once
// The episode map: one chapter at a time as rows of episode buttons, a sliding chapter panel, the
// progress gauge with its one-time rewards, and the chain of follow-ups run on every show (finish
// reward, package offer, interrogation toast, review prompt).
#include <functional>
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Task.h"

namespace platform::ui
{
class UILabel;
class UISprite;
class UIScrollView;
class UIWidget;
}  // namespace platform::ui

class UIStoryMode;
class UIStoryModeSlot;
class UIToast;

// One chapter tab of the sliding panel.
class UIChapterButton : public SLayer
{
public:
    GAME_NESTED_ENUM(ChapterSatate, Cleared = 0, NoOn = 1, Locked = 2)

    platform::GameObject* m_NowOnObj = nullptr;
    platform::GameObject* m_LockedObj = nullptr;
    platform::ui::UIWidget* m_ChapterSprite = nullptr;
    UIStoryMode* m_StoryMode = nullptr;
    std::vector<platform::Color> m_TextColor;
    ChapterSatate m_MyState = ChapterSatate::Locked;
    int m_MyIdx = -1;

    void SetChapterButton();
    void OnClickChapterButton();

protected:
    void Awake() override;
};

// One reward marker on the progress gauge.
class UIStoryModeProgressMarker : public SObject
{
public:
    GAME_NESTED_ENUM(MarkerState, UnCleared = 0, FullyCleared = 1, NoRewardCleared = 2)

    platform::GameObject* m_ClearedObj = nullptr;
    platform::GameObject* m_UnClearedObj = nullptr;
    platform::GameObject* m_NewOpenObj = nullptr;
    platform::ui::UILabel* m_RewardLabel = nullptr;
    platform::ui::UILabel* m_ProgressRateLabel = nullptr;
    ProgressRewardData m_MyData;
    MarkerState m_MyState = MarkerState::UnCleared;

    void InitMyData(const ProgressRewardData& data);
    void OnTouchReward();
    // Markers are not torn down; the map keeps them for its life.
    void DisposeObject() override;

    // Where the template's gauge starts and how wide it is, so a marker sits at its rate.
    float m_GaugeLeft = 0;
    float m_GaugeWidth = 0;

protected:
    void Awake() override;

private:
    void UpdateState();
};

class UIStoryMode : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, CheckPackage = 0, CheckReview = 1, CheckInterrogate = 2)

    // From the screen template.
    platform::GameObject* m_GridObj = nullptr;
    platform::ui::UIScrollView* m_ScrollView = nullptr;
    platform::GameObject* m_InitialTipMent = nullptr;
    std::vector<UIChapterButton*> m_ChapterBtns;
    platform::GameObject* m_ChapterPanel = nullptr;
    platform::GameObject* m_ArrowIcon = nullptr;
    platform::ui::UISprite* m_ChapterSpr = nullptr;
    platform::ui::UISprite* m_ProgressFill = nullptr;
    platform::ui::UILabel* m_ProgressRateLabel = nullptr;
    std::vector<UIStoryModeProgressMarker*> m_ProgressMarkers;

    // Tutorial anchors, looked up by member name.
    platform::GameObject* m_NewStoryBtnPanel = nullptr;
    platform::GameObject* m_LockedStoryBtnPanel = nullptr;
    platform::GameObject* m_TutorialTendencyPanel = nullptr;
    platform::GameObject* m_GagePanel = nullptr;
    platform::GameObject* m_TitlePanel = nullptr;
    platform::GameObject* m_RewardPanel = nullptr;

    // State.
    std::vector<DirectionData> m_ChapterDirectionList;
    std::vector<UIStoryModeSlot*> m_SlotList;
    std::vector<ProgressRewardData> m_PG_RewardList;
    bool m_IsChapter = false;
    int m_ChapterNum = 1;
    bool m_CheckPackage = false;
    bool m_CheckReviewPopup = false;
    bool m_CheckInterrogateOpen = false;
    platform::Handle<UIToast> m_NowToast;
    bool m_IsMove = false;

    // Layout values; the template may replace them.
    float m_OriginCenterY = 25;
    platform::Vec3 m_OriginSCPos{0, -21.000059f, 0};
    platform::Vec2 m_OriginSCOffset{0, -38.999939f};
    float a_Padding = 50;
    float m_MyHalf = 65;
    platform::Vec3 m_Start_Pos{50, 450, 0};
    platform::Vec3 m_Target_Pos{50, 120, 0};
    float m_MV_Speed = 0.75f;
    // Distance between two rows of the map.
    float m_RowStep = 220;

    void Show() override;
    void Notify(Enum code) override;
    void DisposeObject() override;

    // Lawful (item 205) and chaotic (item 206) points gained since the last call.
    void CheckTendencyOpen(int LawfulQty, int ChaoticQty);
    void OnChapterOpen();
    void OnTouchClose();
    void PrintToast(const std::string& text, bool isLack);

    void ChangeChapter(int chapter);
    void CeateStoryMap(const std::vector<DirectionData>& list);
    void SetPanelCenter();
    void ShowProgress();
    static int GetValue(int index);

    // The follow-up chain; each step starts the next when it ends.
    void CheckEpisoodeReward();
    void CheckPackage();
    void SetOpenToast();
    void CheckReviewPopup();

    // The gauge's fill, 0..1.
    float ProgressFill() const { return m_Fill; }
    // The chapter title sprite's name ("Img_Story_Chapter0" + n).
    const std::string& ChapterSpriteName() const { return m_ChapterSpriteName; }

protected:
    void Awake() override;

private:
    void SelectCurrentChapter();
    void ReturnRows();
    void ShowOfflinePopup();
    platform::Task MoveChapterPanel();

    platform::ui::UILabel* m_ChapterTitleLabel = nullptr;
    float m_Fill = 0;
    std::string m_ChapterSpriteName;
    bool m_Bound = false;
};
