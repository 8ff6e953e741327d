/*
 * Builds a popup with one row per voice line of a character and tears it down again. ShowPopUp
 * recreates the rows on each call, marking which lines the player has bought. A row about to play
 * notifies this popup, which passes the reset on to all rows so that one play icon shows at a
 * time. cloneList tracks the live rows and is emptied wherever they are destroyed.
 */
#include "lobby/VisitVoice.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/VisitVoiceObj.h"
#include "platform/runtime/Log.h"
#include "shell/ShellServices.h"

namespace
{
constexpr const char* kROW = "Prefabs/UI/Visit/VisitVoiceObj";
constexpr float kROW_HEIGHT = 110;
}  // namespace

void VisitVoice::Awake()
{
    platform::GameObject* go = GetGameObject();
    nameLabel = platform::ui::FindWidget<platform::ui::UILabel>(go, "Title");
    scrollView = platform::ui::FindOptional(go, "Scroll");
    cloneGrid = platform::ui::FindOptional(go, "Scroll/Grid");
    lobby::BindButton(go, "Close", this, &VisitVoice::ExitPopUp);
}

void VisitVoice::ShowPopUp(int characterNum)
{
    // Old rows go first, since the list size also sets the position of each new row.
    ClearRows();
    lobby::SetLabel(nameLabel, TextManager::FormatText(shell::BundleText(2170), {shell::BundleText(characterNum)}));
    const ::UserData* user = DataManager::Instance()->UserData();
    platform::GameObject* parent = cloneGrid ? cloneGrid : GetGameObject();
    for (const CharacterLineData& line : TableManager::Instance()->GetCharacterLineData(characterNum))
    {
        platform::GameObject* go = platform::ui::UITemplate::Instantiate(kROW, parent);
        auto* row = go ? go->GetComponent<VisitVoiceObj>() : nullptr;
        if (!row)
        {
            platform::Log::Error("VisitVoice: no voice row template");
            return;
        }
        const bool bought = user && std::find(user->PURCHASE_VOICE.begin(), user->PURCHASE_VOICE.end(), line.INDEX) !=
                                        user->PURCHASE_VOICE.end();
        row->InitDefault(line, bought);
        // Uses the count before this row is added, so rows sit at y = 0, -110, -220 and so on.
        go->GetTransform().SetLocalPosition(platform::Vec3{0, -kROW_HEIGHT * static_cast<float>(cloneList.size()), 0});
        go->SetActive(true);
        cloneList.push_back(row);
    }
    Show();
}

void VisitVoice::Notify(Enum code)
{
    if (!code.Is<kNOTIFY>()) return;
    for (VisitVoiceObj* row : cloneList) row->ResetPlayIdle();
}

void VisitVoice::ExitPopUp()
{
    GameManager* gm = GameManager::Instance();
    shell::PlaySfx("CANCEL");
    // The voice is played by the sound manager, not by the row, so destroying the rows would not
    // stop it.
    if (SoundManager::HasInstance()) SoundManager::Instance()->StopVoice();
    ClearRows();
    if (gm->HasKey<VisitVoice>()) gm->Pop<VisitVoice>();
}

// Clearing the list drops the pointers to destroyed rows and makes a second call, such as on
// disposal after closing, do nothing.
void VisitVoice::ClearRows()
{
    for (VisitVoiceObj* row : cloneList)
        if (row) platform::GameObject::Destroy(row->GetGameObject());
    cloneList.clear();
}

void VisitVoice::DisposeObject()
{
    ClearRows();
    SLayer::DisposeObject();
}
