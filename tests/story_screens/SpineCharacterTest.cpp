// The skeletal characters: the controller's rebuild, the story rig's faces, bodies, blinking and
// lips, the interrogation rigs' actions and events, and the story's character view drawing the
// rig. Rigs are small fixtures made here; the clock is stepped.
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "story_screens/StoryScreensHarness.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/ComponentTypes.h"
#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "lobby/UICommonCharacter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIResources.h"
#include "platform/ui/UISprite.h"
#include "story/UIBaseCharacter.h"
#include "story_screens/SpineAssets.h"
#include "story_screens/UISpineCharacter.h"

namespace
{
using Json = nlohmann::ordered_json;

// What RigJson should build. The defaults describe a story character with eight faces, three
// bodies and three blink frames; StorySpec and SetUp change only what differs.
struct RigSpec
{
    int faces = 8;            // mouth_/eye_/eyebrow_ 1..faces
    std::vector<int> extraFaces;  // further numbers (11, 21, ...)
    std::vector<int> bodies = {0, 1, 2};
    int blinkFrames = 3;
    int rabbitFaces = 0;      // face_1.. on a "face" slot
    bool interrogation = false;
};

// One attachment on the shared white picture. The colour is eight hex digits, red, green, blue and
// alpha, so "ff0000ff" tints the white picture to opaque red, which the last test reads back from
// the screen.
Json Att(const std::string& color = "ffffffff", float w = 20, float h = 20, float y = 0)
{
    return {{"texture", "white.png"}, {"width", w}, {"height", h}, {"y", y}, {"color", color}};
}

// A rig of the slot and attachment names the game reads; its body is a big red block.
std::string RigJson(const std::string& name, const RigSpec& spec)
{
    Json rig;
    rig["skeleton"] = {{"name", name}, {"width", 860}, {"height", 2032}};
    // The torso is 1000 above the root and the rig templates stand at y -1016, so the torso ends
    // up 16 below the origin of the rig's parent.
    rig["bones"] = Json::array({{{"name", "root"}}, {{"name", "torso"}, {"parent", "root"}, {"y", 1000}}});
    Json slots = Json::array();
    // An empty attachment name leaves the slot without one. A hidden slot keeps its attachment but
    // starts with alpha 0, which is why the tests check visibility and attachment name separately.
    auto slot = [&](const std::string& s, const std::string& att, bool hidden = false) {
        Json j = {{"name", s}, {"bone", "torso"}};
        if (!att.empty()) j["attachment"] = att;
        if (hidden) j["color"] = "00000000";
        slots.push_back(j);
    };
    Json skin = Json::object();
    // The first body in the list is the one shown at the start. With no bodies the rig has no body
    // slot at all, as for character 11.
    if (!spec.bodies.empty())
    {
        slot("body", "body_" + std::to_string(spec.bodies.front()));
        for (int b : spec.bodies) skin["body"]["body_" + std::to_string(b)] = Att("ff0000ff", 400, 1200);
    }
    // Plain numbers first, then the extra ones. For character 3 this gives 1 to 8 followed by 11,
    // 21, 31, 41 and 51, thirteen faces in all, so a face's number and its position in the list
    // differ.
    std::vector<int> faces;
    for (int n = 1; n <= spec.faces; ++n) faces.push_back(n);
    faces.insert(faces.end(), spec.extraFaces.begin(), spec.extraFaces.end());
    for (const char* part : {"eye", "eyebrow", "mouth"})
    {
        // The slot exists even without faces, only with no attachment, so looking it up on
        // character 11's rig still finds a slot.
        slot(part, faces.empty() ? "" : std::string(part) + "_1");
        for (int n : faces) skin[part][std::string(part) + "_" + std::to_string(n)] = Att("00ff00ff", 40, 10, 300);
        if (spec.interrogation)
        {
            // Interrogation rigs have a second, hidden set of face slots beside the default ones.
            // Its attachments keep the plain names, so the slot "face_eye" shows "eye_11", not
            // "face_eye_11".
            std::string face = std::string("face_") + part;
            slot(face, std::string(part) + "_1", true);
            for (int n : faces) skin[face][std::string(part) + "_" + std::to_string(n)] = Att("0000ffff", 40, 10, 300);
        }
    }
    if (spec.blinkFrames > 0)
    {
        slot("blink_eye", "blink_eye_1", true);
        for (int n = 1; n <= spec.blinkFrames; ++n) skin["blink_eye"]["blink_eye_" + std::to_string(n)] = Att();
    }
    // All rigs get the three lip frames, character 11's too, so its silence in the tests comes
    // from the game code and not from absent frames.
    slot("talk_mouth", "talk_mouth_1", true);
    for (int n = 1; n <= 3; ++n) skin["talk_mouth"]["talk_mouth_" + std::to_string(n)] = Att();
    if (spec.rabbitFaces > 0)
    {
        slot("face", "face_1");
        for (int n = 1; n <= spec.rabbitFaces; ++n) skin["face"]["face_" + std::to_string(n)] = Att();
    }
    rig["slots"] = slots;
    rig["skin"] = skin;
    rig["events"] = {{"face", Json::object()}, {"talking", Json::object()}, {"end", Json::object()}};
    Json anims = Json::object();
    // Turns pairs of time in seconds and event name into the animation's event list, in the order
    // given.
    auto events = [](std::initializer_list<std::pair<float, const char*>> list) {
        Json e = Json::array();
        for (auto [t, n] : list) e.push_back({{"time", t}, {"name", n}});
        return e;
    };
    anims["idle"] = {{"duration", 1.0}, {"events", Json::array()}};
    if (spec.interrogation)
    {
        // The loop fires the same three events as the actions, with "end" at its full second. This
        // lets a test check that the loop's events are treated differently from those of an
        // action.
        anims["talking"] = {{"duration", 1.0}, {"events", events({{0.1f, "face"}, {0.2f, "talking"}, {1.0f, "end"}})}};
        // The actions last half a second and report "end" on their last moment, which is what
        // returns the rig to the talking loop.
        for (const char* a : {"hands", "kick", "snood", "whip"})
            anims[a] = {{"duration", 0.5}, {"events", events({{0.1f, "face"}, {0.2f, "talking"}, {0.5f, "end"}})}};
    }
    rig["animations"] = anims;
    return rig.dump();
}

// Differences between the story characters: 3 has faces beyond 8, 5 skips body 2 but has 3 and 4,
// and 11 has only seven whole faces with no body or separate face parts.
RigSpec StorySpec(int code)
{
    RigSpec s;
    if (code == 3) s.extraFaces = {11, 21, 31, 41, 51};
    if (code == 5) s.bodies = {0, 1, 3, 4};
    if (code == 11)
    {
        s.faces = 0;
        s.bodies = {};
        s.rabbitFaces = 7;
    }
    return s;
}

class SpineCharacters : public StoryScreensHarness
{
protected:
    void SetUp() override
    {
        StoryScreensHarness::SetUp();
        // The second argument of AssetPath is the costume, 0 being none. Four characters with
        // three skeletons each and one for character 11 make 13, the count the rebuild test
        // expects.
        for (int code : {2, 3, 4, 5, 11})
        {
            Put("SkeletonData", UIStorySpineCharacter::AssetPath(code, 0), ".asset", RigJson("plain", StorySpec(code)));
            if (code <= 5)
                for (int k : {1, 2})
                    Put("SkeletonData", UIStorySpineCharacter::AssetPath(code, k), ".asset",
                        RigJson("costume" + std::to_string(k), StorySpec(code)));
        }
        RigSpec interro;
        // Eleven faces is the upper limit the action test relies on: a request for face 12 has to
        // end on face 11.
        interro.faces = 11;
        interro.interrogation = true;
        for (int code = 2; code <= 5; ++code)
        {
            // Each interrogation template names its own skeleton data and starts in "talking". The
            // story template further down names no data, because the rig gets its skeleton when a
            // character is set.
            std::string rigPath = "SkeletonData/interro_" + std::to_string(code);
            Put("SkeletonData", rigPath, ".asset", RigJson("interro", interro));
            Put("Spine", "spine/Prefab/Interrogate/character_" + std::to_string(code) + "_Interrogate", ".prefab",
                Json{{"name", "rig"},
                     {"position", {0, -1016}},
                     {"components",
                      {{{"type", "SkeletonAnimation"}, {"skeletonData", rigPath}, {"animationName", "talking"}},
                       {{"type", "UISpineCharacterMouthAnimation"}}}}}
                    .dump());
        }
        // Equal minimum and maximum make the wait between blinks a fixed 0.5 s, so stepping the
        // clock gives the same result on each run. The zoomed size of 1.5 is read back in the last
        // test.
        Put("Spine", "spine/Prefab/Main Episode/UIMainCharacter", ".prefab",
            Json{{"name", "story"},
                 {"position", {0, -1016}},
                 {"components",
                  {{{"type", "SkeletonAnimation"}, {"animationName", "idle"}},
                   {{"type", "UIStorySpineCharacter"}, {"m_Zoomed_Size", 1.5}, {"m_MIN_BLINK", 0.5}, {"m_MAX_BLINK", 0.5}}}}}
                .dump());
        // Every rig draws from one white picture of the skeleton bundle.
        std::ifstream png(std::string(GAME_SOURCE_DIR) + "/resources/Textures/UI/white.png", std::ios::binary);
        ASSERT_TRUE(png);
        m_SkeletonData.Set("SkeletonData/white", std::string(std::istreambuf_iterator<char>(png), {}), ".png");
        // The bundles are installed only after all Put calls, and before any test asks the
        // controller to build its rigs.
        InstallAssets();
        // The object's name matters: the renderer's start-up looks the controller up by it.
        m_Camera = platform::GameObject::Create("CharacterCamera");
        m_Spine = m_Camera->AddComponent<UISpineCharacter>();
    }
    // Any bundle name other than "Spine" goes to the skeleton data. The entry is only stored here;
    // InstallAssets has to run for it to count.
    void Put(const std::string& bundle, const std::string& path, const std::string& ext, std::string text)
    {
        (bundle == "Spine" ? m_SpineBundle : m_SkeletonData).Set(path, std::move(text), ext);
    }
    // The rig templates and skeleton data as the downloaded bundles hold them.
    void InstallAssets()
    {
        m_SpineBundle.Install("spine");
        m_SkeletonData.Install("skeletondata");
    }
    // Null when the story template could not be loaded, so a test that removes it must not use the
    // result without checking.
    UIStorySpineCharacter* Rig() { return m_Spine->m_StoryCharacter.Get(); }
    // Needs a rig with a skeleton, as both are dereferenced unchecked. Only an unknown slot name
    // is handled, with a text that no attachment has.
    std::string Shown(const char* slot)
    {
        auto* s = Rig()->m_SkeletonAnimation->GetSkeleton()->FindSlot(slot);
        return s ? s->AttachmentName() : "<no slot>";
    }
    // Slots are hidden through their alpha, not by removing the attachment, so this looks at the
    // colour. An unknown slot counts as hidden. It takes the animation so that it serves story and
    // interrogation rigs alike.
    static bool Visible(platform::skeleton::SkeletonAnimation* anim, const char* slot)
    {
        auto* s = anim->GetSkeleton()->FindSlot(slot);
        return s && s->GetColor().a > 0.5f;
    }
    // Replaces the whole equipment list, so only this one character wears anything afterwards.
    void Equip(int code, int cloth) { User().EQUIP = {{code, cloth}}; }
    // The mouth flag is written after the data is built, so a row asks for moving lips only when
    // the caller says so.
    static VNCharacterData Char(int code, int body, int face, bool mouth = false)
    {
        VNCharacterData d = UICommonCharacter::ReturnCharData(code, body, face);
        d.MOUTH = mouth;
        return d;
    }
    testsupport::ScriptBundle m_SpineBundle;
    testsupport::ScriptBundle m_SkeletonData;
    platform::GameObject* m_Camera = nullptr;
    UISpineCharacter* m_Spine = nullptr;
};
}  // namespace

