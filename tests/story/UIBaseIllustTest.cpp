/*
 * Plays effect rows through a UIBaseIllust layer, steps frames and compares one visible property
 * with expected numbers. SetUp registers a slot template whose resources come from fixtures and
 * then creates the layer. Play hands the layer its rows with a callback that counts in calls, so
 * the tests see both the picture and the moment a row reports its end. The effect table is run
 * twice per row, once to its natural end and once cut short by FinishDirection. Cases share the
 * layer and the camera, so the state left by one must be cleared before the next.
 */
#include "platform/audio/VideoPlayer.h"
#include "story/UIBaseIllust.h"
#include "story/StoryLayerFixture.h"

using namespace layertest;
using E = VNIllustData::kEFFECT;

namespace
{
class TestIllustSlot : public UIBaseIllustSlot
{
public:
    platform::render::TexturePtr GetResource(const std::string& path) override { return FixturePicture(path); }
    platform::audio::VideoClipPtr GetVideoResource(const std::string& path, std::string* error) override
    {
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // then taken as the name.
        std::string name = path.substr(path.find_last_of('/') + 1);
        return platform::audio::VideoClip::LoadFile(GAME_FIXTURES_DIR "/story_layers/" + name + ".json", error);
    }
};

class IllustTest : public StoryLayerTest
{
protected:
    void SetUp() override
    {
        StoryLayerTest::SetUp();
        // The template stands in for the prefab path and has to be registered before a row makes
        // the layer ask for a slot. Panel, texture and the inactive Video child exist before the
        // slot component is added.
        frame_detail::RegisterTemplate("Prefabs/UI/Story/UIIllustSlot", [](platform::GameObject* parent) {
            auto* go = platform::GameObject::Create("UIIllustSlot", parent);
            go->AddComponent<platform::ui::UIPanel>();
            AddTexture(go);
            auto* video = platform::GameObject::Create("Video", go);
            video->AddComponent<platform::audio::VideoPlayer>();
            video->SetActive(false);
            go->AddComponent<TestIllustSlot>()->m_IsUseVideo = true;
            return go;
        });
        auto* go = platform::GameObject::Create("UIIllust", m_Root);
        layer = go->AddComponent<UIBaseIllust>();
        layer->Initialization();
    }
    // A duration of 0 leaves the length to the effect: the table expects 1 second for FadeOut but
    // 6 for ZoomIn3Step.
    static VNIllustData Entry(const std::string& name, E effect, float duration = 0,
                              VNIllustData::kTYPE type = VNIllustData::kTYPE::Illust)
    {
        VNIllustData d;
        d.IMAGE_NAME = name;
        d.EFFECT = effect;
        d.DURATION = duration;
        d.TYPE = type;
        return d;
    }
    // The callback may run before UpdateUI returns, as it does for a row without an effect, so
    // calls can already have changed when Play returns.
    void Play(std::vector<VNIllustData> list, int type = 0) { layer->UpdateUI(std::move(list), [this] { ++calls; }, type); }
    // Gives null past the end of the list, which is the normal state after an empty row. Picture
    // does not check for that and needs a slot in the list.
    UIBaseIllustSlot* Slot(size_t i = 0) { return i < layer->m_List.size() ? layer->m_List[i].Get() : nullptr; }
    platform::ui::UITexture* Picture() { return Slot()->m_Texture.Get(); }
    void RunToEnd(double limit)
    {
        // The frame limit keeps an effect that never ends from hanging the test; the caller must
        // still check GetEnableDirection afterwards.
        for (int i = 0; i < FramesFor(limit) && layer->GetEnableDirection(); ++i) Frames(1);
    }
    UIBaseIllust* layer = nullptr;
    int calls = 0;
};

// The order matters: the effect test uses the enumerator's value as index into its tolerance
// array, so a new probe needs a tolerance at the same position.
enum class Probe
{
    Alpha,
    Grey,
    CameraY,
    Scale,
    ClipWidth,
    ClipHeight,
    Clipping,
    Rotation,
    PosX,
};

// One effect seen through one probe: start is read right after Play, half at halfTime, end after a
// natural run and finish after FinishDirection. kSkip marks a moment without an expected value.
struct EffectCase
{
    const char* name;
    E effect;
    float duration;
    Probe probe;
    float start, half, end, finish;
    // Both are seconds, and halfTime need not be the middle: ZoomIn3Step is read at 3.5 of 6. The
    // length only bounds the wait for the natural end.
    double halfTime, length;
};

// illust_cafe is 560 x 400; the screen is 720 wide.
const EffectCase kCases[] = {
    {"FadeOut", E::FadeOut, 0, Probe::Alpha, 1, 0.5f, 0, 0, 0.5, 1},
    {"FadeIn", E::FadeIn, 0, Probe::Alpha, 0, 0.5f, 1, 1, 0.5, 1},
    {"FadeInOut", E::FadeInOut, 0, Probe::Grey, 0, 1, 0, kSkip, 0.5, 1},
    {"FadeInOut alpha", E::FadeInOut, 0, Probe::Alpha, 1, 1, 1, 0, 0.5, 1},
    {"FadeOutIn", E::FadeOutIn, 0, Probe::Grey, 1, 0, 1, 1, 0.5, 1},
    {"Tilt", E::Tilt, 0, Probe::CameraY, kSkip, 320, 0, 0, 0.5, 1},
    {"ZoomIn", E::ZoomIn, 0, Probe::Scale, 1, 1.5f, 2, 2, 0.5, 1},
    {"ZoomOut", E::ZoomOut, 0, Probe::Scale, 2, 1.5f, 1, 1, 0.5, 1},
    {"ZoomIn3Step", E::ZoomIn3Step, 0, Probe::Scale, 1, 3, 4, 4, 3.5, 6},
    {"ZoomOut3Step", E::ZoomOut3Step, 0, Probe::Scale, 4, 2, 1, 1, 3.5, 6},
    {"ExtremeZoomIn", E::ExtremeZoomIn, 0, Probe::Scale, 1, 3, 5, 5, 0.5, 1},
    {"TurnOn width", E::TurnOn, 2, Probe::ClipWidth, kSkip, 560, kSkip, kSkip, 1, 2},
    {"TurnOn height", E::TurnOn, 2, Probe::ClipHeight, 10, 10, kSkip, kSkip, 0.5, 2},
    {"TurnOn clipping", E::TurnOn, 2, Probe::Clipping, 1, 1, 0, 0, 1, 2},
    {"TurnOff height", E::TurnOff, 2, Probe::ClipHeight, kSkip, 4, kSkip, kSkip, 1, 2},
    {"TurnOff alpha", E::TurnOff, 2, Probe::Alpha, 1, 1, 0, 0, 1, 2},
    {"RotateBottomToRight", E::RotateBottomToRight, 0, Probe::Rotation, -90, -45, 0, 0, 0.5, 1},
    {"AppearLeft", E::AppearLeft, 0, Probe::PosX, -360, -180, 0, 0, 0.5, 1},
    {"AppearRight", E::AppearRight, 0, Probe::PosX, 360, 180, 0, 0, 0.5, 1},
};

// Brings the different properties to one float so that a single comparison serves the whole table;
// clipping becomes 1 or 0.
float Read(Probe p, UIBaseIllustSlot* slot, platform::ui::UICamera* cam)
{
    platform::ui::UITexture* t = slot->m_Texture.Get();
    switch (p)
    {
        case Probe::Alpha: return t->GetAlpha();
        case Probe::Grey: return t->GetColor().r;
        case Probe::CameraY: return cam->GetTransform().LocalPosition().y;
        case Probe::Scale: return t->GetTransform().LocalScale().x;
        case Probe::ClipWidth: return slot->m_Panel->GetBaseClipRegion().width;
        case Probe::ClipHeight: return slot->m_Panel->GetBaseClipRegion().height;
        case Probe::Clipping: return slot->m_Panel->HasClipping() ? 1.0f : 0.0f;
        case Probe::Rotation: return t->GetTransform().LocalRotation();
        case Probe::PosX: return t->GetTransform().LocalPosition().x;
    }
    return 0;
}
}  // namespace

