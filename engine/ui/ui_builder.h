#pragma once
// Screens in code: the one builder for object trees with rect transforms and widgets, so a
// screen reads as its layout. Screens register under their scene's name; loading that
// scene builds them. CheckScreens builds every registered screen and reports each required
// reference left unset (screen, object, component and field).
//
//   engine::RegisterScreen("Popup", [](engine::UiScreen& screen) {
//     auto& root = screen.Canvas("PopupCanvas").Add<PopupRoot>();   // 720 x 1280 reference
//     screen.root().Child("Dim").Stretch().Image(engine::Color(0, 0, 0, 0.6f));
//     engine::UiNode panel = screen.root().Child("Panel").Center(600, 420).Image(kPanel).Sliced(panelSprite, {24, 24, 24, 24});
//     panel.Child("Title").Top(80, 20).Text("Hello", 40).Align(engine::TextAnchor::MiddleCenter).Bind(root.title);
//     panel.Child("Ok").Bottom(90, 30).Width(260).Image(kGreen).Button().Caption("OK", 36).Bind(root.okButton);
//     engine::UiNode rows = panel.Child("List").Stretch(20, 140, 20, 120).ScrollView(/*vertical=*/true);
//     rows.VerticalLayout(8).Fit(engine::ContentSizeFitter::FitMode::Unconstrained,
//                                engine::ContentSizeFitter::FitMode::PreferredSize);
//   });
//   engine::SceneManager::LoadScene("Popup", engine::LoadSceneMode::Additive);
//
// Every node method returns the node, so calls chain; Child makes a new node (centred,
// 100 x 100 until placed). Compound widgets (ScrollView, TableView, Dropdown, InputField,
// Slider, Toggle, Scrollbar) build their usual children and answer the node new content goes
// into where that differs (a scroll view's content).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"

namespace engine {

class UiNode {
 public:
  explicit UiNode(GameObject& object);

  GameObject& object() const { return *object_; }
  RectTransform& rect() const { return *rect_; }

  // ---- hierarchy -----------------------------------------------------------------------
  UiNode Child(std::string name) const;
  UiNode& Active(bool active);
  UiNode& Tag(std::string tag);

  // ---- placement (units of the canvas's reference resolution) --------------------------
  UiNode& Anchors(Vector2 min, Vector2 max);
  UiNode& Pivot(Vector2 pivot);
  UiNode& Pos(float x, float y);
  UiNode& Size(float width, float height);
  UiNode& Width(float width);
  UiNode& Height(float height);
  // A fixed-size box around the parent's centre, offset by (x, y).
  UiNode& Center(float width, float height, float x = 0.f, float y = 0.f);
  // Fills the parent less the insets.
  UiNode& Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
  // A band across the parent, height tall, inset from the top or bottom edge.
  UiNode& Top(float height, float inset = 0.f);
  UiNode& Bottom(float height, float inset = 0.f);
  // A band down the parent, width wide, inset from the left or right edge.
  UiNode& Left(float width, float inset = 0.f);
  UiNode& Right(float width, float inset = 0.f);
  UiNode& Rotate(float degrees);
  UiNode& Scale(float scale);

  // ---- components ------------------------------------------------------------------------
  template <class T, class... Args>
  T& Add(Args&&... args) {
    return *object_->AddComponent<T>(std::forward<Args>(args)...);
  }
  template <class T>
  Ref<T> Get() const {
    return object_->GetComponent<T>();
  }
  // Stores this node's T (or, for GameObject and RectTransform, the node itself) in slot.
  template <class T>
  UiNode& Bind(Ref<T>& slot) {
    if constexpr (std::is_same_v<T, GameObject>)
      slot = Ref<GameObject>(object_);
    else
      slot = Get<T>();
    return *this;
  }
  // Runs f on this node's T, adding one when there is none.
  template <class T, class F>
  UiNode& With(F&& f) {
    auto found = Get<T>();
    f(found ? *found : Add<T>());
    return *this;
  }

  // ---- graphics --------------------------------------------------------------------------
  UiNode& Image(Color color);
  UiNode& Image(std::shared_ptr<const Sprite> sprite, Color color = Color::white());
  UiNode& Sliced(std::shared_ptr<const Sprite> sprite, SpriteBorder border, Color color = Color::white());
  UiNode& Filled(engine::Image::FillMethod method, float amount, int origin = 0);
  UiNode& PreserveAspect(bool preserve = true);
  UiNode& RaycastTarget(bool target);
  UiNode& RawImage(std::shared_ptr<const Texture> texture, Color color = Color::white());
  UiNode& Text(std::string text, float size = 32.f, Color color = Color::black());
  UiNode& Align(TextAnchor alignment);
  UiNode& Font(std::shared_ptr<const engine::Font> font, FontStyle style = FontStyle::Normal);
  UiNode& Wrap(HorizontalWrapMode horizontal, VerticalWrapMode vertical = VerticalWrapMode::Truncate);
  UiNode& BestFit(int minSize, int maxSize);
  UiNode& Links();  // clickable <link> parts (LinkClickHandler)

