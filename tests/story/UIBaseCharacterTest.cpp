/*
 * Checks the character layer: fades and zooms of its slot, rows without a character, the voice
 * time and the joining of face and body pixels. SetUp registers a small character template, and
 * the layer builds its slot during Initialization. Play then sends a row, and the tests read the
 * slot's body texture and the callback count. The pixel test works on plain arrays and needs no
 * row.
 */
#include "data/Constants.h"
#include "lobby/UICommonCharacter.h"
#include "story/UIBaseCharacter.h"
#include "story/StoryLayerFixture.h"

using namespace layertest;
using E = VNCharacterData::kEFFECT;

namespace
{
class CharacterTest : public StoryLayerTest
{
protected:
    void SetUp() override
    {
        StoryLayerTest::SetUp();
        frame_detail::RegisterTemplate(Constants::kPREFAB_UI_CHARACTER, [](platform::GameObject* parent) {
            auto* go = platform::GameObject::Create("UICommonCharacter", parent);
            auto* values = go->AddComponent<platform::ui::UITemplateValues>();
            // The two sizes are the scales that the zoom cases expect: 1 at rest and 1.25 zoomed,
            // so 1.125 half way.
            values->m_Values = {{"m_StoryDefaultSize", 1.0}, {"m_StoryZoomSize", 1.25}};
            go->AddComponent<UICommonCharacter>();
            AddTexture(go, "Picture")->SetMainTexture(FixturePicture("char_1_body"));
            return go;
        });
        auto* go = platform::GameObject::Create("UICharacter", m_Root);
        layer = go->AddComponent<UIBaseCharacter>();
        layer->Initialization();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the slot
        // and body without checking them.
        ASSERT_TRUE(layer->m_CharacterSlot);
        body = layer->m_CharacterSlot->m_TextureOfBody.Get();
        ASSERT_NE(body, nullptr);
    }
    void Play(std::vector<VNCharacterData> list) { layer->UpdateUI(std::move(list), 0, [this] { ++calls; }); }
    // Code 1 is a character to show, while code 0 stands for none.
    static VNCharacterData Entry(E effect, float duration = 0, int code = 1)
    {
        VNCharacterData d;
        d.CODE = code;
        d.EFFECT = effect;
        d.DURATION = duration;
        return d;
    }
    UIBaseCharacter* layer = nullptr;
    platform::ui::UITexture* body = nullptr;
    int calls = 0;
};
}  // namespace

TEST_F(CharacterTest, SlotEffectsRunAndLandOnTheirEndStates)
{
    struct Case
    {
        E effect;
        bool alpha;  // else scale
        float start, half, end, finish;
    } cases[] = {
        {E::FadeOut, true, 1, 0.5f, 0, 0},        {E::FadeIn, true, 0, 0.5f, 1, 1},
        {E::ZoomIn, false, 1, 1.125f, 1.25f, 1.25f}, {E::ZoomOut, false, 1.25f, 1.125f, 1, 1},
        {E::ZoomStay, false, 1.25f, 1.25f, 1.25f, 1.25f}, {E::None, false, 1, 1, 1, 1},
    };
    for (const Case& c : cases)
        for (bool early : {false, true})
        {
            // Packs effect and mode into one number: the last digit is 1 for a run finished early,
            // the rest is the effect's value.
            SCOPED_TRACE(static_cast<int>(c.effect) * 10 + early);
            calls = 0;
            // A FadeOut leaves the body at alpha 0, which would otherwise carry over into the next
            // case.
            body->SetAlpha(1);
            Play({Entry(c.effect)});
            auto read = [&] { return c.alpha ? body->GetAlpha() : body->GetTransform().LocalScale().x; };
            EXPECT_NEAR(read(), c.start, 0.03f);
            Frames(31);
            if (early)
            {
                layer->FinishDirection();
                EXPECT_NEAR(read(), c.finish, 0.001f);
            }
            else
            {
                EXPECT_NEAR(read(), c.half, 0.03f);
                // Half way is reached after about 31 frames, so 71 in total lie safely past the
                // end.
                Frames(40);
                EXPECT_NEAR(read(), c.end, 0.001f);
            }
            EXPECT_FALSE(layer->GetEnableDirection());
            EXPECT_EQ(calls, 1);
        }
}

TEST_F(CharacterTest, NoCharacterHidesTheViewAndCallsBackAtOnce)
{
    Play({Entry(E::None)});
    EXPECT_EQ(calls, 1) << "an entry without an effect ends inside the call";
    EXPECT_TRUE(layer->m_CharacterSlot->GetGameObject()->IsActiveSelf());
    auto* view = layer->m_CharacterSlot->GetGameObject()->GetComponent<UICommonCharacter>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->m_MyData);
    EXPECT_EQ(view->m_MyData->CODE, 1);
    // Set before the row is played: the time must have reached the slot once the row has started.
    layer->SetVoiceTime(2.5f, "voice_1");
    Play({Entry(E::FadeIn)});
    EXPECT_FLOAT_EQ(layer->m_CharacterSlot->voiceTime, 2.5f);
    // Ending the FadeIn makes the second callback, and the empty row after it the third.
    layer->FinishDirection();
    Play({});
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(layer->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(layer->m_CharacterSlot->GetGameObject()->IsActiveSelf());
    // Code 0 counts as no character, so even a FadeIn calls back inside the call.
    Play({Entry(E::FadeIn, 0, 0)});
    EXPECT_EQ(calls, 4);
}

TEST_F(CharacterTest, CombineTexturesLaysOpaqueFacePixelsOverTheBody)
{
    // Pixels are stored row by row in a body 3 wide, so 3 + 2 below means row 1, column 2. The
    // face starts at column 1 of that row; its first pixel is skipped and its second lands on
    // column 2.
    UIBaseCharacterSlot::Picture bodyPic{3, 2, {1, 1, 1, 1, 1, 1}};
    // The top byte is the alpha. A face pixel at 0x7f is not blended but dropped, which leaves the
    // body as it was.
    uint32_t opaque = 0xff0000ffu, clear = 0x7f0000ffu;
    UIBaseCharacterSlot::Picture face{2, 1, {opaque, opaque}};
    auto out = UIBaseCharacterSlot::CombineTextures(bodyPic, face, 1, 1);
    ASSERT_EQ(out.pixels.size(), 6u);
    EXPECT_EQ(out.pixels[3 + 1], 1u) << "the first face column is never taken";
    EXPECT_EQ(out.pixels[3 + 2], opaque);
    face.pixels = {clear, clear};
    EXPECT_EQ(UIBaseCharacterSlot::CombineTextures(bodyPic, face, 0, 0).pixels, bodyPic.pixels);
    // A 2 x 2 face with a single pixel does not match its stated size, and the result is an empty
    // picture instead of a read past the array.
    EXPECT_TRUE(UIBaseCharacterSlot::CombineTextures(bodyPic, {2, 2, {1}}, 0, 0).pixels.empty());
}
