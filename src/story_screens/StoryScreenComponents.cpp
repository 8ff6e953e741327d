#include "story_screens/StoryScreenComponents.h"

#include "frame/ComponentTypes.h"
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
}
