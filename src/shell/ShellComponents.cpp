/*
 * Fills the component registry with the screens, popups and slots of the shell, the lobby and the
 * story parts, one call per C++ class. Each entry pairs a class with the name given as a string,
 * and two entries also pass a function that copies a JSON property into the new component. The
 * call to TutorialTargets in the middle fills a separate table, which maps member names to live
 * scene objects.
 */
#include "shell/ShellComponents.h"

#include "frame/ComponentTypes.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UIAchivementPopUp.h"
#include "lobby/UIAttendance.h"
#include "lobby/UIDutyMission.h"
#include "lobby/UIMissionProgress.h"
#include "lobby/UIMissionSlot.h"
#include "lobby/UIMerchantInfo.h"
#include "lobby/UIMerchantItem.h"
#include "lobby/UIMerchantSlot.h"
#include "lobby/UIStoryProgress.h"
#include "lobby/UIStoryProgressSpot.h"
#include "lobby/VisitCostumeSlot.h"
#include "lobby/VisitItemBoard.h"
#include "lobby/VisitRelicSlot.h"
#include "lobby/VisitVoice.h"
#include "lobby/VisitVoiceObj.h"
#include "lobby/UINoteBookAchievementSlot.h"
#include "lobby/UINoteBookCutsceneLogSlot.h"
#include "lobby/UINoteBookIllustPopUp.h"
#include "lobby/UINotebookIllustSlot.h"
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
#include "lobby/UIBullyingSlot.h"
#include "services/UIAccountLink.h"
#include "services/UICoupon.h"
#include "shell/UISetting.h"
#include "shell/UIShop.h"
#include "shell/UIShopSlots.h"
#include "shell/UIPackageOffers.h"
#include "services/UIAdButtons.h"
#include "shell/UITitle.h"
#include "shell/UIAgePopup.h"
#include "shell/UIInputName.h"
#include "shell/UIPrivacyPopup.h"
#include "shell/UIReviewPopup.h"
#include "shell/UIToast.h"
#include "shell/UITopBar.h"
#include "shell/UITopTimer.h"
#include "shell/UITouchEffect.h"
#include "shell/UITutorial.h"
#include "shell/UILanguagePopup.h"
#include "shell/UINotice.h"
#include "shell/TutorialTargets.h"
#include "services/ADPopUp.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UIEpisodeRewardPopup.h"
#include "story_screens/UIQTE.h"
#include "story_screens/UIRewardSlot.h"
#include "story_screens/UISpineCharacter.h"

