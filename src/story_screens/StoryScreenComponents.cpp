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
