/*
 * Looks up a sprite name by index and keeps the current picture when the index is past the list.
 */
#include "story_screens/ShieldEffect.h"

#include "platform/runtime/Log.h"
#include "platform/ui/UISprite.h"

void ShieldEffect::ChangeShieldImage(size_t number)
{
    if (number >= spriteName.size())
    {
        platform::Log::Warning("shield sprite " + std::to_string(number) + " is not in the list");
        return;
    }
    if (shieldSprite) shieldSprite->SetSpriteName(spriteName[number]);
}
