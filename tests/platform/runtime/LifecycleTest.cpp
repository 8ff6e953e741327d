/*
 * Records component callbacks in one global list and compares it with exact sequences, which pins
 * down when objects awake, start, update and die. The tracing component appends its id and the
 * callback's name, and the fixture empties the list after the engine is set up. Creating objects
 * and adding components act at once, while starts, updates and final destruction happen as frames
 * run, so the tests alternate calls with frames. Handles, lookups, scene resets and world
 * transforms are checked directly, without the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace
{
std::vector<std::string> g_Trace;

class Tracer : public Component
{
public:
    explicit Tracer(std::string id) : m_Id(std::move(id)) {}
    // Runs inside Update after the trace entry, so whatever it creates or destroys is recorded
    // after that entry.
    std::function<void(Tracer*)> onUpdate;

protected:
    void Awake() override { g_Trace.push_back(m_Id + ".Awake"); }
    void OnEnable() override { g_Trace.push_back(m_Id + ".OnEnable"); }
    void Start() override { g_Trace.push_back(m_Id + ".Start"); }
    void Update() override
    {
        g_Trace.push_back(m_Id + ".Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { g_Trace.push_back(m_Id + ".LateUpdate"); }
    void OnDisable() override { g_Trace.push_back(m_Id + ".OnDisable"); }
    void OnDestroy() override { g_Trace.push_back(m_Id + ".OnDestroy"); }

private:
    std::string m_Id;
};

class LifecycleTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The list is global, so entries left by an earlier test, its tear-down included, would
        // otherwise show up in this one.
        g_Trace.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, OrderOfCallbacksOverTwoFramesAndDestruction)
{
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Tracer>("a");
    // No frame has run yet: Awake and OnEnable are called from within AddComponent when the object
    // is active.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(2);
    GameObject::Destroy(go);
    EXPECT_EQ(g_Trace.back(), "a.LateUpdate") << "destruction is deferred to the end of the frame";
    Frames(1);
    // Start runs once, ahead of the first Update. The third frame adds no update, because an
    // object already marked for destruction only gets OnDisable and OnDestroy.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                                  "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation)
{
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    // The child's own flag is on, but its parent is inactive, so adding the component calls
    // nothing yet.
    child->AddComponent<Tracer>("c");
    Frames(1);
    EXPECT_TRUE(g_Trace.empty());
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
    g_Trace.clear();
    parent->SetActive(false);
    // No frame runs in between, so OnDisable must come from within SetActive, and it reaches
    // components on children too.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"c.OnDisable"}));
    // The parent's state changes only the hierarchy answer. The child's own flag stays set, so it
    // comes back when the parent does.
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActiveSelf());
}

TEST_F(LifecycleTest, ObjectsCreatedOrDestroyedDuringUpdate)
{
    GameObject* spawner = GameObject::Create("spawner");
    GameObject* victim = GameObject::Create("victim");
    auto* s = spawner->AddComponent<Tracer>("s");
    victim->AddComponent<Tracer>("v");
    int spawned = 0;
    s->onUpdate = [&](Tracer*) {
        // Acts in the first update only. Without the counter the second frame would create another
        // object and use the victim after it is gone.
        if (spawned++ == 0)
        {
            GameObject::Create("new")->AddComponent<Tracer>("n");
            GameObject::Destroy(victim);
        }
    };
    // Drops the Awake and OnEnable entries that adding the two components has already made.
    g_Trace.clear();
    // Pending starts all run before the first Update, so v still starts although s destroys it
    // before its own Update comes.
    Frames(1);
    // The new component awakes at once but starts next frame; the victim is skipped once destroyed.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"s.Start", "v.Start", "s.Update", "n.Awake", "n.OnEnable",
                                                  "s.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
    g_Trace.clear();
    Frames(1);
    // The new component starts before the older one updates, because a frame handles starts first;
    // within the updates, s keeps its place ahead of n.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(LifecycleTest, HandlesReadEmptyOnceTheObjectIsGone)
{
    GameObject* go = GameObject::Create("x");
    auto* t = go->AddComponent<Tracer>("x");
    Handle<GameObject> hg(go);
    Handle<Tracer> ht(t);
    // Converting to a handle of the base type must keep following the same component, so this one
    // empties together with ht.
    Handle<Component> hc = ht;
    GameObject::Destroy(go);
    // Between Destroy and the end of the frame the handle still tests true while IsLive is already
    // false. Code that must not touch a dying object has to ask IsLive.
    EXPECT_TRUE(hg);
    EXPECT_FALSE(hg.IsLive());
    Frames(1);
    EXPECT_FALSE(hg);
    EXPECT_FALSE(ht);
    EXPECT_FALSE(hc);
    EXPECT_EQ(ht.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject)
{
    GameObject* go = GameObject::Create("x");
    auto* t = go->AddComponent<Tracer>("x");
    GameObject::Destroy(t);
    // The lookup leaves the component out at once, although its OnDestroy runs only in the next
    // frame.
    EXPECT_EQ(go->GetComponent<Tracer>(), nullptr);
    Frames(1);
    EXPECT_EQ(g_Trace.back(), "x.OnDestroy");
    EXPECT_EQ(GameObject::Find("x"), go);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesOnly)
{
    GameObject* go = GameObject::Create("x");
    auto* t = go->AddComponent<Tracer>("x");
    Frames(1);
    g_Trace.clear();
    t->SetEnabled(false);
    Frames(1);
    // The frame after disabling adds neither Update nor LateUpdate.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"x.OnDisable"}));
    t->SetEnabled(true);
    // Enabling again calls OnEnable within the call, with no frame needed.
    EXPECT_EQ(g_Trace.back(), "x.OnEnable");
}

TEST_F(LifecycleTest, ResetSceneKeepsPersistentRoots)
{
    GameObject* keep = GameObject::Create("keep");
    keep->SetPersistent(true);
    // The child is not marked persistent itself; it survives because its root is.
    GameObject::Create("child", keep);
    GameObject::Create("drop");
    engine().ResetScene();
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(GameObject::Find("keep/child"), nullptr);
    EXPECT_EQ(GameObject::Find("drop"), nullptr);
}

namespace
{
// Two empty types, so that a search by type can be tried on one found only on an active object and
// on one found only on an inactive object.
class Marker : public Component
{
};
class OtherMarker : public Component
{
};
}  // namespace

TEST_F(LifecycleTest, FindByTagNameAndType)
{
    GameObject* root = GameObject::Create("UI Root");
    root->SetTag("UIRoot");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* button = GameObject::Create("Button", panel);
    button->AddComponent<Marker>();
    GameObject* hidden = GameObject::Create("Hidden", panel);
    // Gives the tag search a second candidate, which it must leave out because the object is
    // inactive.
    hidden->SetTag("UIRoot");
    hidden->AddComponent<OtherMarker>();
    hidden->SetActive(false);

    struct Case
    {
        const char* query;
        GameObject* expected;
    };
    // A bare name matches at any depth, while a name with slashes is followed down from the root.
    // "Hidden" exists but is inactive, so it is not found.
    for (const Case& c : {Case{"Button", button}, Case{"UI Root/Panel/Button", button}, Case{"Hidden", nullptr},
                          Case{"Missing", nullptr}, Case{"UI Root/Panel", panel}})
        EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;

    EXPECT_EQ(GameObject::FindWithTag("UIRoot"), root);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("UIRoot").size(), 1u) << "inactive objects are not found by tag";
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), button->GetComponent<Marker>());
    EXPECT_EQ(GameObject::FindObjectOfType<OtherMarker>(), nullptr);
    // The argument true lets the search include inactive objects.
    EXPECT_EQ(GameObject::FindObjectOfType<OtherMarker>(true), hidden->GetComponent<OtherMarker>());
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), button->GetComponent<Marker>());
    EXPECT_EQ(panel->FindChild("Button"), button);
    EXPECT_EQ(button->GetPath(), "UI Root/Panel/Button");
}

TEST_F(LifecycleTest, WorldTransformFollowsParents)
{
    GameObject* parent = GameObject::Create("p");
    parent->GetTransform().SetLocalPosition({100, 50, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("c", parent);
    child->GetTransform().SetLocalPosition({10, 0, 0});
    // The child's 10 is scaled by the parent's 2 and added to its 100, giving 120; y is 50 plus
    // nothing.
    Vec3 w = child->GetTransform().Position();
    EXPECT_FLOAT_EQ(w.x, 120);
    EXPECT_FLOAT_EQ(w.y, 50);
    // Setting the world position works back to a local one: (0 - 100) / 2 = -50.
    child->GetTransform().SetPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(child->GetTransform().LocalPosition().x, -50);
    parent->GetTransform().SetLocalRotation(90);
    child->GetTransform().SetLocalPosition({10, 0, 0});
    w = child->GetTransform().Position();
    // A quarter turn takes the scaled offset (20, 0) to (0, 20), so the child lands at (100, 50 +
    // 20). The tolerance allows for rounding in the rotation.
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 70, 1e-4);
}
