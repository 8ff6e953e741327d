#pragma once
// The one 2D character view of the lobby, the closet, the interrogation room and the story.
// Pooled. The skeletal characters live under "CharacterCamera", whose camera draws them into
// this view's off-screen texture; the view places and scales that picture per mode and
// character, and moves the mouth while a story line is spoken.
#include <optional>
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Math.h"
#include "story/UIBaseCharacterSlot.h"
#include "story/VNStoryData.h"

namespace platform::ui
{
class UIButton;
class UILabel;
class UISprite;
class UITexture;
}  // namespace platform::ui

class UICommonCharacter : public UIBaseCharacterSlot
{
public:
    GAME_NESTED_ENUM(CharacterType, LOBBY = 0, MAIN_EPISODE = 1, INTERROGATE = 2, CLOSET = 3)

    static constexpr int kTEXTURE_WIDTH = 860;
    static constexpr int kTEXTURE_HEIGHT = 2032;

    platform::Handle<platform::ui::UITexture> m_CharacterTexture;
    platform::Handle<platform::GameObject> m_CharacterTouchBox;
    platform::Handle<platform::GameObject> m_DialogBox;
    platform::Handle<platform::ui::UISprite> m_DialogSprite;
    platform::Handle<platform::ui::UILabel> m_DialogText;
    std::vector<platform::Vec3> m_LobbyDialogBoxPos, m_ClosetDialogBoxPos, m_BullyingDialogBoxPos;
    std::vector<platform::Vec3> m_DialogBoxColliderPos;
    std::vector<platform::Vec3> m_LobbyCharacterPos, m_StoryCharacterPos, m_BullyCharacterPos, m_ClosetCharacterPos;
    float m_LobbyNonVoice = 3, m_BullyNonVoice = 3;
    int m_LobbyFontSize = 28, m_ClosetFontSize = 28, m_BullyFontSize = 28;
    float m_LobbySize = 1, m_StoryDefaultSize = 1, m_StoryZoomSize = 1, m_ClosetSize = 1, m_BullySize = 1;
    platform::render::TexturePtr m_RenderTexture;
    bool isPlayDialog = false;
    platform::TaskId m_LobbyDialogCoroutine, m_BullyDialogCoroutine, m_ClosetDialogCoroutine;
    std::vector<CharacterLineData> m_CharacterLineList;
    CharacterType m_myType = CharacterType::LOBBY;
    std::optional<VNCharacterData> m_MyData;
    bool needUpdateMouth = false;
    float deltaTimer = 0;
    float m_LobbymouthTime = 0;

    void InitMyData(CharacterType type, std::optional<VNCharacterData> data);
    // Lobby-side callers that know only the character.
    void InitMyData(CharacterType type, int characterCode);
    void Show() override;
    void DisposeObject() override;
    void UpdateCharacter(int code);
    static VNCharacterData ReturnCharData(int code, int body, int face);

    // A touch on the character; the line is used only in the interrogation room.
    void OnClickCharacter(std::optional<CharacterLineData> line = std::nullopt);
    void StopAllAnimation();
    bool IsPlayBullyDialogue() const { return static_cast<bool>(m_BullyDialogCoroutine); }
    bool IsPlayLobbyDialogue() const { return static_cast<bool>(m_LobbyDialogCoroutine); }
    bool IsPlayClosetDialogue() const { return static_cast<bool>(m_ClosetDialogCoroutine); }
    // The closet's candidates: lines of the worn costume, else costume-free closet lines, else
    // every line of the character.
    static std::vector<CharacterLineData> ClosetLineCandidates(const std::vector<CharacterLineData>& rows, int code,
                                                               int wornCostume);
    // Width and height added around the printed text, per mode; none in the story.
    static std::optional<platform::Vec2> BubblePadding(CharacterType type);

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Task LobbyDialog();
    platform::Task BullyDialog(CharacterLineData line);
    platform::Task ClosetDialog(CharacterLineData line);
    void ShowBubble(const std::vector<platform::Vec3>& positions, int fontSize, int textId);
    void HideBubble();
    void ResizeSpeechBubble();
    void SetStoryFace(int face);
    void SetBullyMouth(bool on);
    const platform::Vec3* At(const std::vector<platform::Vec3>& list, int index, const char* what) const;
    bool m_BullyMouthOn = false;
    void BindView();
    void UpdateMouthAnimation();
    void SetStoryMouth(bool on);
    void PlaceTexture(float scale, const std::vector<platform::Vec3>& positions, int index);
};
