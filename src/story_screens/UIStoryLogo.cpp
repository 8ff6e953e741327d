/*
 * Runs the title card at the start of an episode. InitMyData sorts the direction data into an
 * entry type, dresses the card and hides the top bar; Update counts the time and EndAnimationEvent
 * closes the card once. Closing puts the story option layer and the top bar in place before the
 * caller's callback runs, and the card is popped a little later. m_EntryType links SetMyType,
 * which chooses it, to SetMyUI, which picks sprites and tints from it.
 */
#include "story_screens/UIStoryLogo.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"
#include "story_screens/StoryScreens.h"

namespace
{
using T = DirectionData::kTYPE;

std::string Bundle(int id) { return TextManager::HasInstance() ? TextManager::Instance()->GetBundleText(id) : ""; }

// Fills in every "{0}". The search goes on behind the inserted text, so a value that itself
// contains "{0}" cannot cause an endless loop.
std::string Format(std::string text, const std::string& value)
{
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

platform::ui::UILabel* Label(platform::GameObject* root, const char* name)
{
    auto* go = platform::ui::FindOptional(root, name);
    return go ? go->GetComponent<platform::ui::UILabel>() : nullptr;
}

void Activate(platform::GameObject* root, const char* name, bool on)
{
    if (auto* go = platform::ui::FindOptional(root, name)) go->SetActive(on);
}
}  // namespace

void UIStoryLogo::Initialization()
{
    SLayer::Initialization();
    if (auto* v = GetGameObject()->GetComponent<platform::ui::UITemplateValues>())
    {
        m_Duration = v->GetFloat("kDURATION", kDURATION);
        auto colors = [v](const char* name) {
            std::vector<platform::Color> out;
            // Entries that do not parse as a colour are left out, so an index counts only the
            // readable ones.
            if (const auto* list = v->Raw(name); list && list->is_array())
                for (const auto& entry : *list)
                    if (auto c = platform::ui::ParseColor(entry)) out.push_back(*c);
            return out;
        };
        m_SmokeColor = colors("m_SmokeColor");
        m_SubBGColor = colors("m_SubBGColor");
    }
}

// Reads the number behind "_EPISODE_", which must run to the end of the name: "A_EPISODE_12" gives
// 12, "A_EPISODE_12b" gives 0. Missing digits or a number too large for int make stoi throw, which
// also ends as 0, so callers treat 0 as no number.
int UIStoryLogo::EpisodeNumber(const std::string& directionFile)
{
    size_t at = directionFile.find("_EPISODE_");
    if (at == std::string::npos) return 0;
    try
    {
        size_t used = 0;
        std::string rest = directionFile.substr(at + 9);
        int n = std::stoi(rest, &used);
        return used == rest.size() ? n : 0;
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

// An index past the end is logged and gives no colour; the callers then leave the widget's own
// colour in place.
std::optional<platform::Color> UIStoryLogo::ColorAt(const std::vector<platform::Color>& list, size_t index,
                                                   const char* name)
{
    if (index < list.size()) return list[index];
    platform::Log::Error(std::string(name) + " has no colour " + std::to_string(index));
    return std::nullopt;
}

void UIStoryLogo::InitMyData(const DirectionData* data, std::function<void()> callback)
{
    // Timer and end flag are reset before the null check, so the card still runs out and closes
    // when there is no data.
    m_Elapsed = 0;
    m_Ended = false;
    if (!data)
    {
        platform::Log::Error("비어있는 디렉션 데이터 참조 시도");
        return;
    }
    GameManager::Instance()->Hide<UITopBar>();
    m_MyData = *data;
    // If no type can be settled the card keeps the look it has, but the callback is still stored,
    // so the story goes on when the time is up.
    if (SetMyType(*data)) SetMyUI(*data);
    m_EndCallback = std::move(callback);
}

bool UIStoryLogo::SetMyType(const DirectionData& data)
{
    int number = EpisodeNumber(data.DIRECTION_FILE);
    switch (data.TYPE)
    {
        case T::Prologue:
            m_EntryType = StoryType::Prologue;
            m_MyTitle = Bundle(4003);
            return true;
        case T::Main_Normal:
            m_EntryType = StoryType::Normal;
            m_MyTitle = Format(Bundle(4001), std::to_string(data.SCENE_NUMBER.CURRENT));
            return true;
        case T::Main_Tendency:
            if (number <= 0) return false;
            // The last digit picks the route: 21 is neutral, 22 lawful, 23 chaotic. Another digit
            // leaves m_EntryType unchanged.
            if (number % 10 == 1) m_EntryType = StoryType::TendencyNeutral;
            else if (number % 10 == 2) m_EntryType = StoryType::TendencyLawful;
            else if (number % 10 == 3) m_EntryType = StoryType::TendencyChaotic;
            m_MyTitle = Format(Bundle(4001), std::to_string(data.SCENE_NUMBER.CURRENT));
            return true;
        case T::Ending:
            // Only the first condition decides the kind of ending; an ending without conditions is
            // the neutral one.
            if (data.IF.empty()) m_EntryType = StoryType::EndingNeutral;
            else if (data.IF.front().NEED_TYPE == IfData::kTYPE::Favor) m_EntryType = StoryType::EndingCharacter;
            else if (data.IF.front().NEED_TYPE == IfData::kTYPE::Tendency)
            {
                if (data.IF.front().NEED_INDEX == 205) m_EntryType = StoryType::EndingLawful;
                else if (data.IF.front().NEED_INDEX == 206) m_EntryType = StoryType::EndingChaotic;
            }
            else
            {
                static const char* kNames[] = {"None", "Favor", "Tendency", "SceneNumber", "Item", "Select",
                                               "DirectionIndex"};
                int kind = static_cast<int>(data.IF.front().NEED_TYPE);
                platform::Log::Info(std::string("[EEOR!] WRONG TYPE OF ENDING CONDITION: ") +
                                     (kind >= 0 && kind <= 6 ? kNames[kind] : std::to_string(kind).c_str()));
                return false;
            }
            m_MyTitle = Bundle(4002);
            return true;
        case T::Interrogate:
            if (number <= 0) return false;
            m_EntryType = StoryType::Interrogate;
            // The last digit picks the title text: episode 3 reads text 145, and so does episode
            // 13.
            m_MyTitle = Bundle(number % 10 + 142);
            return true;
        default: return true;
    }
}

void UIStoryLogo::SetMyUI(const DirectionData& data)
{
    m_IsLookSet = true;
    platform::GameObject* root = GetGameObject();
    if (auto* l = Label(root, "m_Title_Label")) l->SetText(m_MyTitle);
    bool icon = true;
    // Index into m_SubBGColor, which needs four entries: 0 for the default look, 1 chaotic, 2
    // lawful, 3 character. The smoke tints further down number lawful and chaotic the other way
    // round.
    size_t subBG = 0;
    std::string iconName = "Icon_Story_Enter_Normal", labelBG = "Img_Story_Enter_Title";
    switch (m_EntryType)
    {
        case StoryType::TendencyLawful: iconName = "Icon_Story_Lawful"; break;
        case StoryType::TendencyChaotic: iconName = "Icon_Story_Chaotic"; break;
        case StoryType::EndingLawful: icon = false; labelBG = "Img_Story_Ending_Title_Lawful"; subBG = 2; break;
        case StoryType::EndingChaotic: icon = false; labelBG = "Img_Story_Ending_Title_Chaotic"; subBG = 1; break;
        case StoryType::EndingCharacter: icon = false; labelBG = "Img_Story_Ending_Title_Character"; subBG = 3; break;
        default: break;
    }
    if (auto* go = platform::ui::FindOptional(root, "m_SubBGSprite"))
        if (auto* w = go->GetComponent<platform::ui::UIWidget>())
            if (auto c = ColorAt(m_SubBGColor, subBG, "m_SubBGColor")) w->SetColor(*c);
    Activate(root, "m_Icon_Sprite", icon);
    if (auto* go = platform::ui::FindOptional(root, "m_Icon_Sprite"))
        if (auto* s = go->GetComponent<platform::ui::UISprite>()) s->SetSpriteName(iconName);
    if (auto* go = platform::ui::FindOptional(root, "m_LabelBG_Sprite"))
        if (auto* s = go->GetComponent<platform::ui::UISprite>()) s->SetSpriteName(labelBG);
    // Interrogation cards show the chain and drop the subtitle with its background; the others
    // show the gun.
    bool interrogate = data.TYPE == T::Interrogate;
    Activate(root, "m_SubTitle_Label", !interrogate);
    Activate(root, "m_SubBGSprite", !interrogate);
    Activate(root, "m_ChainRoot", interrogate);
    Activate(root, "m_GunRoot", !interrogate);
    if (!interrogate)
    {
        auto* smoke = platform::ui::FindOptional(root, "m_SmokeSprite");
        auto* sprite = smoke ? smoke->GetComponent<platform::ui::UISprite>() : nullptr;
        // The character ending has smoke art of its own and gets no tint; the other types share
        // one sprite, coloured by m_SmokeColor.
        if (m_EntryType == StoryType::EndingCharacter)
            m_SmokeSprite = "Img_Story_Ending_Smoke";
        else
        {
            m_SmokeSprite = "Img_Story_Enter_Smoke";
            size_t tint = 0;
            if (m_EntryType == StoryType::TendencyLawful || m_EntryType == StoryType::EndingLawful) tint = 1;
            if (m_EntryType == StoryType::TendencyChaotic || m_EntryType == StoryType::EndingChaotic) tint = 2;
            if (auto c = ColorAt(m_SmokeColor, tint, "m_SmokeColor"); c && sprite) sprite->SetColor(*c);
        }
        if (sprite) sprite->SetSpriteName(m_SmokeSprite);
        if (auto* l = Label(root, "m_SubTitle_Label")) l->SetText(Bundle(data.STRING_INDEX));
    }
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kSFX::ENTRANCE);
}

void UIStoryLogo::Update()
{
    if (m_Ended) return;
    // Time is added up frame by frame, so the card closes on the first frame at or past
    // m_Duration.
    m_Elapsed += static_cast<float>(platform::Clock::Get().DeltaTime());
    if (m_Elapsed >= m_Duration) EndAnimationEvent();
}

void UIStoryLogo::EndAnimationEvent()
{
    // The flag is set before anything else happens, so a second call, from Update or from
    // elsewhere, cannot run the callback or schedule the pop twice.
    if (m_Ended) return;
    m_Ended = true;
    GameManager* gm = GameManager::Instance();
    // The option layer has to exist before the HideSkip notice further down can reach it.
    if (!gm->HasKey<UIStoryOption>()) gm->Push<UIStoryOption>(Constants::kPREFAB_UI_STORY_OPTION);
    // Skip is offered only for an episode seen before (main episodes: in a later playthrough).
    const DirectionData* playing = StoryManager::HasInstance() ? StoryManager::Instance()->GetCurrentDirectionData() : nullptr;
    bool checked = false;
    const ::UserData* user = DataManager::HasInstance() ? DataManager::Instance()->UserData() : nullptr;
    if (playing && user)
        for (const RewardGetData& c : user->STORY.CHECKED_LIST)
            if (c.INDEX == playing->INDEX && (playing->TYPE == T::Interrogate || user->STORY.ROUND >= 1)) checked = true;
    if (!checked) gm->Notify<UIStoryOption>(UIStoryOption::kNOTIFY::HideSkip);
    gm->Show<UITopBar>();
    gm->Notify<UITopBar>(UITopBar::kNOTIFY::ShowTendency);
    // Moved out and cleared before the call, so a callback that starts this card again can store a
    // new one without it being wiped afterwards.
    auto callback = std::move(m_EndCallback);
    m_EndCallback = nullptr;
    // The callback may destroy this layer; the handle then reads as null and no delayed pop is
    // scheduled on a dead object.
    platform::Handle<UIStoryLogo> self(this);
    if (callback) callback();
    if (self) Invoke("PopStoryLogo", kPOP_DELAY, [this] { PopStoryLogo(); });
}

void UIStoryLogo::PopStoryLogo() { GameManager::Instance()->Pop<UIStoryLogo>(); }