TEST_F(SpineCharacters, RebuildLeavesFourInterrogationRigsAndOneStoryRigAllInactive)
{
    // The second pass shows that a rebuild replaces the rigs instead of adding to them: five
    // animations again, not ten. The search has to include inactive children, since all five are
    // inactive.
    for (int pass = 0; pass < 2; ++pass)
    {
        m_Spine->InitAllSpineCharacter();
        Frames(1);  // the old rigs go at the end of the frame
        EXPECT_EQ(m_Spine->GetSpineCharacterCount(), 4);
        ASSERT_NE(Rig(), nullptr);
        EXPECT_EQ(m_Camera->GetComponentsInChildren<platform::skeleton::SkeletonAnimation>(true).size(), 5u)
            << "pass " << pass;
        for (int code = 2; code <= 5; ++code)
            EXPECT_FALSE(m_Spine->GetInterroCharacter(code)->GetGameObject()->IsActiveSelf());
        EXPECT_FALSE(Rig()->GetGameObject()->IsActiveSelf());
    }
    // Costumes 1 and 2 of the four main characters, and character 11 without costumes.
    EXPECT_EQ(Rig()->m_SkeletonDataList.size(), 13u);
    // The fixture adds only the controller to this object, so the skeleton camera must come from
    // the controller's side.
    EXPECT_NE(m_Camera->GetComponent<platform::skeleton::SkeletonCamera>(), nullptr);
}

