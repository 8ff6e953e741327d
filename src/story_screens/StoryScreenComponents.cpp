/*
 * Ties the type names used in UI templates to the component classes of the story screens. One
 * function makes all the registrations, and it has to run before a template that uses these names
 * is built. Most entries need just a name; the others add a reader that copies values from the
 * component's JSON into its public fields. A few classes fetch their template values themselves
 * instead. The strings are part of the template format, so renaming a class must not change its
 * string.
 */
#include "story_screens/StoryScreenComponents.h"

#include "data/Constants.h"
#include "frame/ComponentTypes.h"
#include "story/StoryManager.h"
#include "story/UIBaseBackground.h"
#include "story/UIBaseCharacter.h"
#include "story/UIBaseIllust.h"
#include "story/UIBaseScreenEffect.h"
#include "story_screens/PhoneCircleEffect.h"
#include "story_screens/UIEnding.h"
#include "story_screens/UIEndingIllust.h"
#include "story_screens/UIEndingMode.h"
#include "story_screens/UIPhoneCallHistory.h"
#include "story_screens/UIPhoneCallLobby.h"
#include "story_screens/UIPhoneCallPlay.h"
#include "story_screens/UIScript.h"
#include "story_screens/UISelect.h"
#include "story_screens/UIStoryLogo.h"
#include "story_screens/UICheatMode.h"
#include "story_screens/UIQTE.h"
#include "story_screens/UIStoryObjectPopup.h"
#include "story_screens/UIViewChance.h"
#include "story_screens/UIMemberSlot.h"
#include "story_screens/UIStoryMode.h"
#include "story_screens/UIStoryModeSlot.h"
#include "story_screens/SpineAssets.h"
#include "story_screens/UISpineCharacter.h"
#include "frame/GameManager.h"
#include "story_screens/ShieldEffect.h"
#include "story_screens/StoryInfo.h"
#include "story_screens/UICharacter.h"
#include "story_screens/UIDebug.h"
#include "story_screens/UIIllustSlot.h"
#include "story_screens/UILog.h"
#include "story_screens/UILoadingVoice.h"
#include "story_screens/UIRewardPopup.h"
#include "story_screens/UISCEffectPopUp.h"
#include "story_screens/UIStoryCharacterSlot.h"

