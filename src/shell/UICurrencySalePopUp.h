#pragma once
// Announces a currency sale: title, subtitle, the sale period and a picture, at most once per run
// and only while the real clock is inside the sale period. With nothing to show it closes itself
// on the next frame, so the dispose callback its pusher gives runs all the same.
#include <cstdint>
#include <functional>
#include <optional>

#include "data/TableData.h"
#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UICurrencySalePopUp : public SLayer
{
public:
    // Set once the popup has been shown in this process; a restart keeps it.
    static inline bool kIS_SHOW = false;

    void Initialization() override;
    void OnEscapeEvent() override;
    void OnTouchConfirm();

    // Pushes the popup; `disposeCallback` runs when it closes, whether it showed or not.
    static void Open(std::function<void()> disposeCallback);
    // Whether a sale record is there to announce (the lobby asks before it opens the popup).
    static bool HasSale();
    // "1624-text MM.DD ~ MM.DD" with the dates taken as UTC.
    static std::string PeriodText(int64_t startMs, int64_t endMs);
    static int64_t NowEpochMs();

    platform::ui::UILabel* m_LabelTitle = nullptr;
    platform::ui::UILabel* m_LabelSub = nullptr;
    platform::ui::UILabel* m_LabelEventTime = nullptr;
    platform::ui::UISprite* m_Sprite = nullptr;
    std::optional<CurrencySaleData> m_CurrencySaleData;

protected:
    void Awake() override;

private:
    platform::Task CloseNextFrame();
    void Fill(const CurrencySaleData& sale);
};
