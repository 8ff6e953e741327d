#include "shell/ShellComponents.h"

#include "frame/ComponentTypes.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UIAchivementPopUp.h"
#include "lobby/UIAttendance.h"
#include "lobby/UINoteBookEndingSlot.h"
#include "lobby/UILobbySetting.h"
#include "lobby/UIProfilePopUp.h"
#include "lobby/UICommonCharacter.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyNav.h"
#include "shell/UIAssetDirection.h"
#include "shell/UICurrencySalePopUp.h"
#include "shell/UIFade.h"
#include "shell/UIOverlays.h"
#include "shell/UIPackagePopup.h"
#include "shell/UIPopUp.h"
#include "shell/UIQuitPopup.h"
#include "shell/UISetting.h"
#include "shell/UIShop.h"
#include "shell/UITitle.h"
#include "shell/UIToast.h"
#include "shell/UITopBar.h"
#include "shell/UITouchEffect.h"
#include "shell/UITutorial.h"
#include "services/ADPopUp.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UIEpisodeRewardPopup.h"
#include "story_screens/UIQTE.h"
#include "story_screens/UIRewardSlot.h"
#include "story_screens/UISpineCharacter.h"

void RegisterShellComponentTypes()
{
    RegisterGameComponent<UITitle>("UITitle");
    RegisterGameComponent<UIPopUp>("UIPopUp");
    RegisterGameComponent<UIPopUpButton>("UIPopUpButton");
    RegisterGameComponent<UIToast>("UIToast");
    RegisterGameComponent<UIFade>("UIFade");
    RegisterGameComponent<UITouchIgnore>("UITouchIgnore");
    RegisterGameComponent<UIInfoMessage>("UIInfoMessage");
    RegisterGameComponent<UIDeniedPopUp>("UIDeniedPopUp");
    RegisterGameComponent<UICurrencySalePopUp>("UICurrencySalePopUp");
    RegisterGameComponent<UIQuitPopup>("UIQuitPopup");
    RegisterGameComponent<UIQuitBanner>("UIQuitBanner");
    RegisterGameComponent<UICustomButton>("UICustomButton");
    RegisterGameComponent<UITouchEffect>("UITouchEffect", [](UITouchEffect* c, const platform::ui::Json& p) {
        c->m_Duration = p.value("m_Duration", c->m_Duration);
    });
    RegisterGameComponent<UIAssetDirection>("UIAssetDirection");
    RegisterGameComponent<UITopBar>("UITopBar");
    RegisterGameComponent<UIShop>("UIShop");
    RegisterGameComponent<UIPackagePopup>("UIPackagePopup");
    RegisterGameComponent<UISetting>("UISetting");
    RegisterGameComponent<UITutorial>("UITutorial");
    // Lobby and story screens reached from the frame.
    RegisterGameComponent<UILobby>("UILobby");
    RegisterGameComponent<UILobbyNav>("UILobbyNav");
    RegisterGameComponent<UICommonCharacter>("UICommonCharacter");
    RegisterGameComponent<UIInterrogateLobby>("UIInterrogateLobby");
    RegisterGameComponent<UIInterrogateNav>("UIInterrogateNav");
    RegisterGameComponent<UIInterrogateResult>("UIInterrogateResult");
    RegisterGameComponent<UIFavorEffect>("UIFavorEffect");
    RegisterGameComponent<UILobbySetting>("UILobbySetting");
    RegisterGameComponent<UILobbySettingSlot>("UILobbySettingSlot");
    RegisterGameComponent<UIProfilePopUp>("UIProfilePopUp");
    RegisterGameComponent<UINoteBook>("UINoteBook");
    RegisterGameComponent<UIMemory>("UIMemory");
    RegisterGameComponent<UIAchivementPopUp>("UIAchivementPopUp");
    RegisterGameComponent<UIAttendance>("UIAttendance");
    RegisterGameComponent<UINoteBookEndingSlot>("UINoteBookEndingSlot");
    RegisterGameComponent<ADPopUp>("ADPopUp");
    RegisterGameComponent<UIEpisodeRewardPopup>("UIEpisodeRewardPopup");
    RegisterGameComponent<UIRewardSlot>("UIRewardSlot");
    RegisterGameComponent<UISpineCharacter>("UISpineCharacter");
    RegisterGameComponent<UIStoryOption>("UIStoryOption");
    RegisterGameComponent<UIStoryMode>("UIStoryMode");
    RegisterGameComponent<UIQTE>("UIQTE");
}
