#pragma once
// The story singleton: the script player of the game, with the story's music and sound-effect
// handling and the choices taken in the current episode.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TableData.h"
#include "story/VNScriptManager.h"

// Where the story reads its files: the downloaded bundles, or the resources built into the app.
namespace VNTools
{
enum class kRESOURCE_PATH : int { AseetBundle = 0, ResourcesFolder = 1 };
inline kRESOURCE_PATH ResourcePath = kRESOURCE_PATH::AseetBundle;
inline void Initialization() { ResourcePath = kRESOURCE_PATH::AseetBundle; }
}  // namespace VNTools

// Ending kinds as the ending book names them: Normal, the favour ending of characters 2 to 5, Hidden.
enum class kENDING_KIND : int
{
    Normal = 1,
    Normal_Char2 = 2,
    Normal_Char3 = 3,
    Normal_Char4 = 4,
    Normal_Char5 = 5,
    Hidden = 11,
};

class StoryManager : public VNScriptManager<StoryManager>
{
public:
    // SELECT_INDEX of the choices taken in this episode, in order, without duplicates.
    enum class NotiType : int { minusLife = 0, minusHappy = 1, EmptyLife = 2, EmptyHappy = 3 };
    using Action = std::function<void()>;

    // The episode being played; none between episodes.
    std::optional<DirectionData> m_CurrentDirection;
    std::vector<int> m_ListOfSelectIndex;
    bool m_IsReplay = false;
    bool a_IsCheat = false;
    platform::TaskId m_CoroutineStopBGM;
    platform::TaskId m_CoroutineStopEffect;
    std::deque<ItemQtyData> ClearRewards;
    int lifeValue = 0;
    int happyValue = 0;
    NotiType notiType = NotiType::minusLife;

    void AddSelectIndex(int index);
    const std::vector<int>& GetSelectIndexs() const { return m_ListOfSelectIndex; }
    bool IsReplay() const { return m_IsReplay; }
    const DirectionData* GetCurrentDirectionData() const { return m_CurrentDirection ? &*m_CurrentDirection : nullptr; }
    void TryGetSubEventNum() {}

    // ---- entering (StoryManagerFlow.cpp)
    void LoadDefaultResources();
    void UpdateVibrate();
    bool LoadStoryData();
    bool LoadCallStoryData();
    void EnterStory(Action successCallback);
    void EnterStory(int index, Action successCallback);
    void EnterStory();
    void EnterCallStory(int Directionindex, int charIdx, Action successCallback);
    void EnterReplay(int directionIndex, Action successCallback);
    void EnterEnding(Action successCallback, const DirectionData* data);
    bool EnterLocalStory();
    void NonADReward();
    void ADReward();

    // ---- finishing and leaving (StoryManagerFlow.cpp)
    void EscapeStory(bool isGiveUp, bool IsRemoveAD);
    bool IsDoNotSaveStory() const;
    bool IsCertainClear(int directionIdx) const;
    void ReturnToStoryMap(bool packageCheck);
    void ShowLobby();
    void ShowPhoneHistory();

    // ---- queries over the episode table (StoryManagerQueries.cpp)
    const DirectionData* GetDirectionData(int index) const;
    const DirectionData* GetDirectionDataByIndex(int storyIdx) const;
    const DirectionData* GetEndingDirection(int storyIdx) const;
    int GetDirectionType(int index) const;
    int GetDirectionStoryType(int directionIdx) const;
    int GetDirectionSceneNumber(int directionIdx) const;
    // 0 when no episode lies at the player's scene.
    int GetNowDirectionChapter() const;
    std::optional<std::vector<DirectionData>> GetDirectionFromScene(int sceneIdx) const;
    std::vector<DirectionData> GetAllStoryDirection() const;
    std::vector<DirectionData> GetAllEndingDirection() const;
    std::vector<DirectionData> GetAllPhoneDirection() const;
    std::vector<DirectionData> GetAllInterrogateDirection() const;
    std::vector<DirectionData> GetCharPhoneDirection(int CharIdx) const;
    std::vector<DirectionData> GetCallDirection(int CharIdx) const;
    std::vector<DirectionData> GetInterrogateDirection(int CharIdx) const;
    const DirectionData* GetNextDirectionData() const;
    const DirectionData* GetNextDirectionData(int type, int index) const;
    bool CheckTendencyBranch(std::vector<DirectionData>& list) const;
    int GetCountStoryLine() const;
    float GetOrderStoryLine(int index) const;
    static int GetTypeWithSelect(int selectIdx) { return selectIdx < 505 ? 0 : 4; }
    const CharacterData* GetEndingData(int directionIdx) const;
    const DirectionData* GetEndingDirectionData(kENDING_KIND type) const;
    const DirectionData* GetEndingDirectionData(int characterIndex) const;
    bool TryGetEndingCondition(kENDING_KIND type, const DirectionData*& data) const;
    bool TryGetEndingCondition(int indexNum) const;

    // File numbers: the third part of the name split at "_", or the part after "_EPISODE_";
    // 0 when absent or not a number.
    static int FileThirdPartNumber(const std::string& file);
    static int FileEpisodeNumber(const std::string& file);

    // Script texts from the Scripts bundle; none when missing, empty or malformed (logged).
    static std::optional<std::vector<VNStoryData>> ParseToBundleJson(const std::string& path);
    static std::optional<std::vector<CallStoryData>> ParseToCallBundleJson(const std::string& path);
    static std::optional<std::vector<VNSelectData>> LoadSelectTableText(const std::string& path);

    void UpdateApplicationFocus(bool active) override;
    void FinishEpisode(kESCAPE escapeType, bool giveUp) override;
    void PlayBGM(const VNSoundData& sound) override;
    void PlayEffect(const VNSoundData& sound) override;
    void UpdateToNext() override;
    bool OnTouchIgnore() override;
    bool CheckFollowingData(const VNStoryData& src, VNStoryData& dst, bool isSkip) override;
    bool FinishDirection() override;
    std::string GetText(const VNScriptData& line) override;
    using VNScriptManager<StoryManager>::GetText;
    void Skip() override;
    // Completes running animations (what a tap on an illustration does).
    void StoryFinishDirection() { FinishDirection(); }

    // A quick-time event in place of a two-way choice: after 0.5 s the game layer with `list`
    // (item 0 the success, item 1 the failure branch), the game kind and its caption.
    platform::Task QTEWait(std::vector<VNSelectData> list, int qteType, std::string label);

    void FinishBGM();
    void FinishEffect();
    platform::Task FadeOutBGM();
    platform::Task FadeOutEffect();

private:
    void StartCurrentCall(int charIdx);
    void ClearCurrentEpisode(std::function<void(std::deque<ItemQtyData>)> then);
    void LeaveAfterFade(DirectionData episode, bool isGiveUp);
    void AdPath(std::function<void()> mapContinuation);
    void LeaveWithoutSave();
    void StopStorySound();
    void StopRunningEffects();
};
