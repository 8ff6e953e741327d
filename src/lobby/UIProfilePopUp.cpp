/*
 * Shows one of four character profiles with its texts, memo picture and favour gauge. Awake finds
 * the widgets and registers one handler per tab; a tab click reaches ProfileCharacterClick, which
 * reads the page number out of the tab's name and calls UpdateProfile. That method takes the texts
 * from TextsOf, the favour from DataManager and its maximum from TableManager. Pages count from 1,
 * while m_ActiveObjs counts from 0.
 */
#include "lobby/UIProfilePopUp.h"

#include <algorithm>
#include <charconv>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/SoundManager.h"
#include "frame/SpriteNames.h"
#include "frame/TextManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"

namespace
{
constexpr int kPAGES = 4;
// Page 1's birth line has an id of its own; the other pages keep theirs outside their blocks.
constexpr int kPAGE1_BIRTH = 2559;
}  // namespace

// Text ids for pages 1 to 4; another page gives nullopt, and UpdateProfile then changes no profile
// text but the name.
std::optional<UIProfilePopUp::PageTexts> UIProfilePopUp::TextsOf(int page)
{
    switch (page)
    {
        case 1: return PageTexts{2565, 2513, kPAGE1_BIRTH, 2514, 2515, 2516, 2517, 2520, 2519};
        case 2: return PageTexts{2566, 2521, 2560, 2522, 2523, 2524, 2525, 2528, 2527};
        case 3: return PageTexts{2567, 2529, 2561, 2530, 2531, 2532, 2533, 2536, 2535};
        case 4: return PageTexts{2568, 2537, 2562, 2538, 2539, 2540, 2541, 2544, 2543};
        default: return std::nullopt;
    }
}

std::string UIProfilePopUp::MemoSpriteName(int page, const std::string& countryCode)
{
    // Page 2 with the code EN gives Img_Note_Memo02_EN; the fixed 0 suits one-digit pages.
    return "Img_Note_Memo0" + std::to_string(page) + "_" + countryCode;
}

// Not limited to 1: 120 of 100 gives 1.2, and the caller clamps it. A maximum of 0 or less gives 0
// and avoids the division.
float UIProfilePopUp::FavorFill(int favor, int maxFavor)
{
    if (maxFavor <= 0) return 0;
    return static_cast<float>(favor) / static_cast<float>(maxFavor);
}

// Widened to 64 bits before the multiplication, since favor * 100 passes the int range from
// 21474837 on.
int UIProfilePopUp::FavorPercent(int favor, int maxFavor)
{
    if (maxFavor <= 0) return 0;
    // Whole percent, truncated, in integers so that 499 of 1000 is 49, not a rounded float.
    return static_cast<int>(static_cast<long long>(favor) * 100 / maxFavor);
}

void UIProfilePopUp::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    auto label = [&](const char* path) -> platform::Handle<UILabel> {
        platform::GameObject* g = FindOptional(go, path);
        return g ? g->GetComponent<UILabel>() : nullptr;
    };
    m_Name_Label = label("Page/Name");
    m_Age_Label = label("Page/Age");
    m_Birth_Label = label("Page/Birth");
    m_Height_Label = label("Page/Height");
    m_Organization_Label = label("Page/Organization");
    m_Characteristic_Label = label("Page/Characteristic");
    m_SpecialRemarks_Label = label("Page/SpecialRemarks");
    m_MajorEvent_Label = label("Page/MajorEvent");
    m_CrimeRecord_Label = label("Page/CrimeRecord");
    m_FavorPercent = label("Page/Favor/Percent");
    if (auto* g = FindOptional(go, "Page/Memo")) m_Message_Sprite = g->GetComponent<UISprite>();
    if (auto* g = FindOptional(go, "Page/Favor/Fill")) m_FavorFill = g->GetComponent<UISprite>();
    m_MaxFavor = FindOptional(go, "Page/Favor/Max");
    m_ActiveObjs.clear();
    for (int i = 1; i <= kPAGES; ++i)
    {
        platform::GameObject* tab = FindOptional(go, "Tabs/Tab_" + std::to_string(i));
        // A missing tab still adds an empty entry, so that entry i - 1 stays the mark of page i.
        m_ActiveObjs.emplace_back(tab ? FindOptional(tab, "Active") : nullptr);
        if (!tab) continue;
        platform::Handle<UIProfilePopUp> self(this);
        platform::Handle<platform::GameObject> button(tab);
        // The handles are resolved at the click, and ProfileCharacterClick accepts a null button.
        RegisterHandler(this, "ProfileCharacterClick_" + std::to_string(i), [self, button] {
            if (auto* p = self.Get()) p->ProfileCharacterClick(button.Get());
        });
    }
}

