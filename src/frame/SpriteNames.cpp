/*
 * Turns item codes, character indexes, states and the current language into atlas, sprite and
 * texture names and puts them on widgets. A sprite update picks the atlas where it needs one, then
 * sets the name and only then the size, because the size follows from the chosen sprite. Updates
 * that pick no atlas rely on the widget already carrying the right one. The functions that return
 * a name touch no widget, and shop art adds a country code to both atlas and sprite names.
 * Illustrations are textures loaded by path from bundles.
 */
#include "frame/SpriteNames.h"

#include <cstdio>

#include "data/TableData.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/LocalizationSettings.h"
#include "frame/ResourceManager.h"
#include "frame/UtilManager.h"
#include "platform/runtime/Log.h"

namespace
{
// Replaces each "{i}" with args[i], wherever it occurs. "Emotion{0}_{1}" with "3" and "2" gives
// "Emotion3_2"; a placeholder without an argument stays in the text.
std::string Fill(std::string format, const std::vector<std::string>& args)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        std::string key = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted text, so an argument that contains its own
        // placeholder cannot loop forever.
        for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at + args[i].size()))
            format.replace(at, key.size(), args[i]);
    }
    return format;
}

// An atlas matches by the name of its texture or by its own name. No atlas counts as no match,
// which makes the callers load one.
bool AtlasNamed(const platform::render::AtlasPtr& atlas, const std::string& name)
{
    if (!atlas) return false;
    if (atlas->GetTexture() && atlas->GetTexture()->Name() == name) return true;
    return atlas->Name() == name;
}
}  // namespace

SpriteManager::SpriteManager()
{
    // The keys must be spelled as the localization settings report the language. GetCountryCode
    // answers "UN" for a language not listed here.
    languageToCountryCode = {{"English", "EN"}, {"French", "FR"},   {"German", "DE"}, {"Spanish", "ES"}, {"Italian", "IT"},
                             {"Dutch", "NL"},   {"Japanese", "JP"}, {"Korean", "KR"}, {"Chinese", "ZH"}};
}

// ---------------------------------------------------------------- atlases

void SpriteManager::UpdateAtlas(Sprite* sprite, const std::string& atlasName)
{
    // A widget already on this atlas skips the load, so repeated updates of a list stay cheap.
    if (!sprite || AtlasNamed(sprite->GetAtlas(), atlasName)) return;
    sprite->SetAtlas(ResourceManager::Instance()->LoadBundleAtlas(kBUNDLE::Atlas, "Atlas/" + atlasName, ".asset"));
}

void SpriteManager::UpdateShopAtlas(Sprite* sprite, const std::string& fullpath)
{
    if (!sprite) return;
    if (AtlasNamed(sprite->GetAtlas(), fullpath))
    {
        platform::Log::Info("atlas: " + fullpath);
        return;
    }
    // The caller's path already includes the "Atlas/" folder, which UpdateAtlas adds by itself.
    auto atlas = ResourceManager::Instance()->LoadBundleAtlas(kBUNDLE::Atlas, fullpath, ".asset");
    if (!atlas) platform::Log::Warning("atlsnot found!");
    // A failed load is assigned as well, so the widget does not keep its earlier atlas.
    sprite->SetAtlas(atlas);
}

// ---------------------------------------------------------------- sprites

void SpriteManager::UpdateItem(Sprite* sprite, int itemCode, bool isMakePixelPerfect, int size)
{
    if (!sprite) return;
    UpdateAtlas(sprite, kITEM_ATLAS_NAME);
    sprite->SetSpriteName(std::to_string(itemCode));
    // Pixel-perfect sizing comes before the limit: UpdateMaxSize starts from the current width and
    // height, and the other order would undo the limit. Size 0 means no limit.
    if (isMakePixelPerfect) sprite->MakePixelPerfect();
    if (size != 0) UpdateMaxSize(sprite, size);
}

void SpriteManager::UpdateCommon(Sprite* sprite, const std::string& spriteName, bool isMakePixelPerfect, int size)
{
    if (!sprite) return;
    UpdateAtlas(sprite, kTEMPCOMMON_ATLAST_NAME);
    sprite->SetSpriteName(spriteName);
    if (isMakePixelPerfect) sprite->MakePixelPerfect();
    if (size != 0) UpdateMaxSize(sprite, size);
}

