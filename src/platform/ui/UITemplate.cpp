#include "platform/ui/UITemplate.h"

#include <functional>
#include <unordered_map>

#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIResources.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITween.h"

namespace platform::ui
{
namespace
{
std::unordered_map<std::string, std::shared_ptr<const UITemplate>>& Cache()
{
    static auto* c = new std::unordered_map<std::string, std::shared_ptr<const UITemplate>>();
    return *c;
}

std::unordered_map<std::string, UITemplate::ComponentFactory>& Factories()
{
    static auto* f = new std::unordered_map<std::string, UITemplate::ComponentFactory>();
    return *f;
}

float F(const Json& j, const char* k, float def)
{
    auto it = j.find(k);
    return it != j.end() && it->is_number() ? it->get<float>() : def;
}
int I(const Json& j, const char* k, int def)
{
    auto it = j.find(k);
    return it != j.end() && it->is_number() ? static_cast<int>(it->get<double>()) : def;
}
bool B(const Json& j, const char* k, bool def)
{
    auto it = j.find(k);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}
std::string S(const Json& j, const char* k, const std::string& def = "")
{
    auto it = j.find(k);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}
std::optional<Vec3> V(const Json& j, const char* k)
{
    auto it = j.find(k);
    if (it == j.end()) return std::nullopt;
    if (it->is_number())
    {
        float s = it->get<float>();
        return Vec3{s, s, 1};
    }
    if (it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return Vec3{(*it)[0].get<float>(), (*it)[1].get<float>(),
                    it->size() >= 3 && (*it)[2].is_number() ? (*it)[2].get<float>() : 0.f};
    return std::nullopt;
}

template <class E, size_t N>
E Enum(const Json& j, const char* k, E def, const std::pair<const char*, E> (&table)[N], const std::string& where)
{
    auto it = j.find(k);
    if (it == j.end()) return def;
    if (it->is_number_integer())
    {
        int v = it->get<int>();
        if (v >= 0 && static_cast<size_t>(v) < N) return table[v].second;
    }
    if (it->is_string())
        for (auto& [name, value] : table)
            if (*it == name) return value;
    Log::Error(where + ": bad value for \"" + k + "\"");
    return def;
}

const std::pair<const char*, Pivot> kPivots[] = {
    {"TopLeft", Pivot::TopLeft},     {"Top", Pivot::Top},       {"TopRight", Pivot::TopRight},
    {"Left", Pivot::Left},           {"Center", Pivot::Center}, {"Right", Pivot::Right},
    {"BottomLeft", Pivot::BottomLeft}, {"Bottom", Pivot::Bottom}, {"BottomRight", Pivot::BottomRight},
};
const std::pair<const char*, Flip> kFlips[] = {
    {"Nothing", Flip::Nothing}, {"Horizontally", Flip::Horizontally}, {"Vertically", Flip::Vertically}, {"Both", Flip::Both}};

struct Context
{
    std::string templatePath;
    std::vector<std::pair<GameObject*, const Json*>> nodes;
    std::vector<std::function<void()>> link;  // references between objects, once every component exists
    std::vector<std::function<void()>> post;  // values that need the links
    std::vector<std::unique_ptr<Json>> merged;  // nested-template nodes built on the fly
    int depth = 0;
};

std::string Where(const Context& ctx, GameObject* go) { return "template " + ctx.templatePath + ", " + go->GetPath(); }

GameObject* Resolve(Context& ctx, GameObject* go, const Json& props, const char* key)
{
    std::string path = S(props, key);
    if (path.empty()) return nullptr;
    GameObject* t = path == "." ? go : go->FindChild(path);
    if (!t)
    {
        // Templates may also name an object relative to the template's root.
        GameObject* root = go;
        while (root->GetParent() && root != ctx.nodes.front().first) root = root->GetParent();
        t = root->FindChild(path);
    }
    if (!t) Log::Error(Where(ctx, go) + ": \"" + key + "\" names no object: " + path);
    return t;
}

void ApplyTransform(GameObject* go, const Json& node)
{
    Transform& tr = go->GetTransform();
    if (auto p = V(node, "position")) tr.SetLocalPosition(*p);
    if (auto s = V(node, "scale"))
        tr.SetLocalScale({s->x, s->y, node["scale"].is_number() ? 1.f : (s->z != 0 ? s->z : 1.f)});
    tr.SetLocalRotation(F(node, "rotation", tr.LocalRotation()));
    if (node.contains("tag") && node["tag"].is_string()) go->SetTag(node["tag"].get<std::string>());
    go->SetLayer(I(node, "layer", go->GetLayer()));
}

GameObject* Build(Context& ctx, const Json& node, GameObject* parent);

GameObject* BuildChild(Context& ctx, const Json& child, GameObject* parent)
{
    if (!child.is_object())
    {
        Log::Error("template " + ctx.templatePath + ": a child that is not an object under " + parent->GetPath());
        return nullptr;
    }
    std::string ref = S(child, "template");
    if (ref.empty()) return Build(ctx, child, parent);
    if (ctx.depth > 16)
    {
        Log::Error("template " + ctx.templatePath + ": templates nest too deep at " + ref);
        return nullptr;
    }
    auto tpl = UITemplate::Load(ref);
    if (!tpl)
    {
        Log::Error("template " + ctx.templatePath + ": the nested template " + ref + " is missing; skipped");
        return nullptr;
    }
    // The nested root with the referencing node's overrides.
    auto m = std::make_unique<Json>(tpl->Root());
    for (auto it = child.begin(); it != child.end(); ++it)
    {
        if (it.key() == "template") continue;
        if (it.key() == "children")
        {
            Json& kids = (*m)["children"];
            if (!kids.is_array()) kids = Json::array();
            for (const auto& k : it.value()) kids.push_back(k);
            continue;
        }
        (*m)[it.key()] = it.value();
    }
    const Json& ref2 = *m;
    ctx.merged.push_back(std::move(m));
    ++ctx.depth;
    GameObject* go = Build(ctx, ref2, parent);
    --ctx.depth;
    return go;
}

GameObject* Build(Context& ctx, const Json& node, GameObject* parent)
{
    std::string name = S(node, "name", "Object");
    GameObject* go = GameObject::Create(name, parent);
    bool isRoot = ctx.nodes.empty();
    if (isRoot) go->SetActive(false);  // wakes once the whole tree exists
    ApplyTransform(go, node);
    if (!isRoot && !B(node, "active", true)) go->SetActive(false);
    ctx.nodes.emplace_back(go, &node);
    auto kids = node.find("children");
    if (kids != node.end())
    {
        if (!kids->is_array())
            Log::Error(Where(ctx, go) + ": \"children\" is not a list");
        else
            for (const auto& c : *kids) BuildChild(ctx, c, go);
    }
    return go;
}

void ApplyWidget(Context& ctx, UIWidget* w, const Json& p)
{
    GameObject* go = w->GetGameObject();
    std::string where = Where(ctx, go);
    w->SetPivot(Enum(p, "pivot", w->GetPivot(), kPivots, where));
    w->SetKeepAspectRatio(Enum(p, "keepAspect", w->GetKeepAspectRatio(),
                               {{"Free", UIWidget::AspectRatioSource::Free},
                                {"BasedOnWidth", UIWidget::AspectRatioSource::BasedOnWidth},
                                {"BasedOnHeight", UIWidget::AspectRatioSource::BasedOnHeight}},
                               where));
    if (p.contains("aspect")) w->SetAspectRatio(F(p, "aspect", 1));
    int width = I(p, "width", w->Width()), height = I(p, "height", w->Height());
    auto keep = w->GetKeepAspectRatio();
    w->SetKeepAspectRatio(UIWidget::AspectRatioSource::Free);
    w->SetDimensions(width, height);
    w->SetKeepAspectRatio(keep);
    w->SetDepth(I(p, "depth", 0));
    if (p.contains("color"))
    {
        if (auto c = ParseColor(p["color"]))
            w->SetColor(*c);
        else
            Log::Error(where + ": bad colour");
    }
    if (p.contains("alpha")) w->SetAlpha(F(p, "alpha", 1));
    if (!B(p, "enabled", true)) w->SetEnabled(false);
}

void AddBuiltIn(Context& ctx, GameObject* go, const std::string& type, const Json& p)
{
    std::string where = Where(ctx, go);
    Component* added = nullptr;
    if (type == "Panel")
    {
        auto* c = go->AddComponent<UIPanel>();
        c->SetDepth(I(p, "depth", 0));
        c->SetAlpha(F(p, "alpha", 1));
        c->SetClipping(Enum(p, "clipping", UIPanel::Clipping::None,
                            {{"None", UIPanel::Clipping::None},
                             {"SoftClip", UIPanel::Clipping::SoftClip},
                             {"ConstrainButDontClip", UIPanel::Clipping::ConstrainButDontClip}},
                            where));
        if (auto it = p.find("clipRegion"); it != p.end() && it->is_array() && it->size() == 4)
            c->SetBaseClipRegion({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()});
        if (auto v = V(p, "clipOffset")) c->SetClipOffset({v->x, v->y});
        if (auto v = V(p, "clipSoftness")) c->SetClipSoftness({v->x, v->y});
        added = c;
    }
    else if (type == "Widget")
    {
        auto* w = go->AddComponent<UIContainer>();
        ApplyWidget(ctx, w, p);
        added = w;
    }
    else if (type == "Sprite")
    {
        auto* s = go->AddComponent<UISprite>();
        ApplyWidget(ctx, s, p);
        if (p.contains("atlas")) s->SetAtlas(UIResources::LoadAtlas(S(p, "atlas")));
        s->SetSpriteName(S(p, "sprite"));
        s->SetType(Enum(p, "spriteType", UISprite::Type::Simple,
                        {{"Simple", UISprite::Type::Simple},
                         {"Sliced", UISprite::Type::Sliced},
                         {"Tiled", UISprite::Type::Tiled},
                         {"Filled", UISprite::Type::Filled}},
                        where));
        s->SetFillDirection(Enum(p, "fillDirection", UISprite::FillDirection::Radial360,
                                 {{"Horizontal", UISprite::FillDirection::Horizontal},
                                  {"Vertical", UISprite::FillDirection::Vertical},
                                  {"Radial90", UISprite::FillDirection::Radial90},
                                  {"Radial180", UISprite::FillDirection::Radial180},
                                  {"Radial360", UISprite::FillDirection::Radial360}},
                                 where));
        s->SetFillAmount(F(p, "fillAmount", 1));
        s->SetInvert(B(p, "invert", false));
        s->SetFlip(Enum(p, "flip", Flip::Nothing, kFlips, where));
        s->SetFillCenter(B(p, "fillCenter", true));
        if (B(p, "pixelPerfect", false)) s->MakePixelPerfect();
        added = s;
    }
    else if (type == "Texture")
    {
        auto* t = go->AddComponent<UITexture>();
        ApplyWidget(ctx, t, p);
        if (p.contains("texture")) t->SetMainTexture(UIResources::LoadTexture(S(p, "texture")));
        if (auto it = p.find("uvRect"); it != p.end() && it->is_array() && it->size() == 4)
            t->SetUVRect({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()});
        t->SetFlip(Enum(p, "flip", Flip::Nothing, kFlips, where));
        if (B(p, "pixelPerfect", false)) t->MakePixelPerfect();
        added = t;
    }
    else if (type == "Label")
    {
        auto* l = go->AddComponent<UILabel>();
        // A label the template gives no width sizes itself to its text instead of wrapping.
        auto fit = p.contains("width") ? UILabel::Overflow::ShrinkContent : UILabel::Overflow::ResizeFreely;
        l->SetOverflow(Enum(p, "overflow", fit,
                            {{"ShrinkContent", UILabel::Overflow::ShrinkContent},
                             {"ClampContent", UILabel::Overflow::ClampContent},
                             {"ResizeFreely", UILabel::Overflow::ResizeFreely},
                             {"ResizeHeight", UILabel::Overflow::ResizeHeight}},
                            where));
        ApplyWidget(ctx, l, p);
        l->SetFont(S(p, "font", "Default"), I(p, "fontSize", 24),
                   Enum(p, "fontStyle", UILabel::FontStyle::Normal,
                        {{"Normal", UILabel::FontStyle::Normal},
                         {"Bold", UILabel::FontStyle::Bold},
                         {"Italic", UILabel::FontStyle::Italic},
                         {"BoldAndItalic", UILabel::FontStyle::BoldAndItalic}},
                        where));
        l->SetAlignment(Enum(p, "alignment", UILabel::Alignment::Automatic,
                             {{"Automatic", UILabel::Alignment::Automatic},
                              {"Left", UILabel::Alignment::Left},
                              {"Center", UILabel::Alignment::Center},
                              {"Right", UILabel::Alignment::Right}},
                             where));
        l->SetSpacingX(I(p, "spacingX", 0));
        l->SetSpacingY(I(p, "spacingY", 0));
        l->SetMaxLineCount(I(p, "maxLines", 0));
        l->SetSupportEncoding(B(p, "encoding", true));
        l->SetEffect(Enum(p, "effect", UILabel::Effect::None,
                          {{"None", UILabel::Effect::None},
                           {"Shadow", UILabel::Effect::Shadow},
                           {"Outline", UILabel::Effect::Outline}},
                          where));
        if (p.contains("effectColor"))
            if (auto c = ParseColor(p["effectColor"])) l->SetEffectColor(*c);
        l->SetEffectDistance(I(p, "effectDistance", 1));
        l->SetText(S(p, "text"));
        added = l;
    }
    else if (type == "BoxCollider")
    {
        auto* c = go->AddComponent<BoxCollider>();
        if (auto v = V(p, "center")) c->SetCenter({v->x, v->y});
        if (auto v = V(p, "size")) c->SetSize({v->x, v->y});
        added = c;
    }
    else if (type == "Button")
    {
        auto* b = go->AddComponent<UIButton>();
        Handle<UIButton> hb(b);
        ctx.link.push_back([&ctx, hb, go, p] {
            if (GameObject* t = Resolve(ctx, go, p, "target"); t && hb) hb->m_TweenTarget = t->GetComponent<UIWidget>();
        });
        if (p.contains("normalColor"))
            if (auto c = ParseColor(p["normalColor"])) b->SetDefaultColor(*c);
        if (p.contains("pressedColor"))
            if (auto c = ParseColor(p["pressedColor"])) b->m_PressedColor = *c;
        if (p.contains("disabledColor"))
            if (auto c = ParseColor(p["disabledColor"])) b->m_DisabledColor = *c;
        b->m_NormalSprite = S(p, "normalSprite");
        b->m_PressedSprite = S(p, "pressedSprite");
        b->m_DisabledSprite = S(p, "disabledSprite");
        b->m_UseColors = B(p, "useColors", true);
        b->m_OnClickMessage = S(p, "onClick");
        if (p.contains("enabled"))
        {
            bool on = B(p, "enabled", true);
            Handle<UIButton> h(b);
            ctx.post.push_back([h, on] {
                if (h) h->SetIsEnabled(on);
            });
        }
        return;
    }
    else if (type == "ScrollView")
    {
        auto* s = go->AddComponent<UIScrollView>();
        s->m_Movement = Enum(p, "movement", UIScrollView::Movement::Vertical,
                             {{"Horizontal", UIScrollView::Movement::Horizontal},
                              {"Vertical", UIScrollView::Movement::Vertical},
                              {"Unrestricted", UIScrollView::Movement::Unrestricted}},
                             where);
        s->m_DragEffect = Enum(p, "dragEffect", UIScrollView::DragEffect::MomentumAndSpring,
                               {{"None", UIScrollView::DragEffect::None},
                                {"Momentum", UIScrollView::DragEffect::Momentum},
                                {"MomentumAndSpring", UIScrollView::DragEffect::MomentumAndSpring}},
                               where);
        s->m_MomentumAmount = F(p, "momentum", s->m_MomentumAmount);
        s->m_RestrictWithinPanel = B(p, "restrict", true);
        s->m_DisableDragIfFits = B(p, "disableDragIfFits", false);
        if (!go->GetComponent<UIPanel>()) Log::Error(where + ": a scroll view needs a panel on its object");
        added = s;
    }
    else if (type == "Grid")
    {
        auto* g = go->AddComponent<UIGrid>();
        g->m_Arrangement = Enum(p, "arrangement", UIGrid::Arrangement::Horizontal,
                                {{"Horizontal", UIGrid::Arrangement::Horizontal},
                                 {"Vertical", UIGrid::Arrangement::Vertical}},
                                where);
        g->m_CellWidth = F(p, "cellWidth", g->m_CellWidth);
        g->m_CellHeight = F(p, "cellHeight", g->m_CellHeight);
        g->m_MaxPerLine = I(p, "maxPerLine", 0);
        g->m_Pivot = Enum(p, "pivot", Pivot::TopLeft, kPivots, where);
        g->m_Sorting = Enum(p, "sorting", UIGrid::Sorting::None,
                            {{"None", UIGrid::Sorting::None}, {"Alphabetic", UIGrid::Sorting::Alphabetic}}, where);
        g->m_HideInactive = B(p, "hideInactive", true);
        added = g;
    }
    else if (type == "Slider")
    {
        auto* s = go->AddComponent<UISlider>();
        Handle<UISlider> hs(s);
        ctx.link.push_back([&ctx, hs, go, p] {
            if (!hs) return;
            if (GameObject* f = Resolve(ctx, go, p, "foreground")) hs->m_Foreground = f->GetComponent<UIWidget>();
            if (GameObject* t = Resolve(ctx, go, p, "thumb")) hs->m_Thumb = t;
        });
        s->m_FillDirection = Enum(p, "fillDirection", UISlider::FillDirection::LeftToRight,
                                  {{"LeftToRight", UISlider::FillDirection::LeftToRight},
                                   {"RightToLeft", UISlider::FillDirection::RightToLeft},
                                   {"BottomToTop", UISlider::FillDirection::BottomToTop},
                                   {"TopToBottom", UISlider::FillDirection::TopToBottom}},
                                  where);
        s->m_NumberOfSteps = I(p, "steps", 0);
        float v = F(p, "value", 1);
        Handle<UISlider> h(s);
        ctx.post.push_back([h, v] {
            if (h) h->SetValue(v);
        });
        added = s;
    }
    else if (type == "Toggle")
    {
        auto* t = go->AddComponent<UIToggle>();
        t->m_Group = I(p, "group", 0);
        Handle<UIToggle> ht(t);
        ctx.link.push_back([&ctx, ht, go, p] {
            if (GameObject* a = Resolve(ctx, go, p, "activeSprite"); a && ht) ht->m_ActiveSprite = a->GetComponent<UIWidget>();
        });
        t->m_StartsActive = B(p, "value", false);
        t->m_OptionCanBeNone = B(p, "optionCanBeNone", false);
        added = t;
    }
    else if (type == "TabGroup")
    {
        auto* g = go->AddComponent<UITabGroup>();
        auto paths = [&ctx, go, &p = p](const char* key, auto fn) {
            auto it = p.find(key);
            if (it == p.end() || !it->is_array()) return;
            for (const auto& e : *it)
            {
                if (!e.is_string()) continue;
                Json one = {{key, e}};
                fn(Resolve(ctx, go, one, key));
            }
        };
        Handle<UITabGroup> hg(g);
        ctx.link.push_back([&ctx, hg, go, p, paths] {
            if (!hg) return;
            paths("tabs", [&](GameObject* t) { hg->m_Tabs.emplace_back(t ? t->GetComponent<UIToggle>() : nullptr); });
            paths("pages", [&](GameObject* t) { hg->m_Pages.emplace_back(t); });
        });
        int sel = I(p, "selected", 0);
        Handle<UITabGroup> h(g);
        ctx.post.push_back([h, sel] {
            if (h) h->Select(sel);
        });
        added = g;
    }
    else if (type == "Input")
    {
        auto* in = go->AddComponent<UIInput>();
        Handle<UIInput> hi(in);
        ctx.link.push_back([&ctx, hi, go, p] {
            if (GameObject* l = Resolve(ctx, go, p, "label"); l && hi) hi->m_Label = l->GetComponent<UILabel>();
        });
        in->m_CharacterLimit = I(p, "characterLimit", 0);
        in->m_DefaultText = S(p, "defaultText");
        std::string v = S(p, "value");
        Handle<UIInput> h(in);
        ctx.post.push_back([h, v] {
            if (h) h->SetValue(v);
        });
        added = in;
    }
    else if (type == "Camera")
    {
        auto* c = go->AddComponent<UICamera>();
        c->m_OrthographicSize = F(p, "orthographicSize", 1);
        c->m_Depth = I(p, "depth", 0);
        if (p.contains("cullingMask") && p["cullingMask"].is_number())
            c->m_CullingMask = static_cast<uint32_t>(p["cullingMask"].get<double>());
        int tw = I(p, "targetWidth", 0), th = I(p, "targetHeight", 0);
        if (tw > 0 && th > 0 && render::Renderer::Get().IsReady())
            c->m_TargetTexture = render::Renderer::Get().CreateTarget(tw, th, go->GetName());
        if (p.contains("clearColor"))
            if (auto col = ParseColor(p["clearColor"])) c->m_ClearColor = *col;
        added = c;
    }
    else if (type == "TweenPosition" || type == "TweenScale" || type == "TweenRotation" || type == "TweenAlpha" ||
             type == "TweenColor")
    {
        UITweener* tw = nullptr;
        if (type == "TweenPosition")
        {
            auto* t = go->AddComponent<TweenPosition>();
            if (auto v = V(p, "from")) t->m_From = *v;
            if (auto v = V(p, "to")) t->m_To = *v;
            tw = t;
        }
        else if (type == "TweenScale")
        {
            auto* t = go->AddComponent<TweenScale>();
            if (auto v = V(p, "from")) t->m_From = {v->x, v->y, 1};
            if (auto v = V(p, "to")) t->m_To = {v->x, v->y, 1};
            tw = t;
        }
        else if (type == "TweenRotation")
        {
            auto* t = go->AddComponent<TweenRotation>();
            t->m_From = F(p, "from", 0);
            t->m_To = F(p, "to", 0);
            tw = t;
        }
        else if (type == "TweenAlpha")
        {
            auto* t = go->AddComponent<TweenAlpha>();
            t->m_From = F(p, "from", 1);
            t->m_To = F(p, "to", 1);
            tw = t;
        }
        else
        {
            auto* t = go->AddComponent<TweenColor>();
            if (p.contains("from"))
                if (auto c = ParseColor(p["from"])) t->m_From = *c;
            if (p.contains("to"))
                if (auto c = ParseColor(p["to"])) t->m_To = *c;
            tw = t;
        }
        tw->m_Duration = F(p, "duration", 1);
        tw->m_StartDelay = F(p, "delay", 0);
        tw->m_IgnoreTimeScale = B(p, "ignoreTimeScale", false);
        tw->m_TweenGroup = I(p, "group", 0);
        tw->m_Method = Enum(p, "method", UITweener::Method::Linear,
                            {{"Linear", UITweener::Method::Linear},
                             {"EaseIn", UITweener::Method::EaseIn},
                             {"EaseOut", UITweener::Method::EaseOut},
                             {"EaseInOut", UITweener::Method::EaseInOut},
                             {"BounceIn", UITweener::Method::BounceIn},
                             {"BounceOut", UITweener::Method::BounceOut}},
                            where);
        tw->m_Style = Enum(p, "style", UITweener::Style::Once,
                           {{"Once", UITweener::Style::Once},
                            {"Loop", UITweener::Style::Loop},
                            {"PingPong", UITweener::Style::PingPong}},
                           where);
        tw->PlayForward();
        added = tw;
    }
    else
    {
        Log::Error(where + ": unknown component type " + type + "; skipped");
        return;
    }
    if (added && !B(p, "enabled", true) && !dynamic_cast<UIWidget*>(added)) added->SetEnabled(false);
}

UIAnimationClip ParseClip(const Context& ctx, GameObject* go, const Json& j)
{
    UIAnimationClip clip;
    clip.name = S(j, "name");
    clip.length = F(j, "length", 0);
    std::string wrap = S(j, "wrap", "Once");
    clip.wrap = wrap == "Loop"           ? UIAnimationClip::Wrap::Loop
                : wrap == "PingPong"     ? UIAnimationClip::Wrap::PingPong
                : wrap == "ClampForever" ? UIAnimationClip::Wrap::ClampForever
                                         : UIAnimationClip::Wrap::Once;
    if (auto it = j.find("tracks"); it != j.end() && it->is_array())
        for (const auto& t : *it)
        {
            if (!t.is_object()) continue;
            UIAnimationTrack tr;
            tr.path = S(t, "path");
            tr.property = S(t, "property");
            if (auto k = t.find("keys"); k != t.end() && k->is_array())
                for (const auto& key : *k)
                {
                    if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number())
                        tr.keys.push_back({key[0].get<float>(), key[1].get<float>()});
                    else if (key.is_object())
                        tr.keys.push_back({F(key, "time", 0), F(key, "value", 0)});
                    else
                        Log::Error(Where(ctx, go) + ": animation " + clip.name + " has a bad key");
                }
            std::sort(tr.keys.begin(), tr.keys.end(),
                      [](const UIAnimationKey& a, const UIAnimationKey& b) { return a.time < b.time; });
            clip.tracks.push_back(std::move(tr));
        }
    if (auto it = j.find("events"); it != j.end() && it->is_array())
        for (const auto& e : *it)
            if (e.is_object() && e.contains("name")) clip.events.push_back({F(e, "time", 0), S(e, "name")});
    return clip;
}

void AddComponents(Context& ctx, GameObject* go, const Json& node)
{
    if (auto it = node.find("components"); it != node.end())
    {
        if (!it->is_array())
            Log::Error(Where(ctx, go) + ": \"components\" is not a list");
        else
            for (const auto& c : *it)
            {
                if (!c.is_object())
                {
                    Log::Error(Where(ctx, go) + ": a component that is not an object");
                    continue;
                }
                std::string type = S(c, "type");
                auto f = Factories().find(type);
                if (f != Factories().end())
                {
                    auto fn = f->second;
                    fn(go, c);
                }
                else
                    AddBuiltIn(ctx, go, type, c);
            }
    }
    if (auto it = node.find("values"); it != node.end() && it->is_object())
    {
        auto* v = go->GetComponent<UITemplateValues>();
        if (!v) v = go->AddComponent<UITemplateValues>();
        for (auto e = it->begin(); e != it->end(); ++e) v->m_Values[e.key()] = e.value();
    }
    if (auto it = node.find("animations"); it != node.end() && it->is_array())
    {
        auto* a = go->GetComponent<UIAnimation>();
        if (!a) a = go->AddComponent<UIAnimation>();
        for (const auto& c : *it)
        {
            if (!c.is_object()) continue;
            UIAnimationClip clip = ParseClip(ctx, go, c);
            if (B(c, "autoPlay", false))
            {
                a->m_DefaultClip = clip.name;
                a->m_PlayAutomatically = true;
            }
            else if (B(c, "default", false))
                a->m_DefaultClip = clip.name;
            a->AddClip(std::move(clip));
        }
    }
}
}  // namespace

std::shared_ptr<const UITemplate> UITemplate::Parse(const std::string& text, const std::string& name)
{
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        Log::Error("the screen template " + name + " is not a JSON object");
        return nullptr;
    }
    auto t = std::make_shared<UITemplate>();
    t->m_Root = std::move(j);
    t->m_Path = name;
    return t;
}