TEST_F(IllustTest, EverySlotEffectRunsItsCourseAndLandsOnItsEndState)
{
    // In Probe order and in the probe's own unit. Start and half readings get 3% of the expected
    // value on top: AppearLeft at -180 may be off by 25 + 5.4.
    const float tol[] = {0.04f, 0.04f, 22, 0.05f, 20, 20, 0, 6, 25};
    for (const EffectCase& c : kCases)
        for (bool early : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (early ? " finished early" : " natural"));
            Play({});  // gives every slot back
            // Tilt moves the shared camera, so its position and size are put back before the next
            // case.
            m_Camera->GetTransform().SetLocalPosition(platform::Vec3{0, 0, 0});
            m_Camera->SetOrthographicSize(1);
            // Reset only after the empty row, because that row reports its end through the
            // callback too.
            calls = 0;
            // This first play is only there to obtain a slot. Its picture is then put to scale 1,
            // the origin and white, and the second play finds the same slot by image name.
            Play({Entry("illust_cafe", c.effect, c.duration)});
            ASSERT_NE(Slot(), nullptr);
            Picture()->GetTransform().SetLocalScale(1);
            Picture()->GetTransform().SetLocalPosition(platform::Vec3{0, 0, 0});
            Picture()->SetColor(platform::Color::White());
            Play({Entry("illust_cafe", c.effect, c.duration)});  // the same slot, from a clean picture
            float tl = tol[static_cast<int>(c.probe)];
            ExpectNear(c.start, Read(c.probe, Slot(), m_Camera), tl + 0.03f * std::abs(c.start), "start");
            Frames(FramesFor(c.halfTime) - 1);
            if (early)
            {
                // Finishing in mid-effect must jump straight to the end state, so no frame is
                // stepped before the reading.
                layer->FinishDirection();
                ExpectNear(c.finish, Read(c.probe, Slot(), m_Camera), tl, "finish");
            }
            else
            {
                ExpectNear(c.half, Read(c.probe, Slot(), m_Camera), tl + 0.03f * std::abs(c.half), "half");
                RunToEnd(c.length + 1);
                ExpectNear(c.end, Read(c.probe, Slot(), m_Camera), tl, "end");
            }
            EXPECT_FALSE(layer->GetEnableDirection());
            // Two rows were started but one call is expected: the row replaced while still running
            // must not report an end.
            EXPECT_EQ(calls, 1);
        }
}