void SpriteManager::UpdateFaceChip(Sprite* sprite, int characterIndex)
{
    if (!sprite) return;
    UpdateAtlas(sprite, kFACE_CHIP_ATLAS_NAME);
    sprite->SetSpriteName(std::to_string(characterIndex));
    sprite->MakePixelPerfect();
}

std::string SpriteManager::RoomFaceName(int characterCode)
{
    // Code 1 takes picture 5 and codes 2 to 5 move down by one: 1 gives "Icon_Story_Hint_05", 2
    // gives "Icon_Story_Hint_01". The zero is fixed text, so the number must stay a single digit.
    return Fill("Icon_Story_Hint_0{0}", {std::to_string(characterCode == 1 ? 5 : characterCode - 1)});
}

void SpriteManager::UpdateRoomFace(Sprite* sprite, int characterCode)
{
    if (sprite) sprite->SetSpriteName(RoomFaceName(characterCode));
}

std::string SpriteManager::EmotionName(int emotion, int position)
{
    return Fill("Emotion{0}_{1}", {std::to_string(emotion), std::to_string(position)});
}

void SpriteManager::UpdateEmotion(const std::vector<Sprite*>& sprites, int emotion)
{
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        Sprite* sprite = sprites[i];
        // An empty slot is skipped but still uses up its position, so the sprites after it keep
        // their numbers.
        if (!sprite) continue;
        UpdateAtlas(sprite, EnumName(kATLAS::Emotion));
        // Positions count from 1: for emotion 2 the third sprite gets "Emotion2_3".
        sprite->SetSpriteName(EmotionName(emotion, static_cast<int>(i) + 1));
        sprite->MakePixelPerfect();
    }
}

void SpriteManager::UpdateEndingStatus(Sprite* sprite, int type, const std::string& directionFile, bool isPossible)
{
    if (!sprite) return;
    UpdateAtlas(sprite, EnumName(kATLAS::Ending));
    // The normal type uses the file name as it is. Any other type adds the state, so "A" becomes
    // "A_ON" when possible and "A_OFF" when not.
    sprite->SetSpriteName(type == kENDING_TYPE_NORMAL ? directionFile
                                                      : directionFile + "_" + (isPossible ? "ON" : "OFF"));
    sprite->MakePixelPerfect();
}

void SpriteManager::UpdateScriptLog(Sprite* sprite, int nameCode, bool isMonologue)
{
    if (!sprite) return;
    std::string name = "log_text_box";
    // A monologue changes the box only for name code 1. Name code 0 gets its own box whether or
    // not it is a monologue.
    if (nameCode == 1 && isMonologue) name = "log_text_box2";
    if (nameCode == 0) name = "log_text_box3";
    sprite->SetSpriteName(name);
}

std::string SpriteManager::DiaryTabName(int characterIndex, bool isActive)
{
    char index[16];
    // Tab names pad the index to two digits, so an active tab 3 is "DIARY_TAB_03_ON". Sixteen
    // characters hold any 32-bit int with its sign.
    std::snprintf(index, sizeof index, "%02d", characterIndex);
    return Fill("DIARY_TAB_{0}_{1}", {index, isActive ? "ON" : "OFF"});
}

void SpriteManager::UpdateDiaryTab(Sprite* sprite, int characterIndex, bool isActive)
{
    if (!sprite) return;
    sprite->SetSpriteName(DiaryTabName(characterIndex, isActive));
    sprite->MakePixelPerfect();
}

void SpriteManager::UpdateDiaryThumbnail(Sprite* sprite, int characterIndex)
{
    if (!sprite) return;
    UpdateAtlas(sprite, kDIARY_ATLAS_NAME);
    // No padding here, unlike the tabs: index 3 is "DIARY_PROFILE_3".
    sprite->SetSpriteName("DIARY_PROFILE_" + std::to_string(characterIndex));
    sprite->MakePixelPerfect();
}

