/*
 * Runs the ending book: a tapped book slides, its page of entries opens, and an entry that is
 * unlocked asks for confirmation before its ending plays. UIEnding ties books to pages by position
 * and refreshes every slot when a page opens. A slot hands its texts and a callback to the shared
 * popup through UIEnding, and a yes leads back to the slot, which enters the ending through
 * StoryManager. That entry removes the book and hides the lobby.
 */
#include "story_screens/UIEnding.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UITween.h"
#include "platform/ui/UIWidget.h"
#include "shell/ShellServices.h"
#include "story/StoryManager.h"

namespace
{
// Gives null both when the object is absent and when it lacks the component, so the uses below
// test the result.
template <class T>
T* Find(platform::GameObject* root, const char* name)
{
    platform::GameObject* go = platform::ui::FindOptional(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}

void Tint(platform::ui::UIWidget* w, platform::Color c)
{
    if (w) w->SetColor(c);
}

bool InRange(int g, size_t size) { return g >= 0 && static_cast<size_t>(g) < size; }
}  // namespace

// ---- entry

UIEndingSlot::Texts UIEndingSlot::TextsOf(kTYPE type)
{
    // The general kinds are listed in the switch; the character kinds are worked out from their
    // number below it.
    const int t = static_cast<int>(type);
    switch (type)
    {
        case kTYPE::Bad: return {1571, 1562, 1570, true};
        case kTYPE::Normal: return {1571, 1563, 1570, true};
        case kTYPE::Happy: return {1571, 1564, 1570, true};
        case kTYPE::Hidden: return {1557, 1556, 1557, false};
        default: break;
    }
    // Both character ranges share name and info texts and differ in the title. Normal_Char4 (4)
    // gives name 1560, title 1563, info 1568; Happy_Char4 (9) gives 1560, 1564, 1568. Renumbering
    // kTYPE would shift these ids.
    if (t >= 2 && t <= 5) return {1558 + t - 2, 1563, 1566 + t - 2, false};
    if (t >= 7 && t <= 10) return {1558 + t - 7, 1564, 1566 + t - 7, false};
    return {0, 0, 0, false};
}

void UIEndingSlot::Awake() { Bind(); }

void UIEndingSlot::Bind()
{
    // Reached from Awake and from UpdateUI, whichever comes first; the flag keeps the search and
    // the handler registration to one run.
    if (m_Bound) return;
    m_Bound = true;
    platform::GameObject* root = GetGameObject();
    m_SpriteOfBG = Find<platform::ui::UIWidget>(root, "m_SpriteOfBG");
    m_SpriteOfCharacter = Find<platform::ui::UIWidget>(root, "m_SpriteOfCharacter");
    m_LabelOfName = Find<platform::ui::UILabel>(root, "m_LabelOfName");
    platform::ui::RegisterHandler(this, "OnTouch", [this] { OnTouch(); });
}

void UIEndingSlot::UpdateUI()
{
    Bind();
    // The answer is kept for OnTouch and lasts until the next UpdateUI, so a condition that
    // changes meanwhile shows only after a refresh.
    m_Enabled = StoryManager::Instance()->TryGetEndingCondition(storyIndexNum);
    const platform::Color c = m_Enabled ? platform::Color::White() : platform::Color{0.5f, 0.5f, 0.5f, 1};
    Tint(m_SpriteOfBG, c);
    Tint(m_SpriteOfCharacter, c);
    Tint(m_LabelOfName, c);
    if (auto* button = GetGameObject()->GetComponent<platform::ui::UIButton>()) button->SetIsEnabled(m_Enabled);
    UpdateName();
}

void UIEndingSlot::UpdateName()
{
    if (m_LabelOfName) m_LabelOfName->SetText(shell::BundleText(TextsOf(m_Type).name));
}

void UIEndingSlot::OnTouch()
{
    // The flag starts false, so a slot that was never refreshed ignores touches too.
    if (!m_Enabled) return;
    const DirectionData* d = StoryManager::Instance()->GetDirectionData(storyIndexNum);
    if (!d)
    {
        platform::Log::Error("[ERROR!] the ending book names no episode " + std::to_string(storyIndexNum));
        return;
    }
    // Kept for StartEndingStory, which runs only after the popup is confirmed and does nothing
    // without it.
    m_Data = *d;
    const Texts t = TextsOf(m_Type);
    const std::string title = t.title ? shell::BundleText(t.title) : std::string();
    std::string info = shell::BundleText(t.info);
    if (t.infoWithName)
    {
        // The player's name goes into the info text; without user data an empty string takes its
        // place.
        const UserData* user = DataManager::Instance()->UserData();
        info = TextManager::FormatText(info, {user ? user->NAME : std::string()});
    }
    if (UIEnding* book = GameManager::Instance()->GetObject<UIEnding>())
    {
        // The popup stores this callback beyond the touch, so it goes through a handle and does
        // nothing once the slot is gone.
        platform::Handle<UIEndingSlot> self(this);
        book->UpdateEndingYesNoPopUp(title, info, [self] {
            if (UIEndingSlot* s = self.Get()) s->StartEndingStory();
        });
    }
}

void UIEndingSlot::StartEndingStory()
{
    if (!m_Data) return;
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(kSFX::CONFIRM));
    // A local copy is passed on, so a DisposeObject during the call, which resets m_Data, leaves
    // the row intact.
    const DirectionData episode = *m_Data;
    StoryManager::Instance()->EnterEnding(
        [] {
            GameManager::Instance()->Pop<UIEnding>();
            GameManager::Instance()->Hide<UILobby>();
        },
        &episode);
}