TEST_F(SpineCharacters, OnlyTheChosenInterrogationRigIsActive)
{
    m_Spine->InitAllSpineCharacter();
    // Code 9 has no rig, so after it all four must be inactive, including rig 3 chosen just
    // before. Position code - 2 holds here because all four templates loaded.
    for (int num : {4, 2, 5, 3, 9})
    {
        m_Spine->UpdateInterroCharacter(num);
        for (int code = 2; code <= 5; ++code)
            EXPECT_EQ(m_Spine->m_CharacterObjList[code - 2]->GetGameObject()->IsActiveSelf(), code == num)
                << num << " " << code;
    }
    m_Spine->UpdateInterroCharacter(3);
    m_Spine->HideAllInterroChar();
    for (int code = 2; code <= 5; ++code) EXPECT_FALSE(m_Spine->GetInterroCharacter(code)->GetGameObject()->IsActiveSelf());
}

TEST_F(SpineCharacters, MissingTemplatesAreLoggedAndTheirCodesDoNothing)
{
    m_SpineBundle.Remove("spine/Prefab/Interrogate/character_3_Interrogate", ".prefab");
    m_SpineBundle.Remove("spine/Prefab/Main Episode/UIMainCharacter", ".prefab");
    InstallAssets();
    // The capture has to exist before the rigs are built, since both messages are logged during
    // that call.
    testsupport::LogCapture log;
    m_Spine->InitAllSpineCharacter();
    EXPECT_TRUE(log.Contains("Failed to load prefab: spine/Prefab/Interrogate/character_3_Interrogate"));
    EXPECT_TRUE(log.Contains("[ERROR!] Failed to load story Spine prefab."));
    EXPECT_EQ(m_Spine->GetSpineCharacterCount(), 3);
    EXPECT_EQ(m_Spine->GetInterroCharacter(3), nullptr);
    EXPECT_EQ(Rig(), nullptr);
    // These calls address rigs that do not exist. They have to return without touching a null rig,
    // and IsPlayBully has to answer false.
    m_Spine->UpdateInterroAnim(3, 1, 3);
    EXPECT_FALSE(m_Spine->IsPlayBully(3));
    m_Spine->UpdateStoryCharacter(2, Char(2, 0, 1));
    m_Spine->HideStoryChar();
    m_Spine->UpdateInterroCharacter(3);
    EXPECT_FALSE(m_Spine->GetInterroCharacter(2)->GetGameObject()->IsActiveSelf());
}

