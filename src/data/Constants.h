/*
 * Gives names to the numbers and template paths that the rest of the program passes around; there
 * is no code to run and no state. Operation numbers form one small sequence per endpoint, so a
 * number means something only together with its endpoint. Template paths are plain C strings, and
 * VALUE entries are keys rather than amounts. Item codes stand apart in a scoped enum outside the
 * namespace, which keeps them from mixing silently with the integer constants.
 */
#pragma once
// Values shared by every subsystem: operation numbers, screen template paths, shop rows,
// server error codes. Fixed at start; nothing here changes at run time.

namespace Constants {

// constexpr lets these serve as case labels and array sizes, and inline gives each constant a
// single definition however many sources include the header. New entries need both words.
inline constexpr int kVERSION = 1;
inline constexpr int kSCENE_LAST = 24;

// "ERROR" codes of a reply; only the duplicate-access code has a handling.
inline constexpr int kERROR_HACKING_STORY = 5000;
// The named codes are round thousands, but 8000 has no name here. Compare a reply with the exact
// constant; dividing by 1000 or testing a range would also accept codes that have no entry.
inline constexpr int kERROR_HACKING_SELECT = 6000;
inline constexpr int kERROR_HACKING_AD_VIEW = 7000;
inline constexpr int kERROR_DUPLICATE_ACCESS = 9000;

// Shop rows.
inline constexpr int kSHOP_INDEX_AD_REMOVE = 202;
// Shop rows and item codes are separate number spaces that overlap. Row 202 is the ad removal in
// the shop, while item code 202 is kITEM::STRENGTH, and the ad removal item is 203.
inline constexpr int kSHOP_INDEX_TWITTER = 310;
inline constexpr int kSHOP_INDEX_FACEBOOK = 311;
// The number that ends each of these three names is not the row. The rows run 259, 260, 261, while
// the names end in 300, 550 and 750, so a row cannot be computed from its name.
inline constexpr int kSHOP_LOBBY_PACKAGE_AP_300 = 259;
inline constexpr int kSHOP_LOBBY_PACKAGE_AP_550 = 260;
inline constexpr int kSHOP_LOBBY_PACKAGE_AP_750 = 261;

// Operation numbers ("API_TYPE"); unique only within their endpoint.
// "user"
inline constexpr int kAPI_TYPE_USER_GET_ALL = 1;
// An operation number has to agree with what the endpoint expects, so an existing one cannot be
// renumbered on this side alone. Add new operations with a number that is still free in the same
// group.
inline constexpr int kAPI_TYPE_USER_ATTENDANCE = 2;
inline constexpr int kAPI_TYPE_USER_PUZZLE_REWARD = 3;
inline constexpr int kAPI_TYPE_USER_EQUIP_CLOTHES = 4;
inline constexpr int kAPI_TYPE_USER_SHARE_SNS = 5;
inline constexpr int kAPI_TYPE_USER_REVIEW = 6;
inline constexpr int kAPI_TYPE_USER_EXCHANGE_PUZZLE_PIECE = 7;
inline constexpr int kAPI_TYPE_USER_TUTORIAL_CLEAR = 8;
// The sequence jumps from 8 to 12; 9, 10 and 11 have no name here. This is a separate operation
// from kAPI_TYPE_USER_ATTENDANCE, so code that handles both needs two cases.
inline constexpr int kAPI_TYPE_USER_ATTENDANCE_V2 = 12;
inline constexpr int kAPI_TYPE_USER_LOGOUT = 13;
inline constexpr int kAPI_TYPE_USER_BEST_RECORD = 14;
inline constexpr int kAPI_TYPE_USER_FIRSTPLAY = 15;
// "mail"
inline constexpr int kAPI_TYPE_MAIL_OPEN = 1;
// Numbering starts again for each endpoint: 2 is an obtain here, an attendance under "user" and a
// gift under "story". A table keyed by operation number alone would merge them, so the key has to
// include the endpoint.
inline constexpr int kAPI_TYPE_MAIL_OBTAIN = 2;
inline constexpr int kAPI_TYPE_MAIL_DELETE = 3;
// "story"
inline constexpr int kAPI_TYPE_STORY_CLEAR = 1;
inline constexpr int kAPI_TYPE_STORY_SEND_GIFT = 2;
inline constexpr int kAPI_TYPE_STORY_SELECT_BUY = 3;
inline constexpr int kAPI_TYPE_STORY_SELECT_REWARD = 4;
inline constexpr int kAPI_TYPE_STORY_START = 5;
inline constexpr int kAPI_TYPE_STORY_INPUT_NAME = 6;
inline constexpr int kAPI_TYPE_STORY_RESET = 7;
inline constexpr int kAPI_TYPE_STORY_USE_HINT = 8;
inline constexpr int kAPI_TYPE_STORY_SKIP = 9;
inline constexpr int kAPI_TYPE_STORY_OBTAIN_EPISODE_REWARD = 10;
// The V2 numbers do not follow from the first ones by a fixed step. Clear goes from 1 to 11, a
// step of 10, while start goes from 5 to 12, a step of 7.
inline constexpr int kAPI_TYPE_STORY_CLEAR_V2 = 11;
inline constexpr int kAPI_TYPE_STORY_START_V2 = 12;
inline constexpr int kAPI_TYPE_STORY_BUY_OBJECT = 13;
// The prefix differs from its neighbours, yet the number belongs to the "story" sequence, between
// 13 and 15. A new story operation must not reuse 14.
inline constexpr int kAPI_TYPE_SUB_STORY_BUY = 14;
inline constexpr int kAPI_TYPE_STORY_REACH_RNDING = 15;
inline constexpr int kAPI_TYPE_STORY_SELECT_OPEN_CALL = 16;
inline constexpr int kAPI_TYPE_STORY_CHECK_PHONE_CALL = 17;
// "Interrogate"
inline constexpr int kAPI_TYPE_BULLYING_ITEM_BUY = 1;
// Shares one sequence with the BULLYING constant above despite the different prefix, so the two
// numbers have to stay distinct.
inline constexpr int kAPI_TYPE_INTERROGATE_SELECT = 2;
// "strength"
inline constexpr int kAPI_TYPE_STRENGTH_CHARGE = 1;
inline constexpr int kAPI_TYPE_STRENGTH_USE = 2;
inline constexpr int kAPI_TYPE_STRENGTH_PACKAGE = 3;
// "Merchant"
inline constexpr int kAPI_TYPE_MERCHANT_BUYITEM = 1;
inline constexpr int kAPI_TYPE_MERCHANT_SELLITEM = 2;
// "Training"
inline constexpr int kAPI_TYPE_TRAINING_FINISHCLICKER = 1;
inline constexpr int kAPI_TYPE_TRAINING_ENTER_SWORD = 2;
inline constexpr int kAPI_TYPE_TRAINING_FINISHBOW = 3;
// Belongs to "Training" although the word does not come first in the name. The next free number in
// this group is 5.
inline constexpr int kAPI_TYPE_RESET_TRAINING_COUNT = 4;
// "shop"
inline constexpr int kAPI_TYPE_SHOP_PURCHASE = 1;
// The "shop" group has a purchase operation of its own, number 1, and the "Purchase" endpoint
// further down also starts at 1. Which of them is meant depends on the endpoint the number is sent
// to.
inline constexpr int kAPI_TYPE_SHOP_SELL_CLOTHES = 2;
inline constexpr int kAPI_TYPE_SHOP_REWARDED_AD = 3;
inline constexpr int kAPI_TYPE_SHOP_OFFERWALL = 4;
inline constexpr int kAPI_TYPE_SHOP_RESTORE = 5;
inline constexpr int kAPI_TYPE_SHOP_PURCHASEBYPIN = 6;
// "mission"
inline constexpr int kAPI_TYPE_MISSION_START = 1;
inline constexpr int kAPI_TYPE_MISSION_CHANGE = 2;
inline constexpr int kAPI_TYPE_MISSION_REDUCTION = 3;
inline constexpr int kAPI_TYPE_MISSION_COMPLETE = 4;
// An operation and its variant have separate, unrelated numbers: change is 2 and free change 5,
// complete is 4 and complete with an ad 6. Choose the constant by name instead of adding an
// offset.
inline constexpr int kAPI_TYPE_MISSION_FREE_CHANGE = 5;
inline constexpr int kAPI_TYPE_MISSION_COMPLETE_AD = 6;
// The duty mission shares the "mission" sequence, so its start is 7 while the ordinary mission
// start is 1.
inline constexpr int kAPI_TYPE_DUTYMISSION_START = 7;
inline constexpr int kAPI_TYPE_MISSION_GETREWARD = 8;
inline constexpr int kAPI_TYPE_MISSION_MISSION_OPEN = 9;
inline constexpr int kAPI_TYPE_MISSION_DEBUG_REDUCTION = 10;
// "Daily"
inline constexpr int kAPI_TYPE_DAILY_COUNT = 1;
inline constexpr int kAPI_TYPE_SHOW_SHOP_AD = 2;
// Despite the PURCHASE prefix, this and the next constant go to "Daily", not to "Purchase". The
// mix-up would not show in the number: 3 is the sword here and kAPI_TYPE_PURCHASE_VOICE there.
inline constexpr int kAPI_TYPE_PURCHASE_SWORD = 3;
inline constexpr int kAPI_TYPE_PURCHASE_BOW = 4;
inline constexpr int kAPI_TYPE_SHOW_HINT_AD = 5;
// "Visit"
inline constexpr int kAPI_TYPE_VISIT_GIFT = 1;
// "Equip"
inline constexpr int kAPI_TYPE_EQUIP_WEAPON = 1;
inline constexpr int kAPI_TYPE_EQUIP_ARMOR = 2;
inline constexpr int kAPI_TYPE_EQUIP_SHIELD = 3;
inline constexpr int kAPI_TYPE_EQUIP_RELIC = 4;
inline constexpr int kAPI_TYPE_EQUIP_CLOTH = 5;
// Taking off is putting on plus 10 for the first three kinds: weapon 1 and 11, armor 2 and 12,
// shield 3 and 13. Relic (4) and cloth (5) have no such partner here, so the sum must not be used
// for them.
inline constexpr int kAPI_TYPE_UNEQUIP_WEAPON = 11;
inline constexpr int kAPI_TYPE_UNEQUIP_ARMOR = 12;
inline constexpr int kAPI_TYPE_UNEQUIP_SHIELD = 13;
// "Purchase"
inline constexpr int kAPI_TYPE_PURCHASE_COSTUME = 1;
// An inventory level is bought through the same endpoint as costumes and voices, so only this
// number tells the three requests apart.
inline constexpr int kAPI_TYPE_PURCHASE_INVENTORY_LEVEL = 2;
inline constexpr int kAPI_TYPE_PURCHASE_VOICE = 3;
// "Use"
inline constexpr int kAPI_TYPE_USE_STATITEM = 1;
inline constexpr int kAPI_TYPE_USE_CUREITEM = 2;
inline constexpr int kAPI_TYPE_USE_RESETSTATITEM = 3;
// "LevelUp"
inline constexpr int kAPI_TYPE_LEVELUP = 1;
// The prefix has no underscore between its words, unlike most groups; the number still belongs to
// "LevelUp", next to 1.
inline constexpr int kAPI_TYPE_USESTATPOINT = 2;
// "Memory"
inline constexpr int kAPI_TYPE_MEMORY_CLEARILLUST = 1;
inline constexpr int kAPI_TYPE_MEMORY_CLEARENDING = 2;
inline constexpr int kAPI_TYPE_MEMORY_CLEARACHIEVE = 3;
// Rewards do not keep the order of the clears. Illust goes from 1 to 4, but ending goes from 2 to
// 6 and achieve from 3 to 5, so adding 3 to a clear number would swap the rewards of endings and
// achievements.
inline constexpr int kAPI_TYPE_MEMORY_ILLUSTREWARD = 4;
inline constexpr int kAPI_TYPE_MEMORY_ACHIEVEREWARD = 5;
inline constexpr int kAPI_TYPE_MEMORY_ENDINGREWARD = 6;
// "ProgressReward"
inline constexpr int kAPI_TYPE_PROGRESS_REWARD = 1;
// "LobbyCharacter"
inline constexpr int kAPI_TYPE_LOBBYCHARACTER_SEEN = 2;
// "AD"
inline constexpr int kAPI_TYPE_AD_NONVIEW_STORY = 1;
// Both outcomes of the story ad have a number, 1 for not viewed and 2 for viewed, so neither can
// be expressed by leaving the operation out.
inline constexpr int kAPI_TYPE_AD_VIEW_STORY = 2;
inline constexpr int kAPI_TYPE_PACKAGE_COOL_TIME = 3;
// "Tutorial"
inline constexpr int kAPI_TYPE_TUTORIAL_LOBBY = 1;
// Tutorial steps are numbered from 1, so 0 is free to stand for no step.
inline constexpr int kAPI_TYPE_TUTORIAL_INTERROGATE_LOBBY = 2;
inline constexpr int kAPI_TYPE_TUTORIAL_INTERROGATE_SELECT = 3;
inline constexpr int kAPI_TYPE_TUTORIAL_STORYMODE = 4;
// "Coupon"
inline constexpr int kAPI_TYPE_COUPON_GETREWARD = 1;

// Screen and widget templates.
inline constexpr const char* kPREFAB_UI_ATTENDANCE = "Prefabs/UI/Attendance/UIAttendance";

// Paths use forward slashes and carry no file extension. They are const char*, so == between two
// of them compares addresses; wrap one in std::string or std::string_view to compare the text.
inline constexpr const char* kPREFAB_UI_COMMON_ASSET_DIRECTION = "Prefabs/UI/Common/UIAssetDirection";
inline constexpr const char* kPREFAB_UI_COMMON_FADE = "Prefabs/UI/Common/UIFade";
// The text of the path identifies the template, not the name of the constant. Here the path ends
// in _Temp and the name does not, so it cannot be rebuilt from the name.
inline constexpr const char* kPREFAB_UI_COMMON_FAVOR_EFFECT = "Prefabs/UI/Common/UIFavorEffect_Temp";
inline constexpr const char* kPREFAB_UI_COMMON_ITEM_POPUP = "Prefabs/UI/Common/UIItemPopup";
inline constexpr const char* kPREFAB_UI_COMMON_NETWORK_PROGRESS = "Prefabs/UI/Common/UINetworkProgress";
inline constexpr const char* kPREFAB_UI_COMMON_TOAST = "Prefabs/UI/Common/UIToast";
inline constexpr const char* kPREFAB_UI_COMMON_TOP_BAR = "Prefabs/UI/Common/UITopbar";
inline constexpr const char* kPREFAB_UI_COMMON_TOUCH_EFFECT = "Prefabs/UI/Common/Touch_FX";
inline constexpr const char* kPREFAB_UI_COMMON_TOUCH_IGNORE = "Prefabs/UI/Common/UITouchIgnore";
inline constexpr const char* kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP = "Prefabs/UI/Common/UICurrencySalePopUp";
// Not the same template as kPREFAB_UI_AGE_SLOT: the last part, UIAgeSlot, is equal, but this one
// lies under Common and the other under Popup. Anything keyed by the last part alone would confuse
// them.
inline constexpr const char* kPREFAB_UI_COMMON_AGE_SLOT = "Prefabs/UI/Common/UIAgeSlot";
inline constexpr const char* kPREFAB_UI_COMMON_NETWORK_LOADING = "Prefabs/UI/Common/UINetworkLoading";

inline constexpr const char* kPREFAB_UI_DIARY = "Prefabs/UI/Diary/UIDiary";
inline constexpr const char* kPREFAB_UI_DIARY_ILLUST = "Prefabs/UI/Diary/UIDiaryIllust";
inline constexpr const char* kPREFAB_UI_DIARY_MEMORY_BUTTON = "Prefabs/UI/Diary/UIDiaryMemoryButton";
inline constexpr const char* kPREFAB_UI_DIARY_TAB = "Prefabs/UI/Diary/UIDiaryTab";
inline constexpr const char* kPREFAB_UI_DIARY_PUZZLE_SLOT = "Prefabs/UI/Diary/UIPuzzleSlot";

inline constexpr const char* kPREFAB_UI_ENDING = "Prefabs/UI/Ending/UIEnding";
inline constexpr const char* kPREFAB_UI_ENDING_ILLUST = "Prefabs/UI/Ending/UIEndingIllust";

inline constexpr const char* kPREFAB_UI_MAIL = "Prefabs/UI/Mail/UIMail";
inline constexpr const char* kPREFAB_UI_MAIL_POPUP = "Prefabs/UI/Mail/UIMailPopup";
inline constexpr const char* kPREFAB_UI_MAIL_REWARD_SLOT = "Prefabs/UI/Mail/UIMailRewardSlot";
inline constexpr const char* kPREFAB_UI_MAIL_SLOT = "Prefabs/UI/Mail/UIMailSlot";
inline constexpr const char* kPREFAB_UI_MAIL_SELECT_POPUP = "Prefabs/UI/Mail/UIMailSelectPopup";

inline constexpr const char* kPREFAB_UI_POPUP = "Prefabs/UI/Popup/UIPopup";
// The last part has no UI prefix, unlike its neighbours in this folder, so code must not put one
// in front by rule.
inline constexpr const char* kPREFAB_UI_ADPOPUP = "Prefabs/UI/Popup/ADPopUp";
inline constexpr const char* kPREFAB_UI_EPISODE_POPUP = "Prefabs/UI/Popup/UIEpisodePopup";
inline constexpr const char* kPREFAB_UI_PRIVACY_POPUP = "Prefabs/UI/Popup/UIPrivacyPopup";
inline constexpr const char* kPREFAB_UI_AGE_POPUP = "Prefabs/UI/Popup/UIAgePopup";
inline constexpr const char* kPREFAB_UI_AGE_SLOT = "Prefabs/UI/Popup/UIAgeSlot";
inline constexpr const char* kPREFAB_UI_REWARD_SLOT = "Prefabs/UI/Popup/UIRewardSlot";
inline constexpr const char* kPREFAB_UI_POPUP_CHARACTER = "Prefabs/UI/Popup/UICharacterPopup";
inline constexpr const char* kPREFAB_UI_POPUP_CUSTOM_BUTTON = "Prefabs/UI/Popup/UICustomButton";
inline constexpr const char* kPREFAB_UI_POPUP_EPISODE_REWARD_POPUP = "Prefabs/UI/Popup/UIEpisodeRewardPopup";
inline constexpr const char* kPREFAB_UI_POPUP_INPUT_NAME = "Prefabs/UI/Popup/UIInputName";
inline constexpr const char* kPREFAB_UI_POPUP_PACKAGE = "Prefabs/UI/Popup/UIPackagePopup";
inline constexpr const char* kPREFAB_UI_POPUP_PACKAGE_LIST = "Prefabs/UI/Popup/UIPackageListPopup";
inline constexpr const char* kPREFAB_UI_POPUP_LOBBY_PACKAGE_ICON_POPUP = "Prefabs/UI/Popup/UILobbyPackageIconPopup";
inline constexpr const char* kPREFAB_UI_POPUP_REVIEW = "Prefabs/UI/Popup/UIReviewPopup";
// This path and the next two repeat ones given above under other names: privacy popup, age popup
// and age slot each have two constants with equal text. If a template moves, change both names
// together, or callers will load from different places.
inline constexpr const char* kPREFAB_UI_POPUP_PRIVACY = "Prefabs/UI/Popup/UIPrivacyPopup";
inline constexpr const char* kPREFAB_UI_POPUP_AGE = "Prefabs/UI/Popup/UIAgePopup";
inline constexpr const char* kPREFAB_UI_POPUP_AGE_SLOT = "Prefabs/UI/Popup/UIAgeSlot";
inline constexpr const char* kPREFAB_UI_POPUP_STORY_OBJECT = "Prefabs/UI/Popup/UIStoryObjectPopup";
inline constexpr const char* kPREFAB_UI_POPUP_VIEW_CHANCE = "Prefabs/UI/Popup/UIViewChance";
inline constexpr const char* kPREFAB_UI_POPUP_VIEW_CHANCE_TITLE = "Prefabs/UI/Popup/UIViewChanceTitle";
inline constexpr const char* kPREFAB_UI_POPUP_VIEW_CHANCE_SLOT = "Prefabs/UI/Popup/UIViewChanceElementSlot";
inline constexpr const char* kPREFAB_UI_PURCHASESLOTPOPUP = "Prefabs/UI/Popup/UIPurchaseSlotPopUp";

// The general name leads to the duty mission template; there is no separate constant for another
// mission screen in this group.
inline constexpr const char* kPREFAB_UI_MISSION = "Prefabs/UI/Mission/UIDutyMission";
inline constexpr const char* kPREFAB_UI_MISSION_CHANGE = "Prefabs/UI/Mission/UIMissionChange";

inline constexpr const char* kPREFAB_UI_ROOM = "Prefabs/UI/Room/UIRoom";
inline constexpr const char* kPREFAB_UI_ROOM_INFO = "Prefabs/UI/Room/UIRoomInfo";
inline constexpr const char* kPREFAB_UI_ROOM_SLOT = "Prefabs/UI/Room/UIRoomSlot";
inline constexpr const char* kPREFAB_UI_SPECIAL_SELECTOR = "Prefabs/UI/Room/UISpecialSelector";

inline constexpr const char* kPREFAB_UI_SHOP = "Prefabs/UI/Shop/UIShop";
inline constexpr const char* kPREFAB_UI_SHOP_ITEM_SLOT = "Prefabs/UI/Shop/UIShopItemSlot";
inline constexpr const char* kPREFAB_UI_SHOP_PACKAGE_SLOT = "Prefabs/UI/Shop/UIShopPackageSlot";

inline constexpr const char* kPREFAB_UI_TITLE = "Prefabs/UI/Title/UITitle";
inline constexpr const char* kPREFAB_UI_BUNDLE = "Prefabs/UI/Bundle/UIBundle";

inline constexpr const char* kPREFAB_UI_LOBBY = "Prefabs/UI/Lobby/UILobby";
// Three character templates are easy to mix up: this one is UICommonCharacter under Lobby,
// kPREFAB_UI_STORY_CHARACTER is UICharacter under Story, and kPREFAB_UI_POPUP_CHARACTER is
// UICharacterPopup under Popup.
inline constexpr const char* kPREFAB_UI_CHARACTER = "Prefabs/UI/Lobby/UICommonCharacter";
inline constexpr const char* kPREFAB_UI_LOBBY_NAV = "Prefabs/UI/Lobby/UILobbyNav";
inline constexpr const char* kPREFAB_UI_LOBBY_PACKAGE_ICON = "Prefabs/UI/Lobby/UILobbyPackageIcon";
inline constexpr const char* kPREFAB_UI_LOBBY_PROGRESS = "Prefabs/UI/Lobby/UIStoryProgress";
inline constexpr const char* kPREFAB_UI_LOBBY_PROGRESS_SPOT = "Prefabs/UI/Lobby/UIStoryProgressSpot";
// Separate from kPREFAB_UI_SETTING, which has its own Setting folder; the interrogation screens
// have a third setting template.
inline constexpr const char* kPREFAB_UI_LOBBY_SETTING = "Prefabs/UI/Lobby/UILobbySetting";
inline constexpr const char* kPREFAB_UI_LOBBY_SETTING_SLOT = "Prefabs/UI/Lobby/UILobbySettingSlot";

inline constexpr const char* kPREFAB_UI_STORYMODE = "Prefabs/UI/StoryMode/UIStoryMode";
inline constexpr const char* kPREFAB_UI_STORYMODE_SLOT = "Prefabs/UI/StoryMode/UIStoryModeSlot";
inline constexpr const char* kPREFAB_UI_STORY_CHEAT_MODE = "Prefabs/UI/StoryMode/UICheatMode";
// Lies in the StoryMode folder, while kPREFAB_UI_ENDING and its illust have a folder named Ending.
inline constexpr const char* kPREFAB_UI_ENDINGMODE = "Prefabs/UI/StoryMode/UIEndingMode";

inline constexpr const char* kPREFAB_UI_PHONE_CALL_LOBBY = "Prefabs/UI/Phone/UIPhoneCallLobby";
inline constexpr const char* kPREFAB_UI_PHONE_CALL_CHAR_SLOT = "Prefabs/UI/Phone/UIPhoneCallCharSlot";
inline constexpr const char* kPREFAB_UI_PHONE_CALL_HISTORY = "Prefabs/UI/Phone/UIPhoneCallHistory";
inline constexpr const char* kPREFAB_UI_PHONE_CALL_SLOT = "Prefabs/UI/Phone/UIPhoneCallSlot";
inline constexpr const char* kPREFAB_UI_PHONE_CALL_PLAY = "Prefabs/UI/Phone/UIPhoneCallPlay";

inline constexpr const char* kPREFAB_UI_SETTING = "Prefabs/UI/Setting/UISetting";
inline constexpr const char* kPREFAB_UI_ACCOUNT_LINK = "Prefabs/UI/Setting/UIGoogleLink";
inline constexpr const char* kPREFAB_UI_LANGUAGE_POPUP = "Prefabs/UI/Setting/UILanguagePopup";
inline constexpr const char* kPREFAB_UI_LANGUAGE_SLOT = "Prefabs/UI/Setting/UILanguageSlot";

inline constexpr const char* kPREFAB_UI_INTERROGATE_SETTING = "Prefabs/UI/Interrogate/UIInterroSetting";
inline constexpr const char* kPREFAB_UI_INTERROGATE_SETTING_SLOT = "Prefabs/UI/Interrogate/UIInterroSettingSlot";
inline constexpr const char* kPREFAB_UI_INTERROGATE_LOBBY = "Prefabs/UI/Interrogate/UIInterrogateLobby";
inline constexpr const char* kPREFAB_UI_INTERROGATE_SLOT = "Prefabs/UI/Interrogate/UIInterrogateSlot";
inline constexpr const char* kPREFAB_UI_INTERROGATE_NAV = "Prefabs/UI/Interrogate/UIInterrogateNav";
// Grouped with the interrogation templates, just as the BULLYING operation number is grouped with
// the "Interrogate" endpoint.
inline constexpr const char* kPREFAB_UI_BULLYING_SLOT = "Prefabs/UI/Interrogate/UIBullyingSlot";
inline constexpr const char* kPREFAB_UI_INTERROGATE_RESULT = "Prefabs/UI/Interrogate/UIInterrogateResult";

inline constexpr const char* kPREFAB_UI_CLOSET_LOBBY = "Prefabs/UI/Closet/UICloset";
inline constexpr const char* kPREFAB_UI_COSTUME_SLOT = "Prefabs/UI/Closet/UICostumeSlot";
inline constexpr const char* kPREFAB_UI_GIFT_SLOT = "Prefabs/UI/Closet/UIGiftSlot";

inline constexpr const char* kPREFAB_UI_NOTEBOOK_LOBBY = "Prefabs/UI/NoteBook/UINoteBook";
inline constexpr const char* kPREFAB_UI_NOTEBOOK_ENDING_SLOT = "Prefabs/UI/NoteBook/UINoteBookEndingSlot";
inline constexpr const char* kPREFAB_UI_NOTEBOOK_ILLUST_SLOT = "Prefabs/UI/NoteBook/UINoteBookIllustSlot";
// The name says illust log, the path says cutscene log, and its last part writes Notebook with a
// small b where the neighbours write NoteBook. Copy the text exactly, since a lookup that respects
// case tells them apart.
inline constexpr const char* kPREFAB_UI_NOTEBOOK_ILLUST_LOG_SLOT = "Prefabs/UI/NoteBook/UINotebookCutsceneLogSlot";
// Names and paths spell this word differently, so a text search for one does not find the other.
// The path has to match the stored template, which means it can change only together with that
// template.
inline constexpr const char* kPREFAB_UI_NOTEBOOK_ACHIEVEMENT_SLOT = "Prefabs/UI/NoteBook/UINoteBookAchivementSlot";
inline constexpr const char* kPREFAB_UI_NOTEBOOK_ACHIEVEMENT_POPUP = "Prefabs/UI/NoteBook/UINoteBookAchivementPopUp";
inline constexpr const char* kPREFAB_UI_ILLUST_POPUP = "Prefabs/UI/NoteBook/UINoteBookIllustPopUp";

inline constexpr const char* kPREFAB_UI_COUPON = "Prefabs/UI/Coupon/UICoupon";

inline constexpr const char* kPREFAB_UI_STORY_DEBUG = "Prefabs/UI/Story/UIDebug";
inline constexpr const char* kPREFAB_UI_STORY_ILLUST = "Prefabs/UI/Story/UIIllust";
inline constexpr const char* kPREFAB_UI_STORY_ILLUST_SLOT = "Prefabs/UI/Story/UIIllustSlot";
inline constexpr const char* kPREFAB_UI_STORY_LOG = "Prefabs/UI/Story/UILog";
inline constexpr const char* kPREFAB_UI_STORY_LOG_SLOT = "Prefabs/UI/Story/UILogSlot";
inline constexpr const char* kPREFAB_UI_STORY_BACKGROUND = "Prefabs/UI/Story/UIBackground";
inline constexpr const char* kPREFAB_UI_STORY_CHARACTER = "Prefabs/UI/Story/UICharacter";
inline constexpr const char* kPREFAB_UI_STORY_CHARACTER_SLOT = "Prefabs/UI/Story/UICharacterSlot";
inline constexpr const char* kPREFAB_UI_STORY_SCREEN_EFFECT = "Prefabs/UI/Story/UIScreenEffect";
inline constexpr const char* kPREFAB_UI_STORY_SCRIPT = "Prefabs/UI/Story/UIScript";
inline constexpr const char* kPREFAB_UI_STORY_SELECT = "Prefabs/UI/Story/UISelect";
inline constexpr const char* kPREFAB_UI_STORY_SELECT_TIMER = "Prefabs/UI/Story/UISelectTimer";
inline constexpr const char* kPREFAB_UI_STORY_OPTION = "Prefabs/UI/Story/UIStoryOption";
inline constexpr const char* kPREFAB_UI_STORY_LOGO = "Prefabs/UI/Story/UIStoryLogo";
// Kept in the Story folder although the name carries no STORY, unlike the other constants of this
// group.
inline constexpr const char* kPREFAB_UI_SCEFFECTPOPUP = "Prefabs/UI/Story/UISCEffectPopUp";

inline constexpr const char* kPREFAB_UI_NOTICE = "Prefabs/UI/Notice/UINotice";

inline constexpr const char* kPREFAB_UI_WARDROBE = "Prefabs/UI/Wardrobe/UIWardrobe";
inline constexpr const char* kPREFAB_UI_WARDROBE_POPUP = "Prefabs/UI/Wardrobe/UIWardrobePopup";
inline constexpr const char* kPREFAB_UI_WARDROBE_SLOT = "Prefabs/UI/Wardrobe/UIWardrobeSlot";

inline constexpr const char* kPREFAB_UI_TUTORIAL = "Prefabs/UI/Tutorial/UITutorial";
inline constexpr const char* kPREFAB_UI_QTE = "Prefabs/UI/QTE/UIQTE";
inline constexpr const char* kPREFAB_UI_ClickerGame = "Prefabs/UI/ClickerGame/ClickerGame";
inline constexpr const char* kPREFAB_UI_BowTraining = "Prefabs/UI/Training/UIBowTraining";
inline constexpr const char* kPREFAB_UI_TRAINING = "Prefabs/UI/Training/UITraining";
inline constexpr const char* kPREFAB_UI_STAT = "Prefabs/UI/Stat/UIStat";
inline constexpr const char* kPREFAB_UI_MERCHANT = "Prefabs/UI/Merchant/UIMerchant";
// The name speaks of an ending popup, but the path opens the UICollection template; search by path
// when looking for its users.
inline constexpr const char* kPREFAB_UI_ENDINGPOPUP = "Prefabs/UI/Collection/UICollection";
inline constexpr const char* kPREFAB_UI_ACCESSDENIEDPOPUP = "Prefabs/UI/AccessDenied/UIDeniedPopUP";
inline constexpr const char* kPREFAB_UI_VISIT = "Prefabs/UI/Visit/UIVisit";
inline constexpr const char* kPREFAB_UI_VISITROOM = "Prefabs/UI/Visit/UIVisitRoom";
inline constexpr const char* kPREFAB_UI_VISITVOICE = "Prefabs/UI/Visit/VisitVoicePopUp";
inline constexpr const char* kPREFAB_UI_OFFICE = "Prefabs/UI/Office/UIOffice";
inline constexpr const char* kPREFAB_UI_EXPEDITION = "Prefabs/UI/Expedition/UIExpedition";
inline constexpr const char* kPREFAB_UI_MEMORY = "Prefabs/UI/Memory/UIMemory";
inline constexpr const char* kPREFAB_UI_INFOMESSAGE = "Prefabs/UI/InfoMessage/UIInfoMessage";
inline constexpr const char* kPREFAB_STORYINFO = "Prefabs/UI/StoryInfo/StoryInfo";

// VALUE keys declared for the record's sake; the operations use the key numbers directly.
inline constexpr int kVALUE_ATTENDANCE_FIRST = 20;
// These numbers are keys: 10 here is the key of a value, not an amount of anything. Since the
// operations hold the key numbers themselves, editing a constant in this list does not change what
// they look up.
inline constexpr int kVALUE_ATTENDANCE_DEFAULT = 10;
inline constexpr int kVALUE_MISSION_NEED_TIME = 30005;
// Keys are listed by topic, not by number: this group runs 30011, 30008, 30010, 30009. Look
// through the whole list before picking a key for a new entry.
inline constexpr int kVALUE_MISSION_REDUCTION_DT_FOR_CASH = 30011;
inline constexpr int kVALUE_MISSION_REDUCTION_DT_FOR_AD = 30008;
inline constexpr int kVALUE_MISSION_REDUCTION_PRICE = 30010;
inline constexpr int kVALUE_MISSION_REDUCTION_AD_COOLDOWN = 30009;
inline constexpr int kVALUE_MISSION_CHANGE_PRICE = 30006;
inline constexpr int kVALUE_MISSION_CHANGE_AD_COOLDOWN = 30007;
inline constexpr int kVALUE_DAILY_SHOP_AD_REWARD = 30000;
inline constexpr int kVALUE_DAILY_SHOP_AD_DELAY = 30001;
inline constexpr int kVALUE_DAILY_MAX_SHOP_AD = 30002;
inline constexpr int kVALUE_SHOP_SELL_CLOTHES = 30020;
// The 322 and 323 in the names are not the keys. Each of the two packages has two neighbouring
// keys, scene number first and duration second: 30022 and 30023 for 322, 30024 and 30025 for 323.
inline constexpr int kVALUE_SHOP_322_PACKAGE_SCENE_NUMBER = 30022;
inline constexpr int kVALUE_SHOP_322_PACKAGE_DURATION = 30023;
inline constexpr int kVALUE_SHOP_323_PACKAGE_SCENE_NUMBER = 30024;
inline constexpr int kVALUE_SHOP_323_PACKAGE_DURATION = 30025;
inline constexpr int kVALUE_SHARE_CLOTHES_REWARD = 30013;
inline constexpr int kVALUE_SHARE_ILLUST_REWARD = 30014;
inline constexpr int kVALUE_START_AD_IS_EPISODE_INDEX = 30017;
inline constexpr int kVALUE_REVIEW_EPISODE_INDEX = 30015;
inline constexpr int kVALUE_MAIN_EPISODE_REWARD = 30027;
// The ad variant does not sit beside its plain partner: 30027 is the episode reward and 30039 the
// one with an ad, with other keys in between.
inline constexpr int kVALUE_MAIN_EPISODE_REWARD_AD = 30039;
inline constexpr int kVALUE_FAVOR_SMALL = 30028;
inline constexpr int kVALUE_FAVOR_MIDDLE = 30029;
inline constexpr int kVALUE_EXCHANGE_PUZZLE_NEED_PIECE = 30030;
inline constexpr int kVALUE_EXCHANGE_PUZZLE_REWARD = 30031;

}  // namespace Constants

// Item codes with a fixed meaning.
enum class kITEM : int {
    // The enum is scoped, so a plain int item code compares with it only after a static_cast<int>,
    // or after casting the code to kITEM.
    PIN = 200,
    HINT = 201,
    STRENGTH = 202,
    ADREMOVE = 203,
    // 204 has no name, so a loop from 200 to 206 would pass through a code that matches no
    // enumerator.
    LAWFUL = 205,
    CHAOTIC = 206,
};
