/*
 * Runs the games service's achievement and score calls, signing the player in first where needed.
 * Initialization stores the key and id lists and starts SignInTask, which ends in
 * LoadAchievements; that pairs the service's entries with the keys in m_ListOfAchievement, where
 * ReportProgress looks them up. ReportProgress and ReportScore share m_IsCancelAuthenticate: once
 * a sign-in started by either fails, both answer their callers without asking again, until
 * Initialization or one of the UI methods clears the flag.
 */
#include "services/AchievementManager.h"

#include <memory>

#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"

namespace
{
namespace sdk = platform::sdk;
bool SignedIn() { return sdk::GamesService().IsAuthenticated(); }
}  // namespace

void AchievementManager::Initialization(const std::vector<std::string>& keys,
                                        const std::vector<std::string>& achievementIds)
{
    // keys[i] belongs to achievementIds[i]. LoadAchievements uses one index for both lists and
    // relies on their equal length.
    if (keys.empty() || keys.size() != achievementIds.size()) return;
    m_IsCancelAuthenticate = false;
    m_ListOfKeys = keys;
    m_ListOfAchievementId = achievementIds;
    StartCoroutine(SignInTask());
}

void AchievementManager::SignIn(std::function<void(bool)> done)
{
    // The answer is dropped when the manager no longer exists, which is what lets the callers
    // below capture this in their callbacks.
    platform::Handle<AchievementManager> self(this);
    sdk::GamesService().Authenticate([self, done](bool ok, const std::string&) {
        if (self.Get() && done) done(ok);
    });
}

platform::Task AchievementManager::SignInTask()
{
    // Signed in before the set-up: the list is still wanted.
    if (!SignedIn())
    {
        // Shared rather than a plain local, because the answer can arrive after the coroutine's
        // frame is gone. It records that an answer came, not that it was a success.
        auto answered = std::make_shared<bool>(false);
        SignIn([answered](bool) { *answered = true; });
        while (!*answered) co_await platform::NextFrame{};
    }
    co_await platform::WaitSeconds{kLOAD_DELAY_SECONDS};
    // After a refused sign-in this returns at once, since the player is still signed out.
    LoadAchievements();
}

void AchievementManager::LoadAchievements(std::function<void()> callback)
{
    // A filled list counts as loaded. m_Loading covers the time until the answer, when a second
    // request would add every row twice.
    if (!SignedIn() || !m_ListOfAchievement.empty() || m_Loading) return;
    m_Loading = true;
    platform::Handle<AchievementManager> self(this);
    sdk::GamesService().LoadAchievements([self, callback](bool ok, const std::vector<sdk::AchievementInfo>& list) {
        AchievementManager* m = self.Get();
        if (!m) return;
        // Cleared on failure too, so a later call can try again.
        m->m_Loading = false;
        if (!ok) platform::Log::Warning("achievements could not be loaded");
        // Keeps only the ids given to Initialization. With keys {"a", "b"} and ids {"x", "y"}, a
        // service entry "y" is stored under key "b" and an entry "z" is left out.
        for (const auto& a : list)
            for (size_t i = 0; i < m->m_ListOfAchievementId.size(); ++i)
                if (m->m_ListOfAchievementId[i] == a.id)
                    m->m_ListOfAchievement.push_back({m->m_ListOfKeys[i], a.id, a.percentCompleted, a.completed});
        if (callback) callback();
    });
}

void AchievementManager::ShowAchievementUI()
{
    if (SignedIn())
    {
        // The load only fills the local list for later reports; the service's own screen opens
        // without waiting for it.
        if (m_ListOfAchievement.empty())
        {
            m_IsCancelAuthenticate = false;
            LoadAchievements();
        }
        sdk::GamesService().ShowAchievementsUI();
        return;
    }
    SignIn([this](bool ok) {
        if (!ok) return;
        m_IsCancelAuthenticate = false;
        LoadAchievements();
        sdk::GamesService().ShowAchievementsUI();
    });
}

void AchievementManager::ReportProgress(const std::string& key, std::function<void()> callback)
{
    if (m_IsCancelAuthenticate)
    {
        if (callback) callback();
        return;
    }
    if (!SignedIn())
    {
        SignIn([this, key, callback](bool ok) {
            if (!ok)
            {
                // Not asked again in this run.
                m_IsCancelAuthenticate = true;
                if (callback) callback();
                return;
            }
            m_IsCancelAuthenticate = false;
            // With an empty list the report waits for the load, because the key cannot be turned
            // into an id before that.
            if (!m_ListOfAchievement.empty()) ReportProgress(key, callback);
            else LoadAchievements([this, key, callback] { ReportProgress(key, callback); });
        });
        return;
    }
    for (BasedAchieveData& data : m_ListOfAchievement)
        if (data.KEY == key)
        {
            if (!data.COMPLETE)
            {
                ReportProgressWithData(data, callback);
                return;
            }
            // An achievement already complete ends like an unknown key: nothing is sent and the
            // callback runs below.
            break;
        }
    if (callback) callback();
}

void AchievementManager::ReportProgressWithData(BasedAchieveData& data, std::function<void()> callback)
{
    platform::Handle<AchievementManager> self(this);
    // The id is copied and the row searched again in the answer, because the list may have been
    // cleared or refilled by then and the reference would dangle.
    const std::string id = data.ACHIEVEMENT_ID;
    sdk::GamesService().ReportProgress(id, 100.0, [self, id, callback](bool ok) {
        AchievementManager* m = self.Get();
        if (!m) return;
        if (ok)
        {
            for (BasedAchieveData& d : m->m_ListOfAchievement)
                if (d.ACHIEVEMENT_ID == id)
                {
                    // Set only once the service confirms. After a failure COMPLETE stays false, so
                    // the next ReportProgress for this key sends it again.
                    d.COMPLETE = true;
                    d.PROGRESS = 100;
                }
        }
        else
            platform::Log::Warning("achievement report failed; it is sent again next time");
        if (callback) callback();
    });
}

void AchievementManager::ReportProgressWithOutData(const std::string& achievementId)
{
    // Takes the service's id instead of a key, asks for no sign-in and leaves the local row as it
    // is.
    sdk::GamesService().ReportProgress(achievementId, 100.0, nullptr);
}

void AchievementManager::ShowLeaderboardUI()
{
    if (SignedIn())
    {
        sdk::GamesService().ShowLeaderboardUI();
        return;
    }
    SignIn([this](bool ok) {
        if (!ok) return;
        m_IsCancelAuthenticate = false;
        sdk::GamesService().ShowLeaderboardUI();
    });
}

void AchievementManager::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback)
{
    if (m_IsCancelAuthenticate)
    {
        if (callback) callback(false);
        return;
    }
    if (SignedIn())
    {
        sdk::GamesService().ReportScore(score, leaderboardId, std::move(callback));
        return;
    }
    SignIn([this, score, leaderboardId, callback](bool ok) {
        if (!ok)
        {
            m_IsCancelAuthenticate = true;
            if (callback) callback(false);
            return;
        }
        m_IsCancelAuthenticate = false;
        // Starts over with the flag cleared, so the score now goes out through the signed-in
        // branch and the service answers the callback.
        ReportScore(score, leaderboardId, callback);
    });
}

void AchievementManager::DisposeObject()
{
    // The three lists are emptied together, since keys and ids are paired by position.
    m_ListOfAchievement.clear();
    m_ListOfKeys.clear();
    m_ListOfAchievementId.clear();
    SingletonGameObject<AchievementManager>::DisposeObject();
}