TEST_F(SpineCharacters, StoryCharacterWithoutDataStaysAsItWas)
{
    m_Spine->InitAllSpineCharacter();
    // No data on a fresh rig: nothing is stored and the rig stays inactive. Later, the same call
    // for character 3 must leave character 2 on screen, with mouth 2.
    m_Spine->UpdateStoryCharacter(2, std::nullopt);
    EXPECT_FALSE(Rig()->m_MyCharacterData);
    EXPECT_FALSE(Rig()->GetGameObject()->IsActiveSelf());
    m_Spine->UpdateStoryCharacter(2, Char(2, 1, 2));
    m_Spine->UpdateStoryCharacter(3, std::nullopt);
    ASSERT_TRUE(Rig()->m_MyCharacterData);
    EXPECT_EQ(Rig()->m_MyCharacterData->CODE, 2);
    EXPECT_EQ(Shown("mouth"), "mouth_2");
    EXPECT_TRUE(Rig()->GetGameObject()->IsActiveSelf());
}

TEST_F(SpineCharacters, StoryRigTakesSkeletonFaceAndBodyOfTheRow)
{
    struct Case
    {
        int code, body, face, cloth;
        std::string skeleton, mouth, eye, body_;
        bool blinks;
        size_t blinkFrames;
    } cases[] = {
        // Character 3's face 51 is its thirteenth face, and it does not blink.
        {3, 0, 51, 0, "char_3_SkeletonData", "mouth_51", "eye_51", "body_0", false, 3},
        {3, 1, 21, 0, "char_3_SkeletonData", "mouth_21", "eye_21", "body_1", true, 3},
        {3, 0, 8, 0, "char_3_SkeletonData", "mouth_8", "eye_8", "body_0", true, 3},
        // Body 3 of character 5 is the costume-free skeleton's appended body, whatever is worn.
        {5, 3, 1, 361, "char_5_SkeletonData", "mouth_1", "eye_1", "body_3", true, 3},
        {5, 1, 2, 361, "char_5_2_SkeletonData", "mouth_2", "eye_2", "body_1", true, 3},
        // Character 5's face 7 blinks without its first blink frame.
        {5, 0, 7, 0, "char_5_SkeletonData", "mouth_7", "eye_7", "body_0", true, 2},
        {2, 0, 1, 363, "char_2_2_SkeletonData", "mouth_1", "eye_1", "body_0", true, 3},
        {2, 0, 1, 362, "char_2_1_SkeletonData", "mouth_1", "eye_1", "body_0", true, 3},
        {2, 0, 1, 368, "char_2_SkeletonData", "mouth_1", "eye_1", "body_0", true, 3},
        {2, 3, 6, 0, "char_2_SkeletonData", "mouth_6", "eye_6", "body_2", false, 3},
    };
    m_Spine->InitAllSpineCharacter();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.body) + "/" + std::to_string(c.face));
        // The costume is set first because the skeleton is chosen from the equipment when the
        // character is updated.
        Equip(c.code, c.cloth);
        // From a blinking face of the same character.
        m_Spine->UpdateStoryCharacter(c.code, Char(c.code, 0, 1));
        // Face 1 was blinking just before, so a case that expects no blinking also proves that a
        // running loop was stopped.
        m_Spine->UpdateStoryCharacter(c.code, Char(c.code, c.body, c.face));
        auto* anim = Rig()->m_SkeletonAnimation.Get();
        EXPECT_EQ(anim->GetSkeletonData()->Name(), "SkeletonData/" + c.skeleton + ".asset");
        EXPECT_EQ(Shown("mouth"), c.mouth);
        EXPECT_EQ(Shown("eye"), c.eye);
        EXPECT_EQ(Shown("body"), c.body_);
        EXPECT_EQ(Rig()->IsBlinkLoopRunning(), c.blinks);
        // Normally all three frames of the rig; for character 5's face 7 the list drops
        // "blink_eye_1" and holds two.
        EXPECT_EQ(Rig()->m_BlinkEyeAttachment.size(), c.blinkFrames);
        EXPECT_TRUE(Rig()->GetGameObject()->IsActiveSelf());
        if (!c.blinks) { EXPECT_TRUE(Visible(anim, "eye") && !Visible(anim, "blink_eye")); }
    }
    // The loop ended on character 2, so the shortened list of character 5 must have been replaced
    // by a full one. The next call shortens it again.
    EXPECT_EQ(Rig()->m_BlinkEyeAttachment.front(), "blink_eye_1");
    Rig()->SetCharacter(Char(5, 0, 7));
    EXPECT_EQ(Rig()->m_BlinkEyeAttachment.front(), "blink_eye_2");
}

