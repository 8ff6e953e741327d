#include "story_screens/StoryScreenComponents.h"

#include "data/Constants.h"
#include "frame/ComponentTypes.h"
#include "story/StoryManager.h"
#include "story/UIBaseBackground.h"
#include "story/UIBaseCharacter.h"
#include "story/UIBaseIllust.h"
#include "story/UIBaseScreenEffect.h"
#include "story_screens/UIInputName.h"
#include "story_screens/UIEndingIllust.h"
#include "story_screens/UIPhoneCallPlay.h"
#include "story_screens/UIScript.h"
#include "story_screens/UISelect.h"
#include "story_screens/UIStoryLogo.h"
#include "story_screens/UIMemberSlot.h"
#include "story_screens/UIStoryMode.h"
#include "story_screens/UIStoryModeSlot.h"
#include "story_screens/SpineAssets.h"
#include "story_screens/UISpineCharacter.h"
#include "frame/GameManager.h"

void RegisterStoryScreenComponentTypes()
{
    RegisterGameComponent<UIScript>("UIScript");
    RegisterGameComponent<UISelect>("UISelect");
    RegisterGameComponent<UISelectSlot>("UISelectSlot");
    RegisterGameComponent<UISelectTimer>("UISelectTimer");
    RegisterGameComponent<UIStoryLogo>("UIStoryLogo");
    RegisterGameComponent<UIPhoneCallPlay>("UIPhoneCallPlay");
    RegisterGameComponent<UIEndingIllust>("UIEndingIllust");
    RegisterGameComponent<UIInputName>("UIInputName");
    // The episode map's rows, buttons, chapter tabs and gauge markers.
    RegisterGameComponent<UIStoryModeSlot>("UIStoryModeSlot");
    RegisterGameComponent<UIMemberSlot>("UIMemberSlot", [](UIMemberSlot* c, const platform::ui::Json& p) {
        c->m_MyType = static_cast<UIMemberSlot::MyType>(p.value("m_MyType", 0));
    });
    RegisterGameComponent<UIChapterButton>("UIChapterButton");
    RegisterGameComponent<UIStoryModeProgressMarker>("UIStoryModeProgressMarker");
    // Skeletal characters: the rig templates of the "Spine" bundle.
    SpineAssets::RegisterComponentType();
    RegisterGameComponent<UISpineCharacterMouthAnimation>(
        "UISpineCharacterMouthAnimation", [](UISpineCharacterMouthAnimation* c, const platform::ui::Json& p) {
            c->blinkDuration = SpineAssets::Number(p, "blinkDuration", c->blinkDuration);
        });
    RegisterGameComponent<UIStorySpineCharacter>("UIStorySpineCharacter",
                                                 [](UIStorySpineCharacter* c, const platform::ui::Json& p) {
                                                     c->m_Zoomed_Size = SpineAssets::Number(p, "m_Zoomed_Size", 1);
                                                     c->m_BlinkDuration = SpineAssets::Number(p, "m_BlinkDuration", c->m_BlinkDuration);
                                                     c->m_MouthSpeed = SpineAssets::Number(p, "m_MouthSpeed", c->m_MouthSpeed);
                                                     c->m_MAX_BLINK = SpineAssets::Number(p, "m_MAX_BLINK", c->m_MAX_BLINK);
                                                     c->m_MIN_BLINK = SpineAssets::Number(p, "m_MIN_BLINK", c->m_MIN_BLINK);
                                                 });
    // The character slot zooms to the story rig's zoomed size.
    UIBaseCharacterSlot::ZoomedSize = []() -> std::optional<float> {
        UISpineCharacter* spine = GameManager::Instance()->spineController();
        UIStorySpineCharacter* story = spine ? spine->m_StoryCharacter.Get() : nullptr;
        if (!story) return std::nullopt;
        return story->m_Zoomed_Size;
    };

    // The story engine cannot see the screens built on it; it loads its six layers through this.
    StoryManager::LoadLayers = [](StoryManager& story, std::vector<VNSelectData> choices) {
        story.OnBackgroundEvent<UIBaseBackground>(Constants::kPREFAB_UI_STORY_BACKGROUND);
        story.OnCharacterEvent<UIBaseCharacter>(Constants::kPREFAB_UI_STORY_CHARACTER);
        story.OnIllustEvent<UIBaseIllust>(Constants::kPREFAB_UI_STORY_ILLUST);
        story.OnScreenEffectEvent<UIBaseScreenEffect>(Constants::kPREFAB_UI_STORY_SCREEN_EFFECT);
        story.OnScriptEvent<UIScript>(Constants::kPREFAB_UI_STORY_SCRIPT);
        story.OnSelectEvent<UISelect>(Constants::kPREFAB_UI_STORY_SELECT, std::move(choices));
    };
}