void UIProfilePopUp::UpdateProfile(int page)
{
    m_Page = page;
    TextManager* texts = TextManager::Instance();
    auto set = [&](platform::Handle<platform::ui::UILabel>& l, int id) {
        if (platform::ui::UILabel* label = l.Get()) label->SetText(texts->GetBundleText(id));
    };
    set(m_Name_Label, 2564 + page);
    if (const std::optional<PageTexts> t = TextsOf(page))
    {
        set(m_Name_Label, t->name);
        set(m_Age_Label, t->age);
        set(m_Birth_Label, t->birth);
        set(m_Height_Label, t->height);
        set(m_Organization_Label, t->organization);
        set(m_Characteristic_Label, t->characteristic);
        set(m_SpecialRemarks_Label, t->specialRemarks);
        set(m_MajorEvent_Label, t->majorEvent);
        set(m_CrimeRecord_Label, t->crimeRecord);
    }
    if (platform::ui::UISprite* memo = m_Message_Sprite.Get())
    {
        SpriteManager::Instance()->UpdateAtlas(memo, "NOTE_MEMO");
        memo->SetSpriteName(MemoSpriteName(page, SpriteManager::Instance()->GetCurrentCountryCode()));
    }
    if (page < 1 || page > static_cast<int>(m_ActiveObjs.size()))
        platform::Log::Error("UIProfilePopUp: no tab for page " + std::to_string(page));
    // Turns on one mark and turns off the rest: page 3 lights entry 2. A page out of range lights
    // none.
    for (size_t i = 0; i < m_ActiveObjs.size(); ++i)
        if (platform::GameObject* mark = m_ActiveObjs[i].Get()) mark->SetActive(static_cast<int>(i) == page - 1);

    // Undoes the swap that a page at full favour made, before this page's favour is checked.
    if (platform::GameObject* p = m_FavorPercent.Get() ? m_FavorPercent.Get()->GetGameObject() : nullptr) p->SetActive(true);
    if (platform::GameObject* max = m_MaxFavor.Get()) max->SetActive(false);
    // Characters are numbered one above the pages, so page 1 reads character 2.
    const int f = DataManager::Instance()->GetFavorByCharIdx(page + 1);
    const CharacterData* row = TableManager::Instance()->GetCharacterData(page + 1);
    const int m = row ? row->MAX_FAVOR : 0;
    if (m <= 0) platform::Log::Error("UIProfilePopUp: character " + std::to_string(page + 1) + " has no favour maximum");
    if (platform::ui::UISprite* fill = m_FavorFill.Get()) fill->SetFillAmount(std::clamp(FavorFill(f, m), 0.0f, 1.0f));
    if (platform::ui::UILabel* percent = m_FavorPercent.Get())
        percent->SetText(TextManager::FormatText("{0}%", {std::to_string(FavorPercent(f, m))}));
    // At full favour the mark replaces the percentage; the m > 0 test keeps a missing maximum,
    // where 0 >= 0 holds, from counting as full.
    if (m > 0 && f >= m)
    {
        if (platform::ui::UILabel* percent = m_FavorPercent.Get()) percent->GetGameObject()->SetActive(false);
        if (platform::GameObject* max = m_MaxFavor.Get()) max->SetActive(true);
    }
}

void UIProfilePopUp::ProfileCharacterClick(platform::GameObject* button)
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, kSFX::DIARY2);
    platform::GameObject* page = platform::ui::FindOptional(GetGameObject(), "Page");
    // The page is off while its contents change and comes back on after UpdateProfile.
    if (page) page->SetActive(false);
    const std::string name = button ? button->GetName() : std::string();
    const size_t underscore = name.find('_');
    int number = 0;
    if (underscore != std::string::npos)
    {
        const char* first = name.data() + underscore + 1;
        const char* last = name.data() + name.size();
        auto [end, ec] = std::from_chars(first, last, number);
        // The whole rest of the name must be a number: Tab_3 gives 3, while Tab_3x and Tab_ give 0
        // and count as no page.
        if (ec != std::errc{} || end != last) number = 0;
    }
    if (number <= 0)
    {
        platform::Log::Error("UIProfilePopUp: tab " + name + " names no page");
        return;
    }
    UpdateProfile(number);
    if (page) page->SetActive(true);
}