TEST_F(SpineCharacters, CharacterElevenTakesWholeFacesAndNeverBlinksOrTalks)
{
    m_Spine->InitAllSpineCharacter();
    // The voice runs first, so the lips cannot be still merely because nobody speaks.
    StartVoice();
    m_Spine->UpdateStoryCharacter(11, Char(11, 0, 3));
    EXPECT_EQ(Shown("face"), "face_3");
    EXPECT_FALSE(Rig()->IsBlinkLoopRunning());
    Rig()->SetMouthAnimation(true);
    EXPECT_FALSE(Rig()->IsTalkLoopRunning());
    Frames(20);
    EXPECT_FALSE(Rig()->IsBlinkLoopRunning());
    // Face 9 is beyond the seven faces of this rig, yet the answer is still true: for this
    // character it does not depend on a valid face.
    EXPECT_TRUE(Rig()->ISNonBlink(11, 9));
}

TEST_F(SpineCharacters, RefusedFacesAndMissingSkeletonsChangeNothingVisible)
{
    m_Spine->InitAllSpineCharacter();
    m_Spine->UpdateStoryCharacter(2, Char(2, 0, 2));
    testsupport::LogCapture log;
    // Character 2 has faces 1 to 8, so 0 and 9 lie just outside on either side. Both are logged
    // and mouth 2 stays.
    Rig()->ChangeFace(0);
    EXPECT_TRUE(log.Contains("[WARNING!] FACE INDEX CANNOT BE SMALLER THEN 1"));
    Rig()->ChangeFace(9);
    EXPECT_TRUE(log.Contains("[WARNING!] FACE NUMBER OUT OF RANGE"));
    EXPECT_EQ(Shown("mouth"), "mouth_2");
    // A character without skeleton data: logged, and the rig keeps nothing to draw.
    m_Spine->UpdateStoryCharacter(7, Char(7, 0, 1));
    EXPECT_TRUE(log.Contains("char_7_SkeletonData"));
    EXPECT_EQ(Rig()->m_SkeletonAnimation->GetSkeleton(), nullptr);
    EXPECT_TRUE(Rig()->m_EyeBrowAttachment.empty());
    // With no skeleton loaded, the lips have nothing to run on, so the request must not start a
    // loop.
    Rig()->SetMouthAnimation(true);
    EXPECT_FALSE(Rig()->IsTalkLoopRunning());
    // The text is compared letter by letter with what the game returns, spelling included.
    EXPECT_EQ(Rig()->GetBodyAttName(), "Caracter With No Bodyslot.");
}