void UIEndingSlot::DisposeObject() { m_Data.reset(); }

// ---- yes/no popup

void UIEndingYesNoPopUp::Awake() { Bind(); }

void UIEndingYesNoPopUp::Bind()
{
    if (m_Bound) return;
    m_Bound = true;
    platform::GameObject* root = GetGameObject();
    yesButton = platform::ui::FindOptional(root, "yesButton");
    noButton = platform::ui::FindOptional(root, "noButton");
    nameLabel = Find<platform::ui::UILabel>(root, "nameLabel");
    infoLabel = Find<platform::ui::UILabel>(root, "infoLabel");
    platform::ui::RegisterHandler(this, "OnClickYes", [this] { OnClickYes(); });
    platform::ui::RegisterHandler(this, "HidePopUp", [this] { HidePopUp(); });
}

// Only fills the popup; the caller activates it afterwards. Bind comes first because the popup is
// kept inactive and its Awake may not have run yet.
void UIEndingYesNoPopUp::SetPopUp(const std::string& nameString, const std::string& infoString,
                                  std::function<void()> callback)
{
    Bind();
    m_Callback = std::move(callback);
    if (nameLabel) nameLabel->SetText(nameString);
    if (infoLabel) infoLabel->SetText(infoString);
}

// The popup stays up: entering the ending removes the whole book.
void UIEndingYesNoPopUp::OnClickYes()
{
    // Called through a copy because the callback can remove the book together with this popup and
    // m_Callback. For the same reason no member is used after the call.
    std::function<void()> callback = m_Callback;
    if (callback) callback();
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, std::string("CONFIRM"));
}

void UIEndingYesNoPopUp::HidePopUp()
{
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, std::string("CANCEL"));
    GetGameObject()->SetActive(false);
}

// ---- book

void UIEndingBook::Awake()
{
    tweenMove = GetGameObject()->GetComponent<platform::ui::TweenPosition>();
    bookSprite = Find<platform::ui::UIWidget>(GetGameObject(), "bookSprite");
    // A book without a bookSprite child uses the widget on its own object.
    if (!bookSprite) bookSprite = GetGameObject()->GetComponent<platform::ui::UIWidget>();
}

void UIEndingBook::OnEnable() { startPos = GetTransform().LocalPosition(); }

void UIEndingBook::RevertPosition() { GetTransform().SetLocalPosition(startPos); }

// ---- book screen

void UIEnding::Initialization()
{
    SLayer::Initialization();
    platform::GameObject* root = GetGameObject();
    m_EndingSlots = root->GetComponentsInChildren<UIEndingSlot>(true);
    bookObj.clear();
    popupObj.clear();
    if (platform::GameObject* books = platform::ui::FindOptional(root, "Books"))
        for (size_t i = 0; i < books->ChildCount(); ++i)
            if (auto* book = books->GetChild(i)->GetComponent<UIEndingBook>())
            {
                // The number counts only children that carry a UIEndingBook, while every child of
                // Pages counts as a page. Book 2 therefore opens page 2, and the template must
                // keep both in the same order.
                const int g = static_cast<int>(bookObj.size());
                bookObj.push_back(book);
                platform::ui::RegisterHandler(book, "OnClickBook", [this, g] { OnClickBook(g); });
                // The page opens when the slide ends, which is why OnClickBook only starts the
                // tween.
                if (book->tweenMove) book->tweenMove->onFinished.Subscribe([this, g] { OpenEndingPopUp(g); });
            }
    if (platform::GameObject* pages = platform::ui::FindOptional(root, "Pages"))
        for (size_t i = 0; i < pages->ChildCount(); ++i) popupObj.push_back(pages->GetChild(i));
    yesNoPopUp = Find<UIEndingYesNoPopUp>(root, "yesNoPopUp");
    platform::ui::RegisterHandler(this, "OnClickExitBtn", [this] { OnClickExitBtn(); });
    platform::ui::RegisterHandler(this, "OnClickExit", [this] { OnClickExit(); });
    SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, std::string("ending_page_1"));
    // The popup starts hidden, whatever state the template left it in.
    if (yesNoPopUp && yesNoPopUp->GetGameObject()->IsActiveSelf()) yesNoPopUp->GetGameObject()->SetActive(false);
}

