/*
 * Registers a factory for each story layer and slot under the name that screen templates use; the
 * template system calls it with the object to extend and the JSON properties. Registration has to
 * come before a template naming one of these types is built.
 */
#include "story/StoryLayerComponents.h"

#include "platform/ui/UITemplate.h"
#include "story/UIBaseBackground.h"
#include "story/UIBaseCharacter.h"
#include "story/UIBaseCharacterSlot.h"
#include "story/UIBaseIllust.h"
#include "story/UIBaseIllustSlot.h"
#include "story/UIBaseMinorLayers.h"
#include "story/UIBaseScreenEffect.h"
#include "story/VNParticleManager.h"

namespace
{
// T is fixed at compile time, so the factory captures nothing; it ignores the JSON properties.
template <class T>
void Plain(const char* name)
{
    platform::ui::UITemplate::RegisterComponentType(name, [](platform::GameObject* go, const platform::ui::Json&) {
        go->AddComponent<T>();
    });
}
}  // namespace

void RegisterStoryLayerComponentTypes()
{
    Plain<UIBaseBackground>("UIBaseBackground");
    Plain<UIBaseScreenEffect>("UIBaseScreenEffect");
    Plain<UIBaseCharacter>("UIBaseCharacter");
    Plain<UIBaseCharacterSlot>("UIBaseCharacterSlot");
    Plain<UIBaseIllust>("UIBaseIllust");
    Plain<UIBaseChatting>("UIBaseChatting");
    Plain<UIBaseReward>("UIBaseReward");
    Plain<UIBaseInference>("UIBaseInference");
    Plain<VNParticleObject>("VNParticleObject");
    // The slot is registered by hand because it reads a property; a missing m_IsUseVideo means
    // false. The flag is set after AddComponent returns, so code running during the add still sees
    // the slot's initial value.
    platform::ui::UITemplate::RegisterComponentType(
        "UIBaseIllustSlot", [](platform::GameObject* go, const platform::ui::Json& props) {
            go->AddComponent<UIBaseIllustSlot>()->m_IsUseVideo = props.value("m_IsUseVideo", false);
        });
}
