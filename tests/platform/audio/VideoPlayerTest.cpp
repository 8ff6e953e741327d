/*
 * Checks that a video player shows the right picture for the time played, reports the end of a
 * clip once per pass, and reports an end even when there is no clip to show. Clips are JSON files
 * that list frames with a rate, or hold one still for a given length. MakePlayer puts a player on
 * a hidden view and counts its reports; a test then sets a clip, activates the view, which starts
 * playback, and steps frames of 1/64 s.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/VideoPlayer.h"
#include "platform/runtime/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::audio;

namespace
{
std::string Fixture(const std::string& name) { return std::string(GAME_FIXTURES_DIR) + "/audio/video/" + name; }

class VideoPlayerTest : public testsupport::EngineTest
{
protected:
    // A player on an inactive view, as a slot holds it until it shows a clip.
    VideoPlayer* MakePlayer()
    {
        view = GameObject::Create("RootOfVideo");
        view->SetActive(false);
        auto* p = view->AddComponent<VideoPlayer>();
        // Both handlers are attached while the view is still inactive, so no report can come
        // before the counters listen.
        p->OnLoopPointReached.Subscribe([this](VideoPlayer*) { ++ends; });
        p->OnErrorReceived.Subscribe([this](VideoPlayer*, const std::string& e) { errors.push_back(e); });
        return p;
    }
    GameObject* view = nullptr;
    int ends = 0;
    std::vector<std::string> errors;
};
}  // namespace

TEST_F(VideoPlayerTest, AClipEndsOnceAtItsLength)
{
    auto clip = VideoClip::LoadFile(Fixture("door.json"));
    ASSERT_TRUE(clip);
    // Three frames at 4 a second would fill just 0.75 s, so the length is not worked out from the
    // frames here.
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0);
    auto* player = MakePlayer();
    player->SetClip(clip);
    view->SetActive(true);  // showing the view starts the clip
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->CurrentFrameName(), "door_000.png");
    Frames(16);  // 0.25 s at 4 frames a second
    EXPECT_EQ(player->CurrentFrameName(), "door_001.png");
    // 16 + 111 = 127 frames, or 1.984 s, one frame short of the end.
    Frames(111);
    EXPECT_EQ(player->CurrentFrameName(), "door_002.png");  // the last frame holds to the end
    EXPECT_EQ(ends, 0);
    Frames(1);  // 2.0 s
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    Frames(300);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, ALoopingClipReportsEveryPass)
{
    auto clip = VideoClip::LoadFile(Fixture("sky.json"));  // a still held 1.5 s
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), 1u);
    auto* player = MakePlayer();
    player->SetClip(clip);
    player->SetLooping(true);
    view->SetActive(true);
    // 1.5 s is 96 frames, so this is exactly three passes.
    Frames(96 * 3);
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, AMissingClipReportsAnErrorAndEndsInsteadOfWaitingForever)
{
    testsupport::LogCapture log;
    std::string why;
    auto clip = VideoClip::LoadFile(Fixture("no_such_clip.json"), &why);
    EXPECT_FALSE(clip);
    auto* player = MakePlayer();
    player->SetMissingClip("no_such_clip", why);
    view->SetActive(true);
    EXPECT_EQ(ends, 0);  // never inside the caller's own call
    // The error and the end both arrive on the next frame, and the end comes once, so code that
    // waits for a clip to finish can go on.
    Frames(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no_such_clip"), std::string::npos);
    EXPECT_EQ(ends, 1);
    Frames(10);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log.Contains("[ERROR!]"));
}

TEST_F(VideoPlayerTest, BrokenClipsAreRefused)
{
    testsupport::TempDir dir;
    std::ifstream png(Fixture("sky.png"), std::ios::binary);
    std::string pngBytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    // A copy of a real picture, so the cases that name ok.png are refused for their other flaw and
    // not for the image.
    std::ofstream(dir.File("ok.png"), std::ios::binary) << pngBytes;
    std::ofstream(dir.File("text.png")) << "not a picture";
    struct Case
    {
        const char* name;
        const char* json;
    } cases[] = {
        {"not-json", "{fps: 4"},
        {"no-frames", "{\"fps\": 4}"},
        {"zero-fps", "{\"fps\": 0, \"frames\": [\"ok.png\"]}"},
        {"missing-frame", "{\"fps\": 4, \"frames\": [\"ok.png\", \"gone.png\"]}"},
        {"frame-not-png", "{\"fps\": 4, \"frames\": [\"text.png\"]}"},
        {"escaping-frame", "{\"fps\": 4, \"frames\": [\"../ok.png\"]}"},
        {"absolute-frame", "{\"still\": \"/etc/hostname\", \"length\": 1}"},
        {"still-without-length", "{\"still\": \"ok.png\"}"},
        {"negative-length", "{\"still\": \"ok.png\", \"length\": -2}"},
    };
    for (auto& c : cases)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before LoadFile reads it.
        std::ofstream(dir.File(std::string(c.name) + ".json")) << c.json;
        std::string why;
        EXPECT_FALSE(VideoClip::LoadFile(dir.File(std::string(c.name) + ".json"), &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
    // The same picture may be listed twice: 2 frames at 2 a second last 1.0 s.
    std::ofstream(dir.File("good.json")) << "{\"fps\": 2, \"frames\": [\"ok.png\", \"ok.png\"]}";
    auto good = VideoClip::LoadFile(dir.File("good.json"));
    ASSERT_TRUE(good);
    EXPECT_DOUBLE_EQ(good->Length(), 1.0);  // frames over the frame rate
}