void UIEnding::OnClickBook(int endTypeNum)
{
    if (!InRange(endTypeNum, bookObj.size()))
    {
        platform::Log::Error("[ERROR!] no ending book " + std::to_string(endTypeNum));
        return;
    }
    // All books are switched off so that a second one cannot be started while the first slides.
    // OnClickExitBtn switches them on again.
    for (UIEndingBook* book : bookObj)
        if (auto* b = book->GetGameObject()->GetComponent<platform::ui::UIButton>()) b->SetIsEnabled(false);
    UIEndingBook* book = bookObj[endTypeNum];
    // One step up puts the sliding book above its neighbours of equal depth.
    if (book->bookSprite) book->bookSprite->SetDepth(book->bookSprite->GetDepth() + 1);
    // A book without a tween has no finish event to wait for, so its page opens directly.
    if (book->tweenMove)
        book->tweenMove->PlayForward();
    else
        OpenEndingPopUp(endTypeNum);
}

void UIEnding::OpenEndingPopUp(int endTypeNum)
{
    // The number must fit both lists, since Books and Pages are collected separately and can
    // differ in length.
    if (!InRange(endTypeNum, bookObj.size()) || !InRange(endTypeNum, popupObj.size()))
    {
        platform::Log::Error("[ERROR!] no ending page " + std::to_string(endTypeNum));
        return;
    }
    bookObj[endTypeNum]->GetGameObject()->SetActive(false);
    popupObj[endTypeNum]->SetActive(true);
    // Every slot is refreshed, not just those of the opened page, so conditions met since the last
    // opening count now.
    for (UIEndingSlot* slot : m_EndingSlots) slot->UpdateUI();
}

void UIEnding::OnClickExitBtn()
{
    for (UIEndingBook* book : bookObj)
    {
        book->GetGameObject()->SetActive(true);
        // Set to the fixed resting depth instead of lowered by one, because this loop also covers
        // books that were never raised.
        if (book->bookSprite) book->bookSprite->SetDepth(2);
        if (book->tweenMove)
        {
            book->tweenMove->ResetToBeginning();
            book->tweenMove->SetEnabled(false);
        }
        book->RevertPosition();
        if (auto* b = book->GetGameObject()->GetComponent<platform::ui::UIButton>()) b->SetIsEnabled(true);
    }
    for (platform::GameObject* page : popupObj)
        if (page->IsActiveSelf()) page->SetActive(false);
}

void UIEnding::UpdateEndingYesNoPopUp(const std::string& nameString, const std::string& infoString,
                                      std::function<void()> callback)
{
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, std::string("POPUP"));
    if (!yesNoPopUp) return;
    // Filled before it is shown, so texts and callback of an earlier entry never appear.
    yesNoPopUp->SetPopUp(nameString, infoString, std::move(callback));
    yesNoPopUp->GetGameObject()->SetActive(true);
}

void UIEnding::OnClickExit()
{
    GameManager* gm = GameManager::Instance();
    // The lobby may not exist yet, so it is pushed when absent and shown in either case. The book
    // is popped last, and nothing of this object is used after that.
    if (!gm->HasKey<UILobby>()) gm->Push<UILobby>(Constants::kPREFAB_UI_LOBBY);
    gm->Show<UILobby>();
    gm->Pop<UIEnding>();
}

void UIEnding::DisposeObject()
{
    // The slots are told to forget their episodes while the list still holds them; the base class
    // then disposes the layer.
    for (UIEndingSlot* slot : m_EndingSlots) slot->DisposeObject();
    m_EndingSlots.clear();
    SLayer::DisposeObject();
}