std::shared_ptr<const UITemplate> UITemplate::Load(const std::string& path)
{
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = UIResources::ReadText(path + ".json");
    if (!text)
    {
        Log::Error("no screen template " + path);
        return nullptr;
    }
    auto t = Parse(*text, path);
    if (t) cache[path] = t;
    return t;
}

GameObject* UITemplate::Instantiate(const std::string& path, GameObject* parent)
{
    auto t = Load(path);
    return t ? t->Instantiate(parent) : nullptr;
}

GameObject* UITemplate::Instantiate(GameObject* parent) const
{
    Context ctx;
    ctx.templatePath = m_Path;
    GameObject* root = Build(ctx, m_Root, parent);
    for (auto& [go, node] : ctx.nodes) AddComponents(ctx, go, *node);
    for (auto& fn : ctx.link) fn();
    for (auto& fn : ctx.post) fn();
    Handle<GameObject> h(root);
    if (B(m_Root, "active", true)) root->SetActive(true);
    return h.Get();
}

void UITemplate::RegisterComponentType(const std::string& type, ComponentFactory factory)
{
    Factories()[type] = std::move(factory);
}

bool UITemplate::HasComponentType(const std::string& type) { return Factories().count(type) > 0; }

void UITemplate::ClearCache() { Cache().clear(); }

