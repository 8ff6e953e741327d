/*
 * Declares one singleton with two layers: static functions that return a name as plain text, and
 * Update members that take a widget together with the game value its picture depends on. Names
 * that vary by country take the country code as a parameter in the static layer, while the
 * instance holds the language-to-country map. Widgets arrive as raw pointers from the caller. Two
 * of the Update members have empty bodies here, so calling them changes nothing.
 */
#pragma once
// Naming rules that turn game data (item codes, characters, emotions, shop rows, the current
// language) into atlas, sprite and texture names, and apply them to widgets.
#include <map>
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/ui/UISprite.h"

// Forward declarations are enough because both types appear below only by reference or pointer;
// code that reads their fields must include their full definitions.
struct ShopData;
struct CharacterData;

class SpriteManager : public SingletonObject<SpriteManager>
{
public:
    // These are C string pointers, so == between two of them compares addresses; convert one side
    // to std::string to compare the text.
    static constexpr const char* kCOMMON_ATLAST_NAME = "UICommon";
    static constexpr const char* kTEMPCOMMON_ATLAST_NAME = "UICommonIcon";
    static constexpr const char* kITEM_ATLAS_NAME = "ITEM_UI";
    static constexpr const char* kFACE_CHIP_ATLAS_NAME = "FACECHIP_UI";
    static constexpr const char* kSHOP_ATLAS_NAME = "CashShop";
    static constexpr const char* kDIARY_ATLAS_NAME = "Diary";
    static constexpr const char* kQTE_ATLAS_NAME = "QTE";
    GAME_NESTED_ENUM(kATLAS, Emotion = 0, Ending = 1)
    GAME_NESTED_ENUM(kBUTTON, Disable = 0, Enable = 1, BigEnable = 2, BigDisable = 3, Purple = 4)
    // The ending kind whose status picture has no ON/OFF suffix.
    static constexpr int kENDING_TYPE_NORMAL = 1;

    SpriteManager();

    // Keys match exactly, including case: "en" and "EN" would be two entries.
    std::map<std::string, std::string> languageToCountryCode;

    using Sprite = platform::ui::UISprite;
    using Texture = platform::ui::UITexture;

    void UpdateAtlas(Sprite* sprite, const std::string& atlasName);
    void UpdateShopAtlas(Sprite* sprite, const std::string& fullpath);

    // An int given as third argument binds to the bool, not to size: UpdateItem(s, 7, 64) means
    // pixel perfect with size 0. Pass the bool explicitly whenever a size is needed; UpdateCommon
    // has the same trap.
    void UpdateItem(Sprite* sprite, int itemCode, bool isMakePixelPerfect = true, int size = 0);
    void UpdateCommon(Sprite* sprite, const std::string& spriteName, bool isMakePixelPerfect = true, int size = 0);
    void UpdateFaceChip(Sprite* sprite, int characterIndex);
    void UpdateRoomFace(Sprite* sprite, int characterCode);
    void UpdateEmotion(const std::vector<Sprite*>& sprites, int emotion);
    void UpdateEndingStatus(Sprite* sprite, int type, const std::string& directionFile, bool isPossible);
    void UpdateScriptLog(Sprite* sprite, int nameCode, bool isMonologue);
    void UpdateDiaryTab(Sprite* sprite, int characterIndex, bool isActive);
    void UpdateDiaryThumbnail(Sprite* sprite, int characterIndex);
    void UpdateDiaryIllust(Sprite* sprite, int characterIndex, bool isClear);
    void UpdateLobbyPackageIcon(Sprite* sprite, int index);
    void UpdateButton(Sprite* sprite, kBUTTON button);
    void UpdateImageFont(Sprite* sprite, int nubmer);

    std::string GetCurrentCountryCode() const;
    // Being const, this cannot use operator[] on languageToCountryCode, which would insert a
    // missing language; look it up with find or at.
    std::string GetCountryCode(const std::string& language) const;
    void UpdatePackagePopup(const ShopData& shopData, Sprite* sprite, bool isPopup);
    void UpdateGlobalImage(Sprite* sprite, const std::string& atlasFormat, const std::string& imageFormat);

    void UpdateMaxSize(platform::ui::UIWidget* sprite, int size);
    void UpdateMaxHorizontalSize(platform::ui::UIWidget* sprite, int size);

    void UpdateCharacterBody(Texture* texture, int characterIndex, bool needPixelPerfect);
    void UpdateIllustTexture(Texture* texture, int characterIndex);
    void UpdateEndingIllustTexture(Texture* texture, const CharacterData* a_Data);
    // The argument's type picks the overload: a literal 0 is an int and lands here, while nullptr
    // selects the CharacterData one.
    void UpdateEndingIllustTexture(Texture* texture, int storyIdx);
    void UpdateSpecialIllustTexture(Texture* texture, int characterIndex, int specialNumber);
    void UpdatePuzzleIllustTexture(Texture* texture);
    void UpdateMissionLocation(Texture*, const std::string&, int) {}
    void UpdateCostumeTexture(Texture*, int) {}

    // The name rules alone (tests and callers that only need the text).
    static std::string RoomFaceName(int characterCode);
    static std::string DiaryTabName(int characterIndex, bool isActive);
    static std::string EmotionName(int emotion, int position);
    static std::string PackageAtlasPath(const std::string& countryCode);
    static std::string PackageSpriteName(int index, const std::string& countryCode, bool isPopup);

private:
    void SetIllust(Texture* texture, const std::string& imageName);
};