TEST_F(SpineCharacters, LipsHoldTheFirstFrameWithoutVoiceAndCycleWithIt)
{
    m_Spine->InitAllSpineCharacter();
    m_Spine->UpdateStoryCharacter(2, Char(2, 0, 1));
    auto* anim = Rig()->m_SkeletonAnimation.Get();
    // Without a voice the talking mouth replaces the normal one but stays on its first frame, and
    // no loop runs.
    Rig()->SetMouthAnimation(true);
    EXPECT_FALSE(Rig()->IsTalkLoopRunning());
    EXPECT_EQ(Shown("talk_mouth"), "talk_mouth_1");
    EXPECT_TRUE(Visible(anim, "talk_mouth"));
    EXPECT_FALSE(Visible(anim, "mouth"));

    StartVoice();
    // The request is repeated because the first one, made in silence, started no loop.
    Rig()->SetMouthAnimation(true);
    EXPECT_TRUE(Rig()->IsTalkLoopRunning());
    std::vector<std::string> seen = {Shown("talk_mouth")};
    for (int i = 0; i < 40; ++i)
    {
        Frames(1);
        // A frame is recorded only when it differs from the last one, so the list holds the order
        // of the frames and not how long each was held.
        if (Shown("talk_mouth") != seen.back()) seen.push_back(Shown("talk_mouth"));
    }
    // Guards the iterator range in the next check, which would run past the end of a shorter list.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4),
              (std::vector<std::string>{"talk_mouth_1", "talk_mouth_2", "talk_mouth_3", "talk_mouth_1"}));
    Rig()->SetMouthAnimation(false);
    EXPECT_FALSE(Rig()->IsTalkLoopRunning());
    EXPECT_TRUE(Visible(anim, "mouth"));
    EXPECT_FALSE(Visible(anim, "talk_mouth"));
}

TEST_F(SpineCharacters, NonBlinkingFaceStopsTheBlinkAndOpensTheEyes)
{
    m_Spine->InitAllSpineCharacter();
    m_Spine->UpdateStoryCharacter(2, Char(2, 0, 1));
    ASSERT_TRUE(Rig()->IsBlinkLoopRunning());
    auto* anim = Rig()->m_SkeletonAnimation.Get();
    // The loop alternates open eyes (0.5 s) and blink frames.
    bool sawBlink = false, sawOpen = false;
    // The two flags collect over the whole run, since no single frame can show both open eyes and
    // a blink. The run must be longer than the fixed 0.5 s wait.
    for (int i = 0; i < 120; ++i)
    {
        Frames(1);
        sawBlink = sawBlink || Visible(anim, "blink_eye");
        sawOpen = sawOpen || (Visible(anim, "eye") && !Visible(anim, "blink_eye"));
    }
    EXPECT_TRUE(sawBlink);
    EXPECT_TRUE(sawOpen);
    // Face 6 of character 2 does not blink. The change may fall in the middle of a blink, so the
    // eyes must be put back as well as the loop ended.
    m_Spine->UpdateStoryCharacter(2, Char(2, 0, 6));
    EXPECT_FALSE(Rig()->IsBlinkLoopRunning());
    EXPECT_TRUE(Visible(anim, "eye"));
    EXPECT_FALSE(Visible(anim, "blink_eye"));
    // Hiding the rig ends its loops.
    m_Spine->UpdateStoryCharacter(2, Char(2, 0, 1));
    // Both loops, blink and lips, are running before the rig is hidden, so the two checks after it
    // mean something.
    StartVoice();
    Rig()->SetMouthAnimation(true);
    m_Spine->HideStoryChar();
    EXPECT_FALSE(Rig()->IsBlinkLoopRunning());
    EXPECT_FALSE(Rig()->IsTalkLoopRunning());
}