void RegisterStoryScreenComponentTypes()
{
    RegisterGameComponent<UIScript>("UIScript");
    RegisterGameComponent<UISelect>("UISelect");
    RegisterGameComponent<UISelectSlot>("UISelectSlot");
    RegisterGameComponent<UISelectTimer>("UISelectTimer");
    RegisterGameComponent<UIStoryLogo>("UIStoryLogo");
    RegisterGameComponent<UILog>("UILog");
    RegisterGameComponent<UILogSlot>("UILogSlot");
    RegisterGameComponent<UISCEffectPopUp>("UISCEffectPopUp");
    // No reader is needed: StoryInfo::Bind takes its duration from the template values of its own
    // object.
    RegisterGameComponent<StoryInfo>("StoryInfo");
    // The game's own character layer and illustration slot in place of the engine's bases.
    RegisterGameComponent<UICharacter>("UICharacter");
    // The same class under a second name, so templates that ask for the base layer get the game's
    // version as well.
    RegisterGameComponent<UICharacter>("UIBaseCharacter");
    // Both names share one reader, so a slot is set up alike whichever name its template uses.
    for (const char* name : {"UIIllustSlot", "UIBaseIllustSlot"})
        RegisterGameComponent<UIIllustSlot>(name, [](UIIllustSlot* c, const platform::ui::Json& p) {
            c->m_IsUseVideo = p.value("m_IsUseVideo", false);
        });
    RegisterGameComponent<UIStoryCharacterSlot>("UIStoryCharacterSlot");
    RegisterGameComponent<UIDebug>("UIDebug");
    RegisterGameComponent<ShieldEffect>("ShieldEffect", [](ShieldEffect* c, const platform::ui::Json& p) {
        // An absent or non-array value leaves the list empty, and ChangeShieldImage then logs a
        // warning for any index. Entries that are not strings are skipped and the later ones move
        // up: ["a", 5, "b"] puts "b" at index 1, not 2.
        if (auto it = p.find("spriteName"); it != p.end() && it->is_array())
            for (const auto& name : *it)
                if (name.is_string()) c->spriteName.push_back(name.get<std::string>());
    });
    RegisterGameComponent<UIRewardPopup>("UIRewardPopup");
    RegisterGameComponent<UILoadingVoice>("UILoadingVoice");
    RegisterGameComponent<UIPhoneCallPlay>("UIPhoneCallPlay");
    RegisterGameComponent<UIEndingIllust>("UIEndingIllust");
    // Endings: the selection, the ending book and its entries.
    RegisterGameComponent<UIEndingMode>("UIEndingMode");
    RegisterGameComponent<UIEndingButton>("UIEndingButton");
    RegisterGameComponent<UIEnding>("UIEnding");
    RegisterGameComponent<UIEndingSlot>("UIEndingSlot", [](UIEndingSlot* c, const platform::ui::Json& p) {
        c->storyIndexNum = p.value("storyIndexNum", 0);
        // The template stores the type as a number, so the values of kTYPE are part of the
        // template format: reordering them would change existing slots. An absent key means 0.
        c->m_Type = static_cast<UIEndingSlot::kTYPE>(p.value("m_Type", 0));
    });
    RegisterGameComponent<UIEndingYesNoPopUp>("UIEndingYesNoPopUp");
    RegisterGameComponent<UIEndingBook>("UIEndingBook", [](UIEndingBook* c, const platform::ui::Json& p) {
        // An absent key gives 0, whatever default the class itself has.
        c->endingTypeNum = p.value("endingTypeNum", 0);
    });
    // Phone calls: the call lobby, the call list and the ringing of the in-call screen.
    RegisterGameComponent<UIPhoneCallLobby>("UIPhoneCallLobby");
    RegisterGameComponent<UIPhoneCallCharSlot>("UIPhoneCallCharSlot");
    RegisterGameComponent<UIPhoneCallHistory>("UIPhoneCallHistory");
    RegisterGameComponent<UIPhoneCallSlot>("UIPhoneCallSlot");
    // Its delay and auto-start flag are read in PhoneCircleEffect::Awake, so there is no reader
    // here.
    RegisterGameComponent<PhoneCircleEffect>("PhoneCircleEffect");
    // The episode map's rows, buttons, chapter tabs and gauge markers.
    RegisterGameComponent<UIStoryModeSlot>("UIStoryModeSlot");
    RegisterGameComponent<UIMemberSlot>("UIMemberSlot", [](UIMemberSlot* c, const platform::ui::Json& p) {
        // Stored as a number like the ending slot's type, so the values of MyType have to stay
        // fixed too.
        c->m_MyType = static_cast<UIMemberSlot::MyType>(p.value("m_MyType", 0));
    });
    RegisterGameComponent<UIChapterButton>("UIChapterButton");
    RegisterGameComponent<UIStoryModeProgressMarker>("UIStoryModeProgressMarker");
    // Skeletal characters: the rig templates of the "Spine" bundle.
    SpineAssets::RegisterComponentType();
    // Rig templates are downloaded, so this reader and the next go through SpineAssets::Number,
    // which turns a value of the wrong type into the fallback.
    RegisterGameComponent<UISpineCharacterMouthAnimation>(
        "UISpineCharacterMouthAnimation", [](UISpineCharacterMouthAnimation* c, const platform::ui::Json& p) {
            // The fallback is the field's current value, so the default lives in the class alone
            // and is not repeated here.
            c->blinkDuration = SpineAssets::Number(p, "blinkDuration", c->blinkDuration);
        });
    RegisterGameComponent<UIStorySpineCharacter>("UIStorySpineCharacter",
                                                 [](UIStorySpineCharacter* c, const platform::ui::Json& p) {
                                                     // Falls back to a fixed 1, unlike the fields below,
                                                     // which keep the defaults of their class.
                                                     c->m_Zoomed_Size = SpineAssets::Number(p, "m_Zoomed_Size", 1);
                                                     c->m_BlinkDuration = SpineAssets::Number(p, "m_BlinkDuration", c->m_BlinkDuration);
                                                     c->m_MouthSpeed = SpineAssets::Number(p, "m_MouthSpeed", c->m_MouthSpeed);
                                                     c->m_MAX_BLINK = SpineAssets::Number(p, "m_MAX_BLINK", c->m_MAX_BLINK);
                                                     c->m_MIN_BLINK = SpineAssets::Number(p, "m_MIN_BLINK", c->m_MIN_BLINK);
                                                 });
    // The shop's odds view and the story object popup.
    RegisterGameComponent<UIViewChance>("UIViewChance");
    RegisterGameComponent<UIViewChanceTitle>("UIViewChanceTitle");
    RegisterGameComponent<UIViewChanceElementSlot>("UIViewChanceElementSlot");
    RegisterGameComponent<UIStoryObjectPopup>("UIStoryObjectPopup");
#if GAME_DEV_TOOLS
    // These two names exist only in builds with GAME_DEV_TOOLS on, so templates for other builds
    // cannot count on them.
    RegisterGameComponent<UICheatMode>("UICheatMode");
    RegisterGameComponent<UICheatButton>("UICheatButton");
#endif
    // The quick-time games; their timings are template values.
    RegisterGameComponent<UIQTEDrag>("UIQTEDrag", [](UIQTEDrag* c, const platform::ui::Json& p) {
        // Passing the current value as the default keeps the class's own timing when the template
        // leaves the key out.
        c->maxEffectTimer = p.value("maxEffectTimer", c->maxEffectTimer);
    });
    RegisterGameComponent<UIQTEHold>("UIQTEHold", [](UIQTEHold* c, const platform::ui::Json& p) {
        // Each of the three timings falls back on its own, so a template may set holdTime alone
        // and keep the class defaults for the other two.
        c->maxGameTime = p.value("maxGameTime", c->maxGameTime);
        c->maxEffectTime = p.value("maxEffectTime", c->maxEffectTime);
        c->holdTime = p.value("holdTime", c->holdTime);
    });
}
