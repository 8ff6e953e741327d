/*
 * Fills DataBridge's function slots with lambdas that play sounds, open the achievement popup,
 * enter a replay and hide layers, so callers of the bridge need no lobby types.
 */
#include "lobby/LobbyDataLinks.h"

#include "data/Constants.h"
#include "data/DataBridge.h"
#include "frame/GameManager.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UIAchivementPopUp.h"
#include "shell/ShellServices.h"
#include "story/StoryManager.h"

void InstallLobbyDataLinks()
{
    DataBridge& b = DataBridge::Get();
    b.PlayEffectSound = [](const std::string& sfx) { shell::PlaySfx(sfx); };
    b.ShowAchievementPopup = [](const MemoryAchivementData& data) {
        auto* gm = GameManager::Instance();
        // Pushed only when GameManager does not hold one yet; a further achievement then refills
        // the popup already there.
        if (!gm->HasKey<UIAchivementPopUp>())
            gm->Push<UIAchivementPopUp>(Constants::kPREFAB_UI_NOTEBOOK_ACHIEVEMENT_POPUP);
        if (auto* popup = gm->GetObject<UIAchivementPopUp>()) popup->InitMyPopUpData(data);
    };
    // An EnterReplay set earlier is kept, while the other links are overwritten on each run.
    if (!b.EnterReplay)
        b.EnterReplay = [](int directionIndex, std::function<void()> entered) {
            StoryManager::Instance()->EnterReplay(directionIndex, std::move(entered));
        };
    b.HideLayer = [](const std::string& layer) {
        if (layer == "UIMemory") GameManager::Instance()->Hide<UIMemory>();
        else if (layer == "UINoteBook") GameManager::Instance()->Hide<UINoteBook>();
    };
}
