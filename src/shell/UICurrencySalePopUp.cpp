/*
 * Opens, fills and closes the sale announcement. Open pushes the layer, Awake looks up its
 * widgets, and Initialization reads the sale record and either fills the box or hides it until
 * CloseNextFrame pops the layer. Confirm and escape pop it as well. The static kIS_SHOW outlives
 * each popup object and so carries the showing limit from one opening to the next.
 */
#include "shell/UICurrencySalePopUp.h"

#include <ctime>
#include <string>

#include "data/Constants.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/SpriteNames.h"
#include "frame/TextManager.h"
#include "frame/TimeExtension.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "shell/ShellServices.h"

namespace
{
constexpr int kTEXT_SALE_PERIOD = 1624;

std::string TwoDigits(int v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// Month and day of an epoch-millisecond time, in UTC.
std::pair<int, int> MonthDay(int64_t ms)
{
    // The division drops the milliseconds, and tm_mon counts from 0, hence the + 1 below. For
    // example, 2764800000 ms is 2764800 s, 32 days after the epoch, which gives {2, 2} and prints
    // as "02.02".
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return {utc.tm_mon + 1, utc.tm_mday};
}
}  // namespace

int64_t UICurrencySalePopUp::NowEpochMs()
{
    // The real clock: the game clock starts at the epoch and would never reach a sale.
    return (WallClock::UtcTicks() - DateTime::kEpochTicks) / DateTime::kTicksPerMillisecond;
}

std::string UICurrencySalePopUp::PeriodText(int64_t startMs, int64_t endMs)
{
    auto [sm, sd] = MonthDay(startMs);
    auto [em, ed] = MonthDay(endMs);
    return TextManager::FormatText("{0} {1}.{2} ~ {3}.{4}", {shell::BundleText(kTEXT_SALE_PERIOD), TwoDigits(sm),
                                                               TwoDigits(sd), TwoDigits(em), TwoDigits(ed)});
}

// Tells only that a record exists, not that its period is running or that it has not been shown
// yet, so Open after a true result can still end in a layer that closes itself.
bool UICurrencySalePopUp::HasSale() { return TableManager::Instance()->GetCurrencySaleData() != nullptr; }

void UICurrencySalePopUp::Open(std::function<void()> disposeCallback)
{
    auto* gm = GameManager::Instance();
    if (gm->HasKey<UICurrencySalePopUp>())
    {
        // The popup already open keeps its own callback; this caller's runs at once so that it is
        // not left waiting.
        if (disposeCallback) disposeCallback();
        return;
    }
    gm->Push<UICurrencySalePopUp>(Constants::kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP, disposeCallback);
    // A push that left no layer has nobody to run the callback later, so it runs here. That is why
    // the push is given a copy and not a moved callback.
    if (!gm->HasKey<UICurrencySalePopUp>() && disposeCallback) disposeCallback();
}

void UICurrencySalePopUp::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_LabelTitle = FindWidget<UILabel>(go, "Box/Title");
    m_LabelSub = FindWidget<UILabel>(go, "Box/Sub");
    m_LabelEventTime = FindWidget<UILabel>(go, "Box/Period");
    m_Sprite = FindWidget<UISprite>(go, "Box/Picture");
    RegisterHandler(this, "OnTouchConfirm", [this] { OnTouchConfirm(); });
    if (auto* ok = FindWidget<UILabel>(go, "Box/Confirm/Label")) ok->SetText(shell::LocalText(1000));
}

void UICurrencySalePopUp::Initialization()
{
    SLayer::Initialization();
    const CurrencySaleData* sale = TableManager::Instance()->GetCurrencySaleData();
    const int64_t now = NowEpochMs();
    // The null test comes first because the period is read through the pointer. Both bounds are
    // exclusive: a time equal to STDT or EDDT shows nothing.
    if (!sale || kIS_SHOW || !(sale->UNIXTIME.STDT < now && now < sale->UNIXTIME.EDDT))
    {
        // Nothing shows; closed once the push has stored the pusher's callback.
        for (const char* part : {"Dim", "Box"})
            if (auto* go = platform::ui::FindOptional(GetGameObject(), part)) go->SetActive(false);
        SetIsEscapeEvent(false);
        StartCoroutine(CloseNextFrame());
        return;
    }
    m_CurrencySaleData = *sale;
    Fill(*sale);
    // Set only on the path that shows the box, so an attempt outside the period does not use up
    // the one showing.
    kIS_SHOW = true;
}

platform::Task UICurrencySalePopUp::CloseNextFrame()
{
    co_await platform::NextFrame{};
    GameManager::Instance()->Pop<UICurrencySalePopUp>();
}

void UICurrencySalePopUp::Fill(const CurrencySaleData& sale)
{
    if (m_LabelTitle) m_LabelTitle->SetText(shell::BundleText(sale.POPUP_SCRIPT.TITLE));
    if (m_LabelSub) m_LabelSub->SetText(shell::BundleText(sale.POPUP_SCRIPT.SUB));
    if (m_LabelEventTime) m_LabelEventTime->SetText(PeriodText(sale.UNIXTIME.STDT, sale.UNIXTIME.EDDT));
    if (m_Sprite)
    {
        // The atlas is picked by language name and set before the sprite name, so one IMAGE_NAME
        // can stand for a different picture in each language.
        SpriteManager::Instance()->UpdateShopAtlas(m_Sprite, "Atlas/Shop_" + shell::CurrentLanguageName());
        m_Sprite->SetSpriteName(sale.IMAGE_NAME);
    }
}

void UICurrencySalePopUp::OnEscapeEvent() { GameManager::Instance()->Pop<UICurrencySalePopUp>(); }

// The only button closes the announcement.
void UICurrencySalePopUp::OnTouchConfirm() { GameManager::Instance()->Pop<UICurrencySalePopUp>(); }