// Registration is by hand, so a new component class needs both its header above and a line here.
// The compiler checks the class in the angle brackets but not the string beside it, so a mistyped
// name still builds.
void RegisterShellComponentTypes()
{
    // The string repeats the class name exactly, and this holds for every entry down to UIQTE.
    // When a class is renamed, change its string and the templates that use it together.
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
    // A property reader is passed because the duration can be set per template. The lambda
    // captures nothing and works only on the component and the JSON handed to it.
    RegisterGameComponent<UITouchEffect>("UITouchEffect", [](UITouchEffect* c, const platform::ui::Json& p) {
        // The field's present value is also the fallback, so a template without this key keeps the
        // default of the class. With a default of 0.5, a template that says 2 gives 2, and one
        // that leaves the key out gives 0.5.
        c->m_Duration = p.value("m_Duration", c->m_Duration);
    });
    // No property reader is needed here: the class finds its icon, quantity label and animation by
    // itself in Awake, by their paths in the template.
    RegisterGameComponent<UIAssetDirection>("UIAssetDirection");
    RegisterGameComponent<UITopBar>("UITopBar");
    RegisterGameComponent<UITopTimer>("UITopTimer", [](UITopTimer* c, const platform::ui::Json& p) {
        // Same fallback rule as for the touch effect: a missing key writes the field's own value
        // back, so the class default stands.
        c->m_BasicTime = p.value("m_BasicTime", c->m_BasicTime);
    });
    RegisterGameComponent<UIShop>("UIShop");
    // UIPackagePopup, UIPackageListPopup and UILobbyPackageIconPopup are three separate classes
    // despite the close names, so an edit to one entry does not cover the others.
    RegisterGameComponent<UIPackagePopup>("UIPackagePopup");
    RegisterGameComponent<UIShopItemSlot>("UIShopItemSlot");
    RegisterGameComponent<UIShopPackageSlot>("UIShopPackageSlot");
    RegisterGameComponent<UIPackageListPopup>("UIPackageListPopup");
    RegisterGameComponent<UILobbyPackageIcon>("UILobbyPackageIcon");
    RegisterGameComponent<UILobbyPackageIconPopup>("UILobbyPackageIconPopup");
    RegisterGameComponent<UILobbyAD>("UILobbyAD");
    RegisterGameComponent<UIRewardedAd>("UIRewardedAd");
    RegisterGameComponent<UISetting>("UISetting");
    RegisterGameComponent<UITutorial>("UITutorial");
    RegisterGameComponent<UIInputName>("UIInputName");
    RegisterGameComponent<UIReviewPopup>("UIReviewPopup");
    RegisterGameComponent<UIPrivacyPopup>("UIPrivacyPopup");
    RegisterGameComponent<UIAgePopup>("UIAgePopup");
    // Slots are registered apart from the screen that shows them. UIAgePopup, for one, has the
    // pool build UIAgeSlot objects from a prefab of their own, so the slot has to be known as a
    // component in its own right.
    RegisterGameComponent<UIAgeSlot>("UIAgeSlot");
    // This stores only type ids and getter functions and touches no live screen, so it can run
    // before any layer exists. It does not read the component registry either, so its place among
    // these lines carries no meaning.
    TutorialTargets::RegisterGameMembers();
    RegisterGameComponent<UILanguagePopup>("UILanguagePopup");
    RegisterGameComponent<UILanguageSlot>("UILanguageSlot");
    RegisterGameComponent<UINotice>("UINotice");
    RegisterGameComponent<UINoticeSlot>("UINoticeSlot");
    // Lobby and story screens reached from the frame.
    RegisterGameComponent<UILobby>("UILobby");
    RegisterGameComponent<UILobbyNav>("UILobbyNav");
    RegisterGameComponent<UICommonCharacter>("UICommonCharacter");
    RegisterGameComponent<UIInterrogateLobby>("UIInterrogateLobby");
    RegisterGameComponent<UIInterrogateNav>("UIInterrogateNav");
    RegisterGameComponent<UIInterrogateResult>("UIInterrogateResult");
    RegisterGameComponent<UIInterrogateSlot>("UIInterrogateSlot");
    RegisterGameComponent<UIBullyingSlot>("UIBullyingSlot");
    // The tutorial table knows this same class as UIInterroSetting, not by the name used here. The
    // two tables are looked up separately, so renaming one entry must not be copied blindly to the
    // other.
    RegisterGameComponent<UIInterrogateSetting>("UIInterrogateSetting");
    RegisterGameComponent<UIInterrogateSettingSlot>("UIInterrogateSettingSlot");
    RegisterGameComponent<UICloset>("UICloset");
    RegisterGameComponent<UICostumeSlot>("UICostumeSlot");
    RegisterGameComponent<UIGiftSlot>("UIGiftSlot");
    RegisterGameComponent<UIFavorEffect>("UIFavorEffect");
    RegisterGameComponent<UILobbySetting>("UILobbySetting");
    RegisterGameComponent<UILobbySettingSlot>("UILobbySettingSlot");
    RegisterGameComponent<UIProfilePopUp>("UIProfilePopUp");
    RegisterGameComponent<UINoteBook>("UINoteBook");
    RegisterGameComponent<UIMemory>("UIMemory");
    RegisterGameComponent<UIAchivementPopUp>("UIAchivementPopUp");
    RegisterGameComponent<UIAttendance>("UIAttendance");
    RegisterGameComponent<UIDutyMission>("UIDutyMission");
    RegisterGameComponent<UIMissionSlot>("UIMissionSlot");
    RegisterGameComponent<UIMissionProgress>("UIMissionProgress");
    // The lower-case b belongs to the class name, unlike the UINoteBook classes around it. A
    // search for UINoteBook with matching case misses this entry.
    RegisterGameComponent<UINotebookIllustSlot>("UINotebookIllustSlot");
    RegisterGameComponent<UINoteBookAchievementSlot>("UINoteBookAchievementSlot");
    RegisterGameComponent<UINoteBookCutsceneLogSlot>("UINoteBookCutsceneLogSlot");
    RegisterGameComponent<UINoteBookIllustPopUp>("UINoteBookIllustPopUp");
    RegisterGameComponent<UIMerchantSlot>("UIMerchantSlot");
    RegisterGameComponent<UIMerchantItem>("UIMerchantItem");
    RegisterGameComponent<UIMerchantInfo>("UIMerchantInfo");
    RegisterGameComponent<UIStoryProgress>("UIStoryProgress");
    RegisterGameComponent<UIStoryProgressSpot>("UIStoryProgressSpot");
    RegisterGameComponent<VisitItemBoard>("VisitItemBoard");
    RegisterGameComponent<VisitCostumeSlot>("VisitCostumeSlot");
    RegisterGameComponent<VisitRelicSlot>("VisitRelicSlot");
    RegisterGameComponent<VisitVoice>("VisitVoice");
    RegisterGameComponent<VisitVoiceObj>("VisitVoiceObj");
    RegisterGameComponent<UINoteBookEndingSlot>("UINoteBookEndingSlot");
    RegisterGameComponent<ADPopUp>("ADPopUp");
    RegisterGameComponent<UICoupon>("UICoupon");
    RegisterGameComponent<UIAccountLink>("UIAccountLink");
    RegisterGameComponent<UIEpisodeRewardPopup>("UIEpisodeRewardPopup");
    RegisterGameComponent<UIRewardSlot>("UIRewardSlot");
    RegisterGameComponent<UISpineCharacter>("UISpineCharacter");
    RegisterGameComponent<UIStoryOption>("UIStoryOption");
    RegisterGameComponent<UIStoryMode>("UIStoryMode");
    RegisterGameComponent<UIQTE>("UIQTE");
}
