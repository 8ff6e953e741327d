/*
 * Takes a pending loss off the story's values and shows a timed banner for it. ApplyLoss changes
 * the story, makes sure the banner layer exists and notifies it; Notify sets the text and restarts
 * the clock, and Update pops the layer once the duration has passed.
 */
#include "story_screens/StoryInfo.h"

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "shell/ShellServices.h"
#include "story/StoryManager.h"

void StoryInfo::Bind()
{
    // Called from both Initialization and Notify. A found label marks the work as done; until then
    // each call tries again.
    if (textLabel || !GetGameObject()) return;
    if (auto* go = platform::ui::FindOptional(GetGameObject(), "textLabel"))
        textLabel = go->GetComponent<platform::ui::UILabel>();
    if (auto* v = GetGameObject()->GetComponent<platform::ui::UITemplateValues>())
        m_Duration = v->GetFloat("kDURATION", m_Duration);
}

void StoryInfo::Initialization()
{
    SLayer::Initialization();
    SetIsEscapeEvent(false);
    SetIsTopCheckable(false);
    Bind();
}

int StoryInfo::TextOf(InfoType type)
{
    switch (type)
    {
        case InfoType::minusLife: return 1252;
        case InfoType::minusHappy: return 1253;
        case InfoType::EmptyLife: return 1250;
        case InfoType::EmptyHappy: return 1251;
    }
    return 0;
}

void StoryInfo::Notify(Enum code)
{
    // Codes of other enums are ignored, so a foreign notification neither shows the banner nor
    // restarts it.
    if (!code.Is<InfoType>()) return;
    auto value = EnumInfoFor<InfoType>().ValueOf(code.Name());
    if (!value) return;
    Bind();
    // A new loss during a running banner starts the full time again: with a duration of 2, a
    // notice at 1.5 seconds keeps it up until 3.5.
    m_Elapsed = 0;
    m_Playing = true;
    if (textLabel) textLabel->SetText(shell::BundleText(TextOf(static_cast<InfoType>(*value))));
    Show();
}

void StoryInfo::Update()
{
    if (!m_Playing) return;
    m_Elapsed += static_cast<float>(platform::Clock::Get().DeltaTime());
    if (m_Elapsed >= m_Duration) FinishEffect();
}

void StoryInfo::FinishEffect()
{
    // Cleared first, so Update stops counting even if the layer object outlives the pop.
    m_Playing = false;
    GameManager::Instance()->Pop<StoryInfo>();
}

void StoryInfo::ApplyLoss(StoryManager& story)
{
    using N = StoryManager::NotiType;
    InfoType type;
    // notiType is only read here, not reset, so each call applies the loss once more; call it once
    // per failed test.
    switch (story.notiType)
    {
        case N::minusLife: story.lifeValue -= 1; type = InfoType::minusLife; break;
        case N::minusHappy: story.happyValue -= 1; type = InfoType::minusHappy; break;
        case N::EmptyLife: story.lifeValue = 0; type = InfoType::EmptyLife; break;
        case N::EmptyHappy: story.happyValue = 0; type = InfoType::EmptyHappy; break;
        default: return;
    }
    GameManager* gm = GameManager::Instance();
    // An open banner is reused, and the push has to come first so that there is a layer to receive
    // the notice.
    if (!gm->HasKey<StoryInfo>()) gm->Push<StoryInfo>(Constants::kPREFAB_STORYINFO);
    gm->Notify<StoryInfo>(type);
}