void SpriteManager::UpdateDiaryIllust(Sprite* sprite, int characterIndex, bool isClear)
{
    if (!sprite) return;
    UpdateAtlas(sprite, kDIARY_ATLAS_NAME);
    sprite->SetSpriteName(Fill("DIARY_{0}_{1}", {std::to_string(characterIndex), isClear ? "OPEN" : "CLOSE"}));
    sprite->MakePixelPerfect();
}

void SpriteManager::UpdateLobbyPackageIcon(Sprite* sprite, int index)
{
    if (!sprite) return;
    UpdateAtlas(sprite, kSHOP_ATLAS_NAME);
    sprite->SetSpriteName("Lobby_" + std::to_string(index));
    sprite->MakePixelPerfect();
}

void SpriteManager::UpdateButton(Sprite* sprite, kBUTTON button)
{
    if (!sprite) return;
    // Five states share three pictures. There is no default, so a value outside the enum would
    // keep the old sprite name.
    switch (button)
    {
        case kBUTTON::Disable: sprite->SetSpriteName("btn_02"); break;
        case kBUTTON::Enable:
        case kBUTTON::BigEnable: sprite->SetSpriteName("btn_01"); break;
        case kBUTTON::BigDisable:
        case kBUTTON::Purple: sprite->SetSpriteName("btn_03"); break;
    }
    sprite->MakePixelPerfect();
}

void SpriteManager::UpdateImageFont(Sprite* sprite, int nubmer)
{
    if (!sprite) return;
    // The whole number names one sprite: 12 asks for "imagefont_12", not for two digits.
    sprite->SetSpriteName("imagefont_" + std::to_string(nubmer));
    sprite->MakePixelPerfect();
}

// ---------------------------------------------------------------- localised shop art

std::string SpriteManager::GetCountryCode(const std::string& language) const
{
    auto it = languageToCountryCode.find(language);
    return it == languageToCountryCode.end() ? "UN" : it->second;
}

std::string SpriteManager::GetCurrentCountryCode() const
{
    // The language is read on each call, so a change shows at the next update; widgets already
    // filled keep their art until then.
    return GetCountryCode(LocalizationSettings::Instance()->GetCurrentLanguage());
}

std::string SpriteManager::PackageAtlasPath(const std::string& cc)
{
    // The inner parts are filled first. "KR" gives "Atlas/13.PACKAGE_KR_UI/PACKAGE_KR".
    return Fill("Atlas/{0}/{1}", {Fill("13.PACKAGE_{0}_UI", {cc}), Fill("PACKAGE_{0}", {cc})});
}

std::string SpriteManager::PackageSpriteName(int index, const std::string& cc, bool isPopup)
{
    // Index 4 with "EN" gives "Img_Shop_Popup_4_EN" for the popup and "Img_Shop_Package_4_EN"
    // otherwise.
    return Fill(isPopup ? "Img_Shop_Popup_{0}_{1}" : "Img_Shop_Package_{0}_{1}", {std::to_string(index), cc});
}

void SpriteManager::UpdatePackagePopup(const ShopData& shopData, Sprite* sprite, bool isPopup)
{
    // Products without localized art keep whatever the widget shows.
    if (!sprite || !shopData.IS_LOCALIZATION) return;
    std::string cc = GetCurrentCountryCode();
    UpdateShopAtlas(sprite, PackageAtlasPath(cc));
    sprite->SetSpriteName(PackageSpriteName(shopData.INDEX, cc, isPopup));
    sprite->MakePixelPerfect();
}

void SpriteManager::UpdateGlobalImage(Sprite* sprite, const std::string& atlasFormat, const std::string& imageFormat)
{
    if (!sprite) return;
    std::string cc = GetCurrentCountryCode();
    // Both formats take the country code as {0}, and the atlas format has to be the full path with
    // its folder.
    UpdateShopAtlas(sprite, Fill(atlasFormat, {cc}));
    sprite->SetSpriteName(Fill(imageFormat, {cc}));
    sprite->MakePixelPerfect();
}

// ---------------------------------------------------------------- sizes

void SpriteManager::UpdateMaxSize(platform::ui::UIWidget* sprite, int size)
{
    if (!sprite) return;
    platform::Vec2 fit = UtilManager::Instance()->FixedToMaxSize(size, size, sprite->Width(), sprite->Height());
    sprite->SetDimensions(static_cast<int>(fit.x), static_cast<int>(fit.y));
}