  // ---- grouping and layout -------------------------------------------------------------
  UiNode& Group(float alpha = 1.f, bool interactable = true, bool blocksRaycasts = true);
  UiNode& Mask(bool showGraphic = true);
  UiNode& ClipRect();  // RectMask2D
  UiNode& SortingCanvas(int sortingOrder);  // a nested canvas that draws in its own order
  // Rows (columns) take their preferred height (width) from LayoutSize, a label's text or
  // an image's sprite; across, they fill the group (or keep their size when not controlled).
  UiNode& VerticalLayout(float spacing = 0.f, RectOffset padding = {}, TextAnchor align = TextAnchor::UpperCenter,
                         bool controlChildWidth = true);
  UiNode& HorizontalLayout(float spacing = 0.f, RectOffset padding = {}, TextAnchor align = TextAnchor::MiddleLeft,
                           bool controlChildHeight = true);
  UiNode& Grid(Vector2 cellSize, Vector2 spacing = {}, RectOffset padding = {});
  UiNode& Fit(ContentSizeFitter::FitMode horizontal, ContentSizeFitter::FitMode vertical);
  UiNode& LayoutSize(float preferredWidth, float preferredHeight, float flexibleWidth = -1.f,
                     float flexibleHeight = -1.f);

  // ---- widgets -------------------------------------------------------------------------------
  // A button on this node's image (one is added when missing).
  UiNode& Button(std::function<void()> onClick = nullptr);
  // A centred label child "Text" on a button or any node.
  UiNode& Caption(std::string text, float size = 32.f, Color color = Color::black());
  UiNode& Interactable(bool interactable);
  // A toggle: this node is the box, "Checkmark" the mark shown while on.
  UiNode& Toggle(bool on, Color box = Color::white(), Color mark = Color::FromRgb(0x2E7D32));
  UiNode& Slider(float min, float max, float value, Color track = Color::gray(), Color fill = Color::FromRgb(0x43A047));
  UiNode& Scrollbar(engine::Scrollbar::Direction direction, Color track = Color(0, 0, 0, 0.2f),
                    Color handle = Color(0, 0, 0, 0.5f));
  // A scroll view on this node: "Viewport" (clipping) and its "Content", with a scrollbar
  // on the moving axis; answers the content node.
  UiNode ScrollView(bool vertical, bool horizontal = false, bool scrollbar = true);
  // A pager of pages (children of the answered content node, one viewport wide each).
  UiNode PagedScrollView();
  // A table view on a vertical scroll view; answers the content node (cells go there).
  UiNode TableView();
  UiNode& Dropdown(const std::vector<std::string>& options, float itemHeight = 60.f, float listHeight = 300.f);
  UiNode& InputField(std::string placeholder, float size = 32.f);
  // A tab strip on this node over the children of pages: when it starts, one button per
  // page (a copy of the switched-off "Tab" template, on the sprite when given, captioned
  // with the page's name) lined up across this node; the current page's button is drawn
  // at full colour and cannot be pressed, the others dimmed.
  UiNode& TabStrip(const UiNode& pages, std::shared_ptr<const Sprite> sprite = nullptr, SpriteBorder border = {},
                   Color tab = Color::white(), float captionSize = 30.f, Color caption = Color::black());

 private:
  GameObject* object_;
  RectTransform* rect_;
};

// The screen being built: its scene, and the root canvas once made.
class UiScreen {
 public:
  explicit UiScreen(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  struct CanvasOptions {
    int sortingOrder = 0;
    Vector2 referenceResolution{720.f, 1280.f};
    float matchWidthOrHeight = 0.5f;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* camera = nullptr;
  };
  // The screen's root: a canvas scaled from the reference resolution, with its raycaster.
  UiNode& Canvas(std::string name, CanvasOptions options);
  UiNode& Canvas(std::string name) { return Canvas(std::move(name), CanvasOptions{}); }
  UiNode& root();

 private:
  std::string name_;
  std::unique_ptr<UiNode> root_;
};

using ScreenBuild = std::function<void(UiScreen&)>;

// Registers a screen as the scene of that name in the current world; loading the scene
// builds it (and an event system, when the world has none).
void RegisterScreen(std::string name, ScreenBuild build);
// The names of the screens registered in the current world, in registration order.
std::vector<std::string> RegisteredScreens();

struct ScreenProblem {
  std::string screen;
  std::string object;     // path from the screen's root object
  std::string component;  // the component's type
  std::string field;
  std::string Message() const;
};

// Registers a template (a cell, a row, a blueprint) at a resource path: its root object,
// named rootName, is handed to build as a node; Runtime::LoadTemplate and Instantiate use it.
using TemplateBuild = std::function<void(UiNode& root)>;
void RegisterUiTemplate(std::string path, std::string rootName, TemplateBuild build);

// Builds every registered screen on its own (loaded additively, then unloaded) and lists
// the required references left unset or pointing at destroyed objects; then loads every
// registered UI template and checks it the same way (its path stands for the screen).
std::vector<ScreenProblem> CheckScreens();

// The world's event system, made (with the standalone input module, kept across loads)
// when there is none.
class EventSystem;
EventSystem& EnsureEventSystem();

}  // namespace engine