TEST_F(SpineCharacters, InterrogationActionsFollowTheirEvents)
{
    m_Spine->InitAllSpineCharacter();
    m_Spine->UpdateInterroCharacter(3);
    UISpineCharacterMouthAnimation* rig = m_Spine->GetInterroCharacter(3);
    auto* anim = rig->skeletonAnimation.Get();
    Frames(1);
    // The id identifies the entry on track 0. An unchanged id later shows that the animation went
    // on, while an equal name alone could also be a restart.
    const uint64_t loopId = anim->GetState()->GetCurrent(0)->id;

    // The talking loop's own events: "talking" starts no lips, "end" only clears the flag.
    rig->m_isPlayingBully = true;
    Frames(70);
    EXPECT_FALSE(rig->IsMouthLoopRunning());
    EXPECT_FALSE(rig->m_isPlayingBully);
    EXPECT_EQ(anim->GetState()->GetCurrent(0)->id, loopId);
    EXPECT_FALSE(rig->a_IsSetFace) << "a face event in the loop keeps the default face";

    // A kick with face 12 shows face 11 on its "face" event and the lips on "talking".
    m_Spine->UpdateInterroAnim(3, 12, 3);
    EXPECT_TRUE(m_Spine->IsPlayBully(3));
    const uint64_t kickId = anim->GetState()->GetCurrent(0)->id;
    EXPECT_EQ(anim->GetState()->GetCurrent(0)->AnimationName(), "kick");
    Frames(9);  // past 0.1 s
    EXPECT_TRUE(rig->a_IsSetFace);
    EXPECT_EQ(anim->GetSkeleton()->FindSlot("face_eye")->AttachmentName(), "eye_11");
    EXPECT_EQ(anim->GetSkeleton()->FindSlot("face_mouth")->AttachmentName(), "mouth_11");
    EXPECT_TRUE(Visible(anim, "face_eye"));
    // The default eyebrow is hidden while the second set of face slots is shown, otherwise two
    // faces would be drawn over each other.
    EXPECT_FALSE(Visible(anim, "eyebrow"));
    // The same action again only changes the stored face.
    m_Spine->UpdateInterroAnim(3, 4, 3);
    EXPECT_EQ(rig->curFaceIndex, 4);
    EXPECT_EQ(anim->GetState()->GetCurrent(0)->id, kickId);
    Frames(8);  // past 0.2 s
    EXPECT_TRUE(rig->IsMouthLoopRunning());
    EXPECT_TRUE(Visible(anim, "talk_mouth"));
    // The 9 + 8 + 20 frames since the kick began reach past its "end" event, which clears the
    // flag, resets the action number and brings the talking loop back.
    Frames(20);  // past the end
    EXPECT_FALSE(m_Spine->IsPlayBully(3));
    EXPECT_EQ(rig->curAnimationIndex, 0);
    EXPECT_EQ(anim->GetState()->GetCurrent(0)->AnimationName(), "talking");
    EXPECT_TRUE(anim->GetState()->GetCurrent(0)->loop);
    // Hiding the rig stops its lips.
    m_Spine->HideAllInterroChar();
    EXPECT_FALSE(rig->IsMouthLoopRunning());
    EXPECT_TRUE(rig->m_isIdle);
}