// ---- Values ----

const Json* UITemplateValues::Raw(const std::string& name) const
{
    auto it = m_Values.find(name);
    return it == m_Values.end() ? nullptr : &*it;
}

float UITemplateValues::GetFloat(const std::string& name, float fallback) const
{
    const Json* j = Raw(name);
    return j && j->is_number() ? j->get<float>() : fallback;
}

int UITemplateValues::GetInt(const std::string& name, int fallback) const
{
    const Json* j = Raw(name);
    return j && j->is_number() ? static_cast<int>(j->get<double>()) : fallback;
}

bool UITemplateValues::GetBool(const std::string& name, bool fallback) const
{
    const Json* j = Raw(name);
    return j && j->is_boolean() ? j->get<bool>() : fallback;
}

std::string UITemplateValues::GetString(const std::string& name, const std::string& fallback) const
{
    const Json* j = Raw(name);
    return j && j->is_string() ? j->get<std::string>() : fallback;
}

Vec2 UITemplateValues::GetVec2(const std::string& name, Vec2 fallback) const
{
    Vec3 v = GetVec3(name, {fallback.x, fallback.y, 0});
    return {v.x, v.y};
}

Vec3 UITemplateValues::GetVec3(const std::string& name, Vec3 fallback) const
{
    const Json* j = Raw(name);
    if (!j) return fallback;
    if (j->is_array() && j->size() >= 2 && (*j)[0].is_number() && (*j)[1].is_number())
        return {(*j)[0].get<float>(), (*j)[1].get<float>(), j->size() >= 3 && (*j)[2].is_number() ? (*j)[2].get<float>() : 0.f};
    if (j->is_object()) return {F(*j, "x", fallback.x), F(*j, "y", fallback.y), F(*j, "z", fallback.z)};
    return fallback;
}