void SpriteManager::UpdateMaxHorizontalSize(platform::ui::UIWidget* sprite, int size)
{
    if (!sprite) return;
    platform::Vec2 fit = UtilManager::Instance()->FixedToMaxSize(size, size, sprite->Width(), sprite->Height());
    // Guards the division below; a widget without width keeps its size.
    if (fit.x <= 0) return;
    // Scales the fitted size until the width equals the limit, so the height may exceed it: a fit
    // of 50 x 100 with size 100 becomes 100 x 200.
    float scale = static_cast<float>(size) / fit.x;
    sprite->SetDimensions(size, static_cast<int>(fit.y * scale));
}

// ---------------------------------------------------------------- textures

void SpriteManager::UpdateCharacterBody(Texture* texture, int characterIndex, bool needPixelPerfect)
{
    if (!texture) return;
    texture->SetMainTexture(ResourceManager::Instance()->LoadBundle<platform::render::Texture>(
        kBUNDLE::CHARACTER, "Textures/CHARACTER/Char_" + std::to_string(characterIndex) + "/body_0", ".png"));
    if (needPixelPerfect) texture->MakePixelPerfect();
}

void SpriteManager::SetIllust(Texture* texture, const std::string& imageName)
{
    // The texture is used without a null check, so each caller tests it first.
    texture->SetMainTexture(ResourceManager::Instance()->LoadBundle<platform::render::Texture>(
        kBUNDLE::ILLUST, Fill("Textures/{0}/{1}", {"ILLUST", imageName}), ".png"));
    texture->MakePixelPerfect();
    // Undoes the quarter turn that UpdatePuzzleIllustTexture leaves on a widget used for both.
    texture->GetTransform().SetLocalRotation(0);
}

void SpriteManager::UpdateIllustTexture(Texture* texture, int characterIndex)
{
    UpdateSpecialIllustTexture(texture, characterIndex, 0);
}

void SpriteManager::UpdateSpecialIllustTexture(Texture* texture, int characterIndex, int specialNumber)
{
    if (!texture) return;
    const CharacterData* row = TableManager::Instance()->GetCharacterData(characterIndex);
    // An unknown character or a number outside the replay list leaves the current picture. The
    // sign is tested before the cast to an unsigned type.
    if (!row || specialNumber < 0 || static_cast<size_t>(specialNumber) >= row->REPLAY.size()) return;
    const std::string& name = row->REPLAY[static_cast<size_t>(specialNumber)].IMAGE_NAME;
    platform::Log::Info("Textures/ILLUST/" + name);
    SetIllust(texture, name);
}

void SpriteManager::UpdateEndingIllustTexture(Texture* texture, const CharacterData* a_Data)
{
    if (!texture || !a_Data || a_Data->REPLAY.empty() || a_Data->REPLAY.front().IMAGE_NAME.empty()) return;
    SetIllust(texture, a_Data->REPLAY.front().IMAGE_NAME);
}

void SpriteManager::UpdateEndingIllustTexture(Texture* texture, int storyIdx)
{
    if (!texture) return;
    for (const CharacterData& row : TableManager::Instance()->GetCharacterDatas())
    {
        // A row is considered only when its first replay entry carries the story index.
        if (row.REPLAY.empty() || row.REPLAY.front().DIRECTION_INDEX != storyIdx) continue;
        for (const auto& replay : row.REPLAY)
        {
            if (replay.DIRECTION_INDEX != storyIdx) continue;
            if (!replay.IMAGE_NAME.empty()) SetIllust(texture, replay.IMAGE_NAME);
            // Ends the search through the whole table, even if the entry names no image; the old
            // picture then stays.
            return;
        }
    }
}

void SpriteManager::UpdatePuzzleIllustTexture(Texture* texture)
{
    if (!texture) return;
    texture->SetMainTexture(
        ResourceManager::Instance()->LoadBundle<platform::render::Texture>(kBUNDLE::ILLUST, "Textures/ILLUST/Puzzle", ".png"));
    texture->MakePixelPerfect();
    // The puzzle picture is shown turned by a quarter; SetIllust sets the angle back to 0 for the
    // next illustration.
    texture->GetTransform().SetLocalRotation(-90);
}