TEST_F(SpineCharacters, InterrogationLipsCycleOneTwoThreeAtTheirPace)
{
    m_Spine->InitAllSpineCharacter();
    m_Spine->UpdateInterroCharacter(2);
    UISpineCharacterMouthAnimation* rig = m_Spine->GetInterroCharacter(2);
    auto* talk = rig->skeletonAnimation->GetSkeleton()->FindSlot("talk_mouth");
    // No voice is started here: unlike the story rig, this one cycles its lips on request alone.
    rig->SetMouthAnimation(true);
    std::vector<std::string> seen = {talk->AttachmentName()};
    // Entry i is the frame on which seen[i + 1] appeared, so differences between neighbours give
    // how long a lip frame was held.
    std::vector<int> changedAt;
    for (int frame = 1; frame <= 60; ++frame)
    {
        Frames(1);
        if (talk->AttachmentName() != seen.back())
        {
            seen.push_back(talk->AttachmentName());
            changedAt.push_back(frame);
        }
    }
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5),
              (std::vector<std::string>{"talk_mouth_1", "talk_mouth_2", "talk_mouth_3", "talk_mouth_1", "talk_mouth_2"}));
    // Each step is 0.05 s and then one more frame.
    for (size_t i = 1; i < changedAt.size(); ++i)
    {
        double step = (changedAt[i] - changedAt[i - 1]) * testsupport::kStep;
        // The wait can end only on a whole frame, so a step may take one frame more than the
        // minimum. With a clock step of 1/60 s, for example, 0.05 s is 3 frames and the bounds
        // allow 4 or 5. The 1e-9 absorbs rounding.
        EXPECT_GE(step, 0.05 + testsupport::kStep - 1e-9);
        EXPECT_LE(step, 0.05 + 2 * testsupport::kStep + 1e-9);
    }
    EXPECT_FALSE(rig->m_isIdle);
    EXPECT_TRUE(rig->GetBlusher(2, 7));
    EXPECT_FALSE(rig->GetBlusher(2, 6));
}

TEST_F(SpineCharacters, StoryRowDrawsTheRigIntoTheCharacterView)
{
    StartRenderer();  // finds "CharacterCamera" as the game's controller
    ASSERT_EQ(GameManager::Instance()->spineController(), m_Spine);
    m_Spine->InitAllSpineCharacter();
    // The character layer again, now under the UI root, with the game's own view template.
    RegisterGameComponent<UICommonCharacter>("UICommonCharacter");
    // Registered under the path the story itself asks for, so the story builds this view through
    // its normal route.
    frame_detail::RegisterTemplate(Constants::kPREFAB_UI_STORY_CHARACTER, [](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create("UICharacter", parent);
        go->AddComponent<platform::ui::UIPanel>()->SetDepth(10);
        go->AddComponent<UIBaseCharacter>();
        return go;
    });
    // The existing character layer has to go first, so that the event below creates one from the
    // template just registered.
    GameManager::Instance()->Pop<UIBaseCharacter>();
    Story()->OnCharacterEvent<UIBaseCharacter>(Constants::kPREFAB_UI_STORY_CHARACTER);
    VNStoryData row = Row(1, "Hello there.");
    row.CHARACTER = {Char(2, 0, 2)};
    // This effect brings in the zoomed size that the scale check further down reads.
    row.CHARACTER[0].EFFECT = VNCharacterData::kEFFECT::ZoomStay;
    LoadRows({row});
    Play();
    RunUntilIdle();
    Frames(2);
    auto* layer = dynamic_cast<UIBaseCharacter*>(Story()->m_Character.Get());
    ASSERT_NE(layer, nullptr);
    auto* view = dynamic_cast<UICommonCharacter*>(layer->m_CharacterSlot.Get());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->m_RenderTexture);
    EXPECT_EQ(view->m_CharacterTexture->GetMainTexture(), view->m_RenderTexture);
    // The camera has to draw into the same texture that the view displays; with two different ones
    // the rig would be drawn but not seen.
    EXPECT_EQ(m_Camera->GetComponent<platform::skeleton::SkeletonCamera>()->GetTargetTexture(), view->m_RenderTexture);
    EXPECT_TRUE(Rig()->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(Shown("mouth"), "mouth_2");
    // The zoom takes the story rig's zoomed size.
    EXPECT_FLOAT_EQ(view->m_CharacterTexture->GetTransform().LocalScale().x, 1.5f);
    const std::string png = GAME_TEST_BINARY_DIR "/story_spine_character.png";
    ASSERT_TRUE(platform::render::Renderer::Get().SaveScreenshot(png));
    // The rig's red body stands in the middle of the screen, above the talk box.
    platform::Color body = platform::render::Renderer::Get().PixelAt(360, 600);
    EXPECT_GT(body.r, 0.8f);
    EXPECT_LT(body.g, 0.2f);
    // A point near the left edge, outside the body. It must not be strongly red, so the first
    // reading comes from the rig and not from a screen filled with red.
    platform::Color side = platform::render::Renderer::Get().PixelAt(20, 600);
    EXPECT_LT(side.r, 0.5f);
}