Color UITemplateValues::GetColor(const std::string& name, Color fallback) const
{
    const Json* j = Raw(name);
    if (!j) return fallback;
    auto c = ParseColor(*j);
    return c ? *c : fallback;
}

std::vector<std::string> UITemplateValues::GetStringList(const std::string& name) const
{
    std::vector<std::string> out;
    const Json* j = Raw(name);
    if (j && j->is_array())
        for (const auto& e : *j)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

std::vector<float> UITemplateValues::GetFloatList(const std::string& name) const
{
    std::vector<float> out;
    const Json* j = Raw(name);
    if (j && j->is_array())
        for (const auto& e : *j)
            if (e.is_number()) out.push_back(e.get<float>());
    return out;
}

std::vector<Vec3> UITemplateValues::GetVec3List(const std::string& name) const
{
    std::vector<Vec3> out;
    const Json* j = Raw(name);
    if (j && j->is_array())
        for (const auto& e : *j)
            if (e.is_array() && e.size() >= 2 && e[0].is_number() && e[1].is_number())
                out.push_back({e[0].get<float>(), e[1].get<float>(), e.size() >= 3 && e[2].is_number() ? e[2].get<float>() : 0.f});
    return out;
}

std::optional<Color> ParseColor(const Json& j)
{
    if (j.is_string())
    {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) return std::nullopt;
        uint8_t v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < s.size(); i += 2)
        {
            auto hex = [](char c) {
                if (c >= '0' && c <= '9') return c - '0';
                if (c >= 'a' && c <= 'f') return c - 'a' + 10;
                if (c >= 'A' && c <= 'F') return c - 'A' + 10;
                return -1;
            };
            int hi = hex(s[i]), lo = hex(s[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Color::FromRGBA8(v[0], v[1], v[2], v[3]);
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4))
    {
        for (const auto& e : j)
            if (!e.is_number()) return std::nullopt;
        return Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
    }
    return std::nullopt;
}

GameObject* FindOptional(GameObject* root, const std::string& path)
{
    if (!root) return nullptr;
    if (path.empty()) return root;
    GameObject* go = root->FindChild(path);
    if (!go && path.find('/') == std::string::npos) go = root->FindDescendant(path);
    return go;
}

GameObject* FindWidget(GameObject* root, const std::string& path)
{
    GameObject* go = FindOptional(root, path);
    if (!go) Log::Error("missing widget " + path + " under " + (root ? root->GetPath() : std::string("(none)")));
    return go;
}
}  // namespace platform::ui
