#pragma once
// The games service's achievements and leaderboard: signs the player in when needed, loads the
// achievements once under the game's own keys, reports achievements complete and scores.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/Singleton.h"
#include "platform/runtime/Task.h"

struct BasedAchieveData
{
    std::string KEY;
    std::string ACHIEVEMENT_ID;
    double PROGRESS = 0;
    bool COMPLETE = false;
};

class AchievementManager : public SingletonGameObject<AchievementManager>
{
public:
    // Wait after the sign-in answer before the list is loaded.
    static constexpr double kLOAD_DELAY_SECONDS = 1.0;

    // Ignored unless both lists are given with the same length.
    void Initialization(const std::vector<std::string>& keys, const std::vector<std::string>& achievementIds);
    // Loads the list once; nothing (no callback) when signed out or already loaded.
    void LoadAchievements(std::function<void()> callback = nullptr);
    void ShowAchievementUI();
    // Reports the key's achievement complete; `callback` runs once the report is over, also when
    // nothing was sent.
    void ReportProgress(const std::string& key, std::function<void()> callback = nullptr);
    void ReportProgressWithData(BasedAchieveData& data, std::function<void()> callback = nullptr);
    void ReportProgressWithOutData(const std::string& achievementId);
    void ShowLeaderboardUI();
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback);
    void DisposeObject() override;

    const std::vector<BasedAchieveData>& List() const { return m_ListOfAchievement; }
    bool IsCancelAuthenticate() const { return m_IsCancelAuthenticate; }

private:
    platform::Task SignInTask();
    void SignIn(std::function<void(bool)> done);

    std::vector<BasedAchieveData> m_ListOfAchievement;
    std::vector<std::string> m_ListOfKeys;
    std::vector<std::string> m_ListOfAchievementId;
    bool m_IsCancelAuthenticate = false;
    bool m_Loading = false;
};