TEST_F(IllustTest, SlotsAreReusedByNameAndGivenBackWithAnEmptyRow)
{
    Play({Entry("illust_cafe", E::None)});
    EXPECT_EQ(calls, 1) << "no effect ends inside the call";
    UIBaseIllustSlot* first = Slot();
    Play({Entry("illust_cafe", E::FadeIn)});
    EXPECT_EQ(layer->m_List.size(), 1u);
    layer->FinishDirection();
    // A new image name adds a second slot, while the first stays in the list, inactive.
    Play({Entry("other", E::None)});
    ASSERT_EQ(layer->m_List.size(), 2u);
    EXPECT_FALSE(first->GetGameObject()->IsActiveSelf()) << "the earlier slot is put away";
    EXPECT_FALSE(Slot(1)->m_Texture->IsEnabled()) << "a missing picture leaves the widget off";
    Play({});
    EXPECT_TRUE(layer->m_List.empty());
    EXPECT_FALSE(layer->GetGameObject()->IsActiveSelf());
    // The four ends are the still picture, the finished fade, the missing picture and the empty
    // row.
    EXPECT_EQ(calls, 4);
    layer->FinishDirection();
    EXPECT_EQ(calls, 4) << "finishing an idle layer does nothing";
}

TEST_F(IllustTest, VideoHoldsTheLayerUntilTheClipEndsAndAMissingClipEndsAtOnce)
{
    Play({Entry("clip_intro", E::None, 0, VNIllustData::kTYPE::Video)});
    EXPECT_TRUE(layer->IsEnableDirection());
    Frames(5);
    layer->FinishDirection();
    EXPECT_TRUE(layer->IsEnableDirection()) << "a playing video cannot be tapped away";
    EXPECT_EQ(calls, 0);
    // Waits on the callback rather than the layer's state, for at most two seconds of frames; the
    // extra frames further down show that the end is not reported again.
    for (int i = 0; i < FramesFor(2) && calls == 0; ++i) Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(layer->m_List.empty());
    EXPECT_FALSE(layer->GetGameObject()->IsActiveSelf());
    Frames(3);
    EXPECT_EQ(calls, 1);

    // Capturing starts here, so the log holds only what the missing clip causes.
    testsupport::LogCapture log;
    Play({Entry("clip_missing", E::None, 0, VNIllustData::kTYPE::Video)});
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(layer->GetEnableDirection());
    EXPECT_TRUE(log.Contains("clip_missing"));
}
