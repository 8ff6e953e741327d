/*
 * Fits the UI into the render target and converts points between screen pixels, world units and UI
 * units. The root scales itself so that the visible UI height spans two world units, and a camera
 * turns world units into target pixels with one matrix whose inverse serves the way back. The free
 * functions at the end chain these two steps, looking up the main camera and the root when none is
 * passed.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UITemplateReader.h"
#include "platform/ui/UIWidget.h"

namespace platform::ui
{
namespace
{
Vec2 ScreenSize()
{
    auto& r = render::Renderer::Get();
    if (r.IsReady() && r.Width() > 0 && r.Height() > 0)
        return {static_cast<float>(r.Width()), static_cast<float>(r.Height())};
    return {static_cast<float>(UIRoot::kDesignWidth), static_cast<float>(UIRoot::kDesignHeight)};
}
}  // namespace

float UIRoot::PixelsPerUnit() const
{
    Vec2 s = ScreenSize();
    float w = m_ManualWidth > 0 ? static_cast<float>(m_ManualWidth) : kDesignWidth;
    float h = m_ManualHeight > 0 ? static_cast<float>(m_ManualHeight) : kDesignHeight;
    // The smaller ratio keeps the whole manual area visible: a 1080 x 2340 target gives min(1.5,
    // 1.83) = 1.5, and ActiveSize then reports 720 x 1560.
    return std::min(s.x / w, s.y / h);
}

Vec2 UIRoot::ActiveSize() const
{
    Vec2 s = ScreenSize();
    float ppu = PixelsPerUnit();
    return ppu > 0 ? Vec2{s.x / ppu, s.y / ppu} : Vec2{kDesignWidth, kDesignHeight};
}

void UIRoot::UpdateScale()
{
    float h = ActiveSize().y;
    if (h <= 0) return;
    float s = 2.f / h;
    Vec3 cur = GetTransform().LocalScale();
    // The scale is only about 0.0016, hence the tiny tolerance; an unchanged one leaves the
    // transform untouched.
    if (std::fabs(cur.x - s) > 1e-9f || std::fabs(cur.y - s) > 1e-9f) GetTransform().SetLocalScale({s, s, s});
}

void UIRoot::Awake()
{
    UpdateScale();
    UIEventSystem::Install();
}

UIRoot* UIRoot::Find()
{
    // A tagged object without a UIRoot does not end the search; the lookup by type follows.
    if (GameObject* g = GameObject::FindWithTag("UIRoot"))
        if (auto* r = g->GetComponent<UIRoot>()) return r;
    return GameObject::FindObjectOfType<UIRoot>();
}

GameObject* UIRoot::CreateDefault(const std::string& name)
{
    GameObject* root = GameObject::Create(name);
    root->SetTag("UIRoot");
    root->AddComponent<UIRoot>();
    root->AddComponent<UIPanel>();
    GameObject* cam = GameObject::Create("Camera", root);
    cam->SetTag("MainCamera");
    cam->AddComponent<UICamera>();
    return root;
}

void UICamera::Awake() { UIEventSystem::Install(); }

Vec2 UICamera::TargetSize() const
{
    if (m_TargetTexture) return {static_cast<float>(m_TargetTexture->Width()), static_cast<float>(m_TargetTexture->Height())};
    return ScreenSize();
}

Affine2D UICamera::WorldToScreenMatrix() const
{
    Vec2 t = TargetSize();
    const Transform& tr = GetTransform();
    // Only position and rotation are taken. A camera under the root inherits its scale of about
    // 0.0016, which would otherwise distort the pixel mapping.
    Vec2 pos = tr.Position().XY();
    float rot = tr.Rotation();
    float half = m_OrthographicSize > 1e-6f ? m_OrthographicSize : 1e-6f;
    // A target 1560 pixels high and size 1 give 780 pixels per unit, so for a camera at the origin
    // world y = 1 lands on 780 - 780 = 0, the top edge.
    float k = (t.y / 2) / half;  // pixels per world unit
    // Into camera space (undo position and rotation), then scale and flip y into pixels.
    Affine2D view = Affine2D::TRS(pos, rot, {1, 1}).Inverse();
    Affine2D proj{k, 0, 0, -k, t.x / 2, t.y / 2};
    return proj * view;
}

Vec2 UICamera::WorldToScreenPoint(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

Vec2 UICamera::ScreenToWorldPoint(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

int UICamera::AddRenderCallback(RenderCallback fn)
{
    // Ids only count up and are not reused, so an old id cannot remove a later callback.
    int id = m_NextCallback++;
    m_Callbacks.emplace_back(id, std::move(fn));
    return id;
}

void UICamera::RemoveRenderCallback(int id)
{
    std::erase_if(m_Callbacks, [id](const auto& p) { return p.first == id; });
}

UICamera* UICamera::FindWithTag(const std::string& tag)
{
    // There is no check for an enabled camera here, unlike in All().
    for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
        if (auto* c = g->GetComponent<UICamera>()) return c;
    return nullptr;
}

UICamera* UICamera::FindByName(const std::string& objectName)
{
    for (UICamera* c : All())
        if (c->GetGameObject()->GetName() == objectName) return c;
    return nullptr;
}

UICamera* UICamera::Main()
{
    if (UICamera* c = FindWithTag("MainCamera")) return c;
    for (UICamera* c : All())
        if (!c->m_TargetTexture) return c;
    return nullptr;
}

std::vector<UICamera*> UICamera::All()
{
    std::vector<UICamera*> out;
    for (UICamera* c : GameObject::FindObjectsOfType<UICamera>())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

namespace
{
Affine2D DesignScreenToWorld()
{
    // No camera: a 720 x 1280 screen showing two world units of height around the origin.
    Vec2 s = ScreenSize();
    // Half the screen height is one world unit: at 720 x 1280, pixel (360, 0) maps to (0, 1).
    float k = (s.y / 2);
    return Affine2D{k, 0, 0, -k, s.x / 2, s.y / 2}.Inverse();
}

float RootScale(const UIRoot* root)
{
    if (!root) root = UIRoot::Find();
    if (root) return root->GetTransform().LossyScale().x;
    return 2.f / UIRoot::kDesignHeight;
}

Vec2 RootOrigin(const UIRoot* root)
{
    if (!root) root = UIRoot::Find();
    return root ? root->GetTransform().Position().XY() : Vec2{};
}
}  // namespace

Vec2 ScreenToWorld(Vec2 screen, const UICamera* cam)
{
    if (!cam) cam = UICamera::Main();
    return cam ? cam->ScreenToWorldPoint(screen) : DesignScreenToWorld().Apply(screen);
}

Vec2 WorldToScreen(Vec2 world, const UICamera* cam)
{
    if (!cam) cam = UICamera::Main();
    return cam ? cam->WorldToScreenPoint(world) : DesignScreenToWorld().Inverse().Apply(world);
}

Vec2 UIToWorld(Vec2 ui, const UIRoot* root)
{
    if (!root) root = UIRoot::Find();
    if (root) return root->GetTransform().TransformPoint(ui);
    return ui * RootScale(nullptr);
}

Vec2 WorldToUI(Vec2 world, const UIRoot* root)
{
    if (!root) root = UIRoot::Find();
    if (root) return root->GetTransform().InverseTransformPoint(world);
    // Without a root the scale is 2 / 1280 around the origin, so world (0, 1) becomes UI (0, 640).
    float s = RootScale(nullptr);
    return (world - RootOrigin(nullptr)) * (1.f / s);
}

Vec2 ScreenToUI(Vec2 screen, const UICamera* cam, const UIRoot* root)
{
    // On a 720 x 1280 screen without camera or root, pixel (0, 0) becomes world (-0.5625, 1) and
    // then UI (-360, 640).
    return WorldToUI(ScreenToWorld(screen, cam), root);
}

Vec2 UIToScreen(Vec2 ui, const UICamera* cam, const UIRoot* root) { return WorldToScreen(UIToWorld(ui, root), cam); }

// ---- template readers

void RegisterCameraReader()
{
    using namespace tpl;
    UITemplate::RegisterComponentType("Camera", [](UITemplateReader&, GameObject* go, const Json& p) {
        auto* c = go->AddComponent<UICamera>();
        c->m_OrthographicSize = F(p, "orthographicSize", 1);
        c->m_Depth = I(p, "depth", 0);
        // Read as a double, which holds 32-bit masks exactly, including those above the signed
        // range such as 4294967039.
        if (p.contains("cullingMask") && p["cullingMask"].is_number())
            c->m_CullingMask = static_cast<uint32_t>(p["cullingMask"].get<double>());
        int tw = I(p, "targetWidth", 0), th = I(p, "targetHeight", 0);
        // Without both sizes and a ready renderer the target stays null, and the camera counts as
        // a screen camera.
        if (tw > 0 && th > 0 && render::Renderer::Get().IsReady())
            c->m_TargetTexture = render::Renderer::Get().CreateTarget(tw, th, go->GetName());
        if (p.contains("clearColor"))
            if (auto col = ParseColor(p["clearColor"])) c->m_ClearColor = *col;
        ReadEnabled(c, p);
    });
}
}  // namespace platform::ui
