/*
 * Turns a two-way choice into a quick game after a half-second pause. QTEWait falls back to the
 * ordinary choice buttons when fewer than two choices arrive; otherwise it fills the UIQTE layer
 * before showing it, creating it if needed.
 */
#include "data/Constants.h"
#include "frame/GameManager.h"
#include "platform/runtime/Log.h"
#include "story/StoryManager.h"
#include "story/UIBaseSelect.h"
#include "story_screens/UIQTE.h"

// The list and label are taken by value because the coroutine outlives the call that started it.
platform::Task StoryManager::QTEWait(std::vector<VNSelectData> list, int qteType, std::string label)
{
    co_await platform::WaitSeconds{0.5};
    if (list.size() < 2)
    {
        // Without both branches there is no game to play: the player chooses as usual.
        platform::Log::Error("StoryManager::QTEWait: " + std::to_string(list.size()) +
                             " choices; shown as choice buttons");
        if (UIBaseSelect* select = m_Select.Get()) select->UpdateUI(std::move(list), 0);
        co_return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm->HasKey<UIQTE>()) gm->Push<UIQTE>(Constants::kPREFAB_UI_QTE);
    UIQTE* layer = gm->GetObject<UIQTE>();
    if (!layer) co_return;
    layer->InitData(list, qteType);
    layer->InitLabel(label);
    layer->Show();
}
