// Off-screen pictures of a few rows, drawn as a player would see them.
#include "data/Constants.h"
#include "lobby/UICommonCharacter.h"
#include "story/UIBaseBackground.h"
#include "story/UIBaseCharacter.h"
#include "story/UIBaseIllust.h"
#include "story/UIBaseScreenEffect.h"
#include "story/StoryLayerFixture.h"

using namespace layertest;

namespace
{
// Wraps a layer class so that its picture requests go to the fixture folder instead of the
// bundles. Background and screen effect load through their own GetResource, so they are created
// through this template.
template <class Base>
class FromFixtures : public Base
{
public:
    platform::render::TexturePtr GetResource(const std::string& path) override { return FixturePicture(path); }
};
// The illust layer is added unwrapped below because its pictures are loaded by the slots, so the
// override sits here.
class FixtureSlot : public UIBaseIllustSlot
{
public:
    platform::render::TexturePtr GetResource(const std::string& path) override { return FixturePicture(path); }
};

class ScreenshotTest : public StoryLayerTest
{
protected:
    void SetUp() override
    {
        // Must be set before the base SetUp, which reads it to decide whether to install the frame
        // hooks. TearDown reads it again to remove them.
        m_Draw = true;
        StoryLayerTest::SetUp();
        // Templates are registered before the layers are initialised, since a layer may build its
        // slot from them there. The base TearDown clears them, so they have to be registered again
        // for each test.
        frame_detail::RegisterTemplate(Constants::kPREFAB_UI_CHARACTER, [](platform::GameObject* parent) {
            auto* go = platform::GameObject::Create("UICommonCharacter", parent);
            go->AddComponent<platform::ui::UIPanel>()->SetDepth(2);
            auto* values = go->AddComponent<platform::ui::UITemplateValues>();
            values->m_Values = {{"m_StoryDefaultSize", 1.0}, {"m_StoryZoomSize", 1.2}};
            go->AddComponent<UICommonCharacter>();
            auto* t = AddTexture(go, "Picture");
            t->SetMainTexture(FixturePicture("char_1_body"));
            t->MakePixelPerfect();
            // With the top pivot the picture hangs down from its object's origin instead of being
            // centred on it.
            t->SetPivot(platform::ui::Pivot::Top);
            go->GetTransform().SetLocalPosition(platform::Vec3{0, 420, 0});
            return go;
        });
        frame_detail::RegisterTemplate("Prefabs/UI/Story/UIIllustSlot", [](platform::GameObject* parent) {
            auto* go = platform::GameObject::Create("UIIllustSlot", parent);
            go->AddComponent<platform::ui::UIPanel>()->SetDepth(3);
            AddTexture(go);
            go->AddComponent<FixtureSlot>();
            return go;
        });
        // The panel depths set the drawing order: background 0, character 2, illust 3, screen
        // effect 5, so the flash covers all the others.
        auto layerObject = [this](const std::string& name, int depth) {
            auto* go = platform::GameObject::Create(name, m_Root);
            go->AddComponent<platform::ui::UIPanel>()->SetDepth(depth);
            return go;
        };
        auto* bgo = layerObject("UIBackground", 0);
        AddTexture(bgo);
        background = bgo->AddComponent<FromFixtures<UIBaseBackground>>();
        auto* cgo = layerObject("UICharacter", 2);
        character = cgo->AddComponent<UIBaseCharacter>();
        auto* igo = layerObject("UIIllust", 3);
        illust = igo->AddComponent<UIBaseIllust>();
        auto* sgo = layerObject("UIScreenEffect", 5);
        AddTexture(sgo)->SetDimensions(720, 1280);
        effect = sgo->AddComponent<FromFixtures<UIBaseScreenEffect>>();
        // The list type is spelled out because the four pointers have different types and a plain
        // braced list could not deduce a common one.
        for (UIBaseVNLayer* l : std::initializer_list<UIBaseVNLayer*>{background, character, illust, effect})
            l->Initialization();
    }
    void Shot(const std::string& name)
    {
        // Draws the state left by the last UpdateUI before saving it. This frame also moves
        // running effects on by one step, so the 31 frames before the crossfade picture become 32.
        // A failed save ends this helper but not the test that called it.
        Frames(1);
        std::string path = GAME_TEST_BINARY_DIR "/story_layers_" + name + ".png";
        ASSERT_TRUE(platform::render::Renderer::Get().SaveScreenshot(path));
    }
    // Reads the frame drawn last, so call it after Shot. Rows count downwards from the top edge.
    static platform::Color Pixel(int x, int y) { return platform::render::Renderer::Get().PixelAt(x, y); }
    UIBaseBackground* background = nullptr;
    UIBaseCharacter* character = nullptr;
    UIBaseIllust* illust = nullptr;
    UIBaseScreenEffect* effect = nullptr;
};
}  // namespace

TEST_F(ScreenshotTest, RowsOfAnEpisodeShowWhatThePlayerSees)
{
    auto bg = [](const std::string& name, VNBackgroundData::kEFFECT e) {
        VNBackgroundData d;
        d.IMAGE_NAME = name;
        d.EFFECT = e;
        return d;
    };
    background->UpdateUI(bg("bg_room", VNBackgroundData::kEFFECT::None), nullptr);
    background->UpdateUI(bg("bg_park", VNBackgroundData::kEFFECT::FadeIn), nullptr);
    Frames(31);
    Shot("crossfade");
    // Half way: the room's window (blue 0.35) shows through the park's sky (blue 0.94).
    platform::Color mid = Pixel(250, 300);
    // An even mix gives about (0.35 + 0.94) / 2 = 0.645. The old picture alone would fail the
    // lower bound and the new one alone the upper.
    EXPECT_GT(mid.b, 0.5f);
    EXPECT_LT(mid.b, 0.8f);

    // Lands the crossfade, so the later pictures stand on a settled background.
    background->FinishDirection();
    VNCharacterData c;
    c.CODE = 1;
    c.EFFECT = VNCharacterData::kEFFECT::FadeIn;
    character->UpdateUI({c}, 1, nullptr);
    character->FinishDirection();
    Shot("character");
    platform::Color skin = Pixel(360, 870);  // the cheek, between eyes and mouth
    EXPECT_GT(skin.r, 0.85f);
    EXPECT_GT(skin.g, 0.7f);

    VNIllustData i;
    i.IMAGE_NAME = "illust_cafe";
    i.POS_Y = -300;
    illust->UpdateUI({i}, nullptr, 0);
    Shot("illust");
    // POS_Y of -300 moves the picture below the centre row 640, to row 940. 30 rows more reach the
    // cup at 970.
    platform::Color cup = Pixel(360, 640 + 300 + 30);
    EXPECT_LT(cup.b, 0.3f) << "the brown cup of the illustration";

    VNScreenData flash;
    flash.IMAGE_NAME = "flash_white";
    flash.EFFECT = VNScreenData::kEFFECT::FadeOut;
    effect->UpdateUI(flash);
    // Stops while the flash is still fading, with Shot adding a sixteenth frame. Pure white has
    // equal green and blue, so green above blue proves that the grass is still visible.
    Frames(15);
    Shot("flash");
    platform::Color washed = Pixel(100, 1200);
    EXPECT_GT(washed.r, 0.6f) << "the grass is washed out by the flash";
    EXPECT_GT(washed.g, washed.b) << "and still shows through it";
}
