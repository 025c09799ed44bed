/*
 * Builds object trees with rect transforms and widgets through chained node calls, and makes whole
 * screens and templates loadable by name. A node is just two pointers, to an object and its rect,
 * so copies of a node edit the same object. Placement calls write the rect, graphic and layout
 * calls fetch or add a component and fill its fields, and the compound widgets build their
 * children before wiring them into the component. RegisterScreen ties a builder to a scene name;
 * CheckScreens later loads what was registered and walks the resulting trees for required
 * references that are not alive.
 */
#include "engine/ui/ui_builder.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/find_objects.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clipper.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/link_click_handler.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/tab_strip.h"
#include "engine/ui/table_view.h"
#include "engine/ui/toggle.h"
#include "engine/ui_events/event_system.h"
#include "engine/ui_events/standalone_input_module.h"

namespace engine {

// Both pointers are plain and own nothing, so a node must not be used after its object is
// destroyed.
UiNode::UiNode(GameObject& object) : object_(&object), rect_(&RectOf(object)) {}

// The new node comes back by value, while the chained setters return a reference to the node they
// ran on. Keep the result of a chain that starts at Child in a UiNode, not a UiNode&, or the
// reference outlives the temporary.
UiNode UiNode::Child(std::string name) const {
  auto go = GameObject::Create(std::move(name));
  go->SetParent(object_, false);
  return UiNode(*go);
}

UiNode& UiNode::Active(bool active) {
  object_->SetActive(active);
  return *this;
}
UiNode& UiNode::Tag(std::string tag) {
  object_->SetTag(std::move(tag));
  return *this;
}

UiNode& UiNode::Anchors(Vector2 min, Vector2 max) {
  rect_->anchorMin = min;
  rect_->anchorMax = max;
  return *this;
}
UiNode& UiNode::Pivot(Vector2 pivot) {
  rect_->pivot = pivot;
  return *this;
}
UiNode& UiNode::Pos(float x, float y) {
  rect_->anchoredPosition = {x, y};
  return *this;
}
UiNode& UiNode::Size(float width, float height) {
  rect_->sizeDelta = {width, height};
  return *this;
}
// Call Width and Height after Top, Bottom, Stretch and the like, since those write anchors and
// sizeDelta afresh.
UiNode& UiNode::Width(float width) {
  rect_->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  return *this;
}
UiNode& UiNode::Height(float height) {
  rect_->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  return *this;
}
UiNode& UiNode::Center(float width, float height, float x, float y) {
  // With both anchors on one point the parent adds no size of its own, so sizeDelta is the box's
  // full size.
  rect_->anchorMin = rect_->anchorMax = {0.5f, 0.5f};
  rect_->pivot = {0.5f, 0.5f};
  rect_->sizeDelta = {width, height};
  rect_->anchoredPosition = {x, y};
  return *this;
}
UiNode& UiNode::Stretch(float left, float bottom, float right, float top) {
  rect_->anchorMin = {0.f, 0.f};
  rect_->anchorMax = {1.f, 1.f};
  rect_->pivot = {0.5f, 0.5f};
  // The anchors span the parent, so sizeDelta is the difference from the parent's size and the
  // position shifts the centre by half the imbalance of the insets. Stretch(16, 4, 56, 4) gives
  // sizeDelta {-72, -8} and position {-20, 0}: in a parent 400 wide the node is 328 wide, from 16
  // to 344, which leaves 56 on the right.
  rect_->sizeDelta = {-(left + right), -(bottom + top)};
  rect_->anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  return *this;
}
UiNode& UiNode::Top(float height, float inset) {
  rect_->anchorMin = {0.f, 1.f};
  rect_->anchorMax = {1.f, 1.f};
  rect_->pivot = {0.5f, 1.f};
  rect_->sizeDelta = {0.f, height};
  // The pivot is the band's own top edge and y grows upwards, so the inset is negated. Top(80, 20)
  // covers the strip from 20 to 100 units below the parent's top.
  rect_->anchoredPosition = {0.f, -inset};
  return *this;
}
UiNode& UiNode::Bottom(float height, float inset) {
  rect_->anchorMin = {0.f, 0.f};
  rect_->anchorMax = {1.f, 0.f};
  rect_->pivot = {0.5f, 0.f};
  rect_->sizeDelta = {0.f, height};
  rect_->anchoredPosition = {0.f, inset};
  return *this;
}
UiNode& UiNode::Left(float width, float inset) {
  rect_->anchorMin = {0.f, 0.f};
  rect_->anchorMax = {0.f, 1.f};
  rect_->pivot = {0.f, 0.5f};
  rect_->sizeDelta = {width, 0.f};
  rect_->anchoredPosition = {inset, 0.f};
  return *this;
}
UiNode& UiNode::Right(float width, float inset) {
  rect_->anchorMin = {1.f, 0.f};
  rect_->anchorMax = {1.f, 1.f};
  rect_->pivot = {1.f, 0.5f};
  rect_->sizeDelta = {width, 0.f};
  // Measured from the right edge, inward is negative x. Right(40, 8) covers the strip from 48 to 8
  // units short of that edge.
  rect_->anchoredPosition = {-inset, 0.f};
  return *this;
}
UiNode& UiNode::Rotate(float degrees) {
  object_->transform().localRotation = Quaternion::Euler(0.f, 0.f, degrees);
  return *this;
}
UiNode& UiNode::Scale(float scale) {
  // The z scale stays 1, as the interface is flat.
  object_->transform().localScale = {scale, scale, 1.f};
  return *this;
}

// ---- graphics ---------------------------------------------------------------------------

UiNode& UiNode::Image(Color color) {
  // Within UiNode the plain name Image means the method, so the component type has to be written
  // engine::Image; the other types that share a method's name need the same.
  With<engine::Image>([&](engine::Image& image) { image.color = color; });
  return *this;
}
UiNode& UiNode::Image(std::shared_ptr<const Sprite> sprite, Color color) {
  With<engine::Image>([&](engine::Image& image) {
    image.sprite = std::move(sprite);
    image.color = color;
  });
  return *this;
}
UiNode& UiNode::Sliced(std::shared_ptr<const Sprite> sprite, SpriteBorder border, Color color) {
  With<engine::Image>([&](engine::Image& image) {
    image.sprite = std::move(sprite);
    // The colour is written here too, so Sliced after Image(color) replaces that colour, with
    // white when none is passed.
    image.color = color;
    image.type = engine::Image::Type::Sliced;
    image.border = border;
  });
  return *this;
}
// Touches the fill settings alone, so a sprite and colour given by an earlier Image call stay as
// they were.
UiNode& UiNode::Filled(engine::Image::FillMethod method, float amount, int origin) {
  With<engine::Image>([&](engine::Image& image) {
    image.type = engine::Image::Type::Filled;
    image.fillMethod = method;
    image.fillAmount = amount;
    image.fillOrigin = origin;
  });
  return *this;
}
UiNode& UiNode::PreserveAspect(bool preserve) {
  With<engine::Image>([&](engine::Image& image) { image.preserveAspect = preserve; });
  return *this;
}
UiNode& UiNode::RaycastTarget(bool target) {
  // Does nothing on a node without a graphic, so call it after the call that adds one.
  if (auto g = Get<Graphic>()) g->raycastTarget = target;
  return *this;
}
UiNode& UiNode::RawImage(std::shared_ptr<const Texture> texture, Color color) {
  With<engine::RawImage>([&](engine::RawImage& image) {
    image.texture = std::move(texture);
    image.color = color;
  });
  return *this;
}
UiNode& UiNode::Text(std::string text, float size, Color color) {
  With<Label>([&](Label& label) {
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    // A label leaves pointer hits to what lies beneath it, so a caption does not take the clicks
    // meant for its button. Links turns this back on.
    label.raycastTarget = false;
  });
  return *this;
}
UiNode& UiNode::Align(TextAnchor alignment) {
  With<Label>([&](Label& label) { label.alignment = alignment; });
  return *this;
}
UiNode& UiNode::Font(std::shared_ptr<const engine::Font> font, FontStyle style) {
  With<Label>([&](Label& label) {
    label.font = std::move(font);
    label.fontStyle = style;
  });
  return *this;
}
UiNode& UiNode::Wrap(HorizontalWrapMode horizontal, VerticalWrapMode vertical) {
  With<Label>([&](Label& label) {
    label.horizontalOverflow = horizontal;
    label.verticalOverflow = vertical;
  });
  return *this;
}
UiNode& UiNode::BestFit(int minSize, int maxSize) {
  With<Label>([&](Label& label) {
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = minSize;
    label.resizeTextMaxSize = maxSize;
  });
  return *this;
}
UiNode& UiNode::Links() {
  // Text switches raycastTarget off, so Links has to come after Text in the chain or the label
  // gets no clicks.
  With<Label>([](Label& label) { label.raycastTarget = true; });
  if (!Get<LinkClickHandler>()) Add<LinkClickHandler>();
  return *this;
}

// ---- grouping and layout ------------------------------------------------------------------

UiNode& UiNode::Group(float alpha, bool interactable, bool blocksRaycasts) {
  With<CanvasGroup>([&](CanvasGroup& g) {
    g.alpha = alpha;
    g.interactable = interactable;
    g.blocksRaycasts = blocksRaycasts;
  });
  return *this;
}
UiNode& UiNode::Mask(bool showGraphic) {
  With<engine::Mask>([&](engine::Mask& m) { m.showMaskGraphic = showGraphic; });
  return *this;
}
UiNode& UiNode::ClipRect() {
  // The test keeps a repeated call from adding a second mask.
  if (!Get<RectMask2D>()) Add<RectMask2D>();
  return *this;
}
UiNode& UiNode::SortingCanvas(int sortingOrder) {
  With<engine::Canvas>([&](engine::Canvas& c) {
    c.overrideSorting = true;
    c.sortingOrder = sortingOrder;
  });
  return *this;
}
UiNode& UiNode::VerticalLayout(float spacing, RectOffset padding, TextAnchor align, bool controlChildWidth) {
  With<VerticalLayoutGroup>([&](VerticalLayoutGroup& g) {
    g.spacing = spacing;
    g.padding = padding;
    g.childAlignment = align;
    g.childControlWidth = controlChildWidth;
    g.childControlHeight = true;  // rows take their preferred heights (LayoutSize)
    g.childForceExpandWidth = controlChildWidth;
    g.childForceExpandHeight = false;
  });
  return *this;
}
UiNode& UiNode::HorizontalLayout(float spacing, RectOffset padding, TextAnchor align, bool controlChildHeight) {
  With<HorizontalLayoutGroup>([&](HorizontalLayoutGroup& g) {
    g.spacing = spacing;
    g.padding = padding;
    g.childAlignment = align;
    g.childControlHeight = controlChildHeight;
    g.childControlWidth = true;  // columns take their preferred widths (LayoutSize)
    g.childForceExpandHeight = controlChildHeight;
    g.childForceExpandWidth = false;
  });
  return *this;
}
UiNode& UiNode::Grid(Vector2 cellSize, Vector2 spacing, RectOffset padding) {
  With<GridLayoutGroup>([&](GridLayoutGroup& g) {
    g.cellSize = cellSize;
    g.spacing = spacing;
    g.padding = padding;
  });
  return *this;
}
UiNode& UiNode::Fit(ContentSizeFitter::FitMode horizontal, ContentSizeFitter::FitMode vertical) {
  With<ContentSizeFitter>([&](ContentSizeFitter& f) {
    f.horizontalFit = horizontal;
    f.verticalFit = vertical;
  });
  return *this;
}
UiNode& UiNode::LayoutSize(float preferredWidth, float preferredHeight, float flexibleWidth, float flexibleHeight) {
  With<LayoutElement>([&](LayoutElement& e) {
    e.preferredWidthValue = preferredWidth;
    e.preferredHeightValue = preferredHeight;
    e.flexibleWidthValue = flexibleWidth;
    e.flexibleHeightValue = flexibleHeight;
  });
  return *this;
}

// ---- widgets ------------------------------------------------------------------------------

UiNode& UiNode::Button(std::function<void()> onClick) {
  // The button needs a graphic to tint and to catch clicks. One already on the node is kept, so
  // Image or Sliced belongs before Button when the look matters.
  if (!Get<Graphic>()) Add<engine::Image>();
  // An existing button is reused, so a second call with a handler adds another listener to the
  // same button.
  auto& button = Get<engine::Button>() ? *Get<engine::Button>() : Add<engine::Button>();
  button.targetGraphic = Get<Graphic>();
  if (onClick) button.onClick.AddPersistentListener(std::move(onClick));
  return *this;
}

UiNode& UiNode::Caption(std::string text, float size, Color color) {
  // The label is a child of its own, but the chain goes on at this node: a Bind after Caption
  // stores this node's button, and an Align there would not reach the caption. Calling Caption
  // twice makes two labels.
  Child("Text").Stretch(8, 4, 8, 4).Text(std::move(text), size, color).Align(TextAnchor::MiddleCenter);
  return *this;
}

UiNode& UiNode::Interactable(bool interactable) {
  // Asking for the base type finds a button, a toggle or another selectable widget alike. Without
  // one the call has no effect, so it goes after the call that adds the widget.
  if (auto s = Get<Selectable>()) s->interactable = interactable;
  return *this;
}

UiNode& UiNode::Toggle(bool on, Color box, Color mark) {
  if (!Get<Graphic>()) Image(box);
  // The mark takes no pointer hits, so a click on it reaches the box, where the Toggle component
  // sits.
  UiNode check = Child("Checkmark").Stretch(8, 8, 8, 8).Image(mark).RaycastTarget(false);
  auto& toggle = Add<engine::Toggle>();
  toggle.targetGraphic = Get<Graphic>();
  toggle.graphic = check.Get<Graphic>();
  // The graphic must be assigned first. A new Toggle is already on, so passing true returns from
  // Set at once; passing false runs ShowGraphic, which hides the mark. No listener is told of this
  // starting value.
  toggle.SetIsOnWithoutNotify(on);
  return *this;
}

UiNode& UiNode::Slider(float min, float max, float value, Color track, Color fill) {
  // Stretch leaves sizeDelta at zero, so the new anchors alone give the track the middle half of
  // the height: 20 units on a slider 40 high. The fill area below uses the same band to line up
  // with it.
  Child("Background").Stretch().Anchors({0.f, 0.25f}, {1.f, 0.75f}).Image(track);
  UiNode fillArea = Child("Fill Area").Stretch().Anchors({0.f, 0.25f}, {1.f, 0.75f});
  UiNode fillNode = fillArea.Child("Fill").Stretch().Image(fill).RaycastTarget(false);
  UiNode slideArea = Child("Handle Slide Area").Stretch();
  // The handle is as wide as the slider is tall, taken from sizeDelta, so size the node before
  // calling Slider. Size(400, 60) gives a handle 60 wide; a node placed with Stretch has a zero or
  // negative sizeDelta.y, which is no height, and gets 40.
  const float h = rect_->sizeDelta.y > 0.f ? rect_->sizeDelta.y : 40.f;
  UiNode handle = slideArea.Child("Handle").Anchors({0.f, 0.f}, {0.f, 1.f}).Size(h, 0).Image(Color::white());
  auto& slider = Add<engine::Slider>();
  slider.fillRect = Ref<RectTransform>(&fillNode.rect());
  slider.handleRect = Ref<RectTransform>(&handle.rect());
  slider.targetGraphic = handle.Get<Graphic>();
  slider.minValue = min;
  slider.maxValue = max;
  // The range is in place before the value arrives, and the starting value raises no event.
  // UpdateVisuals comes last because it needs the fill and handle rects set above.
  slider.SetValueWithoutNotify(value);
  slider.UpdateVisuals();
  return *this;
}

UiNode& UiNode::Scrollbar(engine::Scrollbar::Direction direction, Color track, Color handle) {
  if (!Get<Graphic>()) Image(track);
  UiNode area = Child("Sliding Area").Stretch(2, 2, 2, 2);
  UiNode grip = area.Child("Handle").Stretch().Image(handle);
  auto& bar = Add<engine::Scrollbar>();
  bar.direction = direction;
  bar.handleRect = Ref<RectTransform>(&grip.rect());
  bar.targetGraphic = grip.Get<Graphic>();
  // Direction and handle are set by now, so the handle can be laid out to match them.
  bar.UpdateVisuals();
  return *this;
}

namespace {

// Shared by the plain, paged and table scroll views, which differ in the View component added to
// the node. The tree is node, Viewport, Content, with the scrollbar as a sibling of Viewport so
// that it is not clipped. The answer is the content node, where callers put their items.
template <class View>
UiNode BuildScrollView(UiNode& node, bool vertical, bool horizontal, bool scrollbar) {
  if (!node.Get<Graphic>()) node.Image(Color::clear());  // the whole view takes drags
  const float bar = scrollbar ? 16.f : 0.f;
  // Room for the bar is taken from the viewport: a vertical view with a scrollbar calls Stretch(0,
  // 0, 16, 0), which leaves 16 units free on the right. A horizontal view frees the bottom
  // instead. With both axes on, the vertical bar is the one built, so the bottom stays unreserved.
  UiNode viewport = node.Child("Viewport").Stretch(0, horizontal && !vertical ? bar : 0, vertical ? bar : 0, 0);
  viewport.Image(Color::clear()).ClipRect();
  UiNode content = viewport.Child("Content");
  // Content starts with no extent along its moving axis and is pinned to the edge where reading
  // begins, so it grows down from the top or right from the left. With both axes it hangs from the
  // top left corner with no size either way. The caller gives it its size, for instance with a
  // layout and Fit.
  if (vertical && !horizontal)
    content.Top(0);
  else if (horizontal && !vertical)
    content.Left(0);
  else
    content.Anchors({0.f, 1.f}, {0.f, 1.f}).Pivot({0.f, 1.f}).Size(0, 0);
  auto& view = node.Add<View>();
  view.vertical = vertical;
  view.horizontal = horizontal;
  view.viewport = Ref<RectTransform>(&viewport.rect());
  view.content = Ref<RectTransform>(&content.rect());
  // At most one bar is made, and vertical wins when both axes move.
  if (scrollbar && vertical) {
    UiNode sb = node.Child("Scrollbar Vertical").Right(bar).Scrollbar(engine::Scrollbar::Direction::BottomToTop);
    view.verticalScrollbar = sb.Get<engine::Scrollbar>();
  } else if (scrollbar && horizontal) {
    UiNode sb = node.Child("Scrollbar Horizontal").Bottom(bar).Scrollbar(engine::Scrollbar::Direction::LeftToRight);
    view.horizontalScrollbar = sb.Get<engine::Scrollbar>();
  }
  return content;
}

}  // namespace

UiNode UiNode::ScrollView(bool vertical, bool horizontal, bool scrollbar) {
  return BuildScrollView<engine::ScrollView>(*this, vertical, horizontal, scrollbar);
}

UiNode UiNode::PagedScrollView() {
  UiNode content = BuildScrollView<engine::PagedScrollView>(*this, false, true, false);
  // Pages sit side by side; the content grows with them (each page sizes itself).
  content.HorizontalLayout(0, {}, TextAnchor::MiddleLeft, true);
  content.Anchors({0.f, 0.f}, {0.f, 1.f}).Pivot({0.f, 0.5f}).Size(0, 0);
  // The width follows the pages, while the height is left to the anchors, which span the viewport.
  content.Fit(ContentSizeFitter::FitMode::PreferredSize, ContentSizeFitter::FitMode::Unconstrained);
  return content;
}

UiNode UiNode::TableView() {
  UiNode content = BuildScrollView<engine::ScrollView>(*this, true, false, true);
  auto& table = Add<engine::TableView>();
  // The scroll view was added to this same node by the line that built the content, so it has to
  // come before this lookup.
  table.scrollRect = Get<engine::ScrollView>();
  return content;
}

UiNode& UiNode::Dropdown(const std::vector<std::string>& options, float itemHeight, float listHeight) {
  if (!Get<Graphic>()) Image(Color::white());
  // The right inset of 56 keeps the caption clear of the arrow, which takes the strip from 48 to 8
  // units short of the right edge and so leaves a gap of 8.
  UiNode caption = Child("Label").Stretch(16, 4, 56, 4).Text("", 30).Align(TextAnchor::MiddleLeft);
  Child("Arrow").Right(40, 8).Text("\xE2\x96\xBC", 26).Align(TextAnchor::MiddleCenter);
  // Anchored to the node's bottom edge with its pivot at the top, the list hangs below the
  // dropdown by listHeight and is as wide as the node.
  UiNode tmpl = Child("Template").Anchors({0.f, 0.f}, {1.f, 0.f}).Pivot({0.5f, 1.f}).Size(0, listHeight);
  tmpl.Image(Color::white());
  UiNode content = tmpl.ScrollView(true, false, true);
  UiNode item = content.Child("Item").Top(itemHeight);
  // The row already has its white image, so Toggle keeps that as the box and adds just the mark, a
  // translucent tint over the row instead of a tick. Rows begin off.
  item.Image(Color::white()).Toggle(false, Color::white(), Color(0.2f, 0.5f, 0.9f, 0.25f));
  UiNode itemLabel = item.Child("Item Label").Stretch(16, 0, 16, 0).Text("", 28).Align(TextAnchor::MiddleLeft);
  auto& row = item.Add<DropdownItem>();
  row.text = itemLabel.Get<Label>();
  row.toggle = item.Get<engine::Toggle>();
  // The template is a pattern for the list and stays hidden; its rows are wired up before it is
  // switched off.
  tmpl.Active(false);
  auto& dropdown = Add<engine::Dropdown>();
  dropdown.targetGraphic = Get<Graphic>();
  dropdown.templateRect = Ref<RectTransform>(&tmpl.rect());
  dropdown.captionText = caption.Get<Label>();
  // Options go in last, when the caption and the template are already in place.
  dropdown.AddOptions(options);
  return *this;
}

UiNode& UiNode::TabStrip(const UiNode& pages, std::shared_ptr<const Sprite> sprite, SpriteBorder border, Color tab,
                         float captionSize, Color caption) {
  HorizontalLayout(8.f, {}, TextAnchor::MiddleCenter, true);
  // A preferred width of 0 with a flexible width of 1 makes the copies share the strip evenly,
  // however long their captions are.
  UiNode tmpl = Child("Tab").LayoutSize(0.f, -1.f, 1.f);
  if (sprite)
    tmpl.Sliced(std::move(sprite), border, tab);
  else
    tmpl.Image(tab);
  tmpl.Button().Caption("", captionSize, caption);
  // The colours are changed on the template's own button, so the copies made from it start with
  // them.
  auto button = tmpl.Get<engine::Button>();
  // The current tab's button is switched off, which shows it untinted: the others dim.
  button->colors.normalColor = Color(0.62f, 0.66f, 0.74f, 1.f);
  button->colors.highlightedColor = Color(0.78f, 0.81f, 0.88f, 1.f);
  button->colors.pressedColor = Color(0.5f, 0.53f, 0.6f, 1.f);
  // A button stays selected after a click, so selected shares the highlighted tint and does not
  // fall to a third look.
  button->colors.selectedColor = button->colors.highlightedColor;
  tmpl.Active(false);
  auto& strip = Add<engine::TabStrip>();
  strip.tabButtonTemplate = button;
  // The strip keeps the container, not a list of pages, so pages may still be added under it after
  // this call and before the strip starts.
  strip.tabContainer = Ref<GameObject>(&pages.object());
  return *this;
}

UiNode& UiNode::InputField(std::string placeholder, float size) {
  if (!Get<Graphic>()) Image(Color::white());
  // Hint and typed text use the same insets, size and alignment, so the text appears exactly where
  // the hint stood. Both overflow sideways and so do not wrap onto a second line.
  UiNode hint = Child("Placeholder").Stretch(16, 4, 16, 4).Text(std::move(placeholder), size, Color::gray());
  hint.Align(TextAnchor::MiddleLeft).Wrap(HorizontalWrapMode::Overflow);
  UiNode text = Child("Text").Stretch(16, 4, 16, 4).Text("", size).Align(TextAnchor::MiddleLeft);
  text.Wrap(HorizontalWrapMode::Overflow);
  auto& field = Add<engine::InputField>();
  field.targetGraphic = Get<Graphic>();
  field.textComponent = text.Get<Label>();
  field.placeholder = hint.Get<Label>();
  return *this;
}

// ---- screens ------------------------------------------------------------------------------

UiNode& UiScreen::Canvas(std::string name, CanvasOptions options) {
  auto go = GameObject::Create(std::move(name));
  // A second call makes another canvas object and points root() at it. It also destroys the
  // previous UiNode, so a reference kept from the first call is no longer valid.
  root_ = std::make_unique<UiNode>(*go);
  auto c = go->AddComponent<engine::Canvas>();
  c->renderMode = options.renderMode;
  c->sortingOrder = options.sortingOrder;
  if (options.camera) c->worldCamera = Ref<Camera>(options.camera);
  auto scaler = go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = options.referenceResolution;
  scaler->matchWidthOrHeight = options.matchWidthOrHeight;
  go->AddComponent<GraphicRaycaster>();
  return *root_;
}

// The first use without a canvas makes one named after the screen with default options. A screen
// that wants its own name, order or camera must call Canvas before root().
UiNode& UiScreen::root() {
  if (!root_) Canvas(name_);
  return *root_;
}

namespace {

// One registry belongs to each Runtime, which creates it as a service. Screen names and template
// paths are kept unique by the two register functions.
struct ScreenRegistry {
  explicit ScreenRegistry(Runtime&) {}
  std::vector<std::pair<std::string, ScreenBuild>> screens;
  std::vector<std::string> templates;
};

// The component's class name for messages (the compiler's name, namespace dropped).
std::string TypeOf(const Component& c) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : "Component";
  // The demangled name is allocated with malloc, so it is released with free once copied; on
  // failure the pointer is null, which free accepts.
  std::free(demangled);
  // Cuts after the last "::", so engine::TabStrip becomes TabStrip; a name without a namespace is
  // left whole.
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

// The object's path from the top of what is checked (a screen's root or a template's).
std::string PathOf(const GameObject& go, const GameObject* top) {
  std::string path = go.name();
  for (const GameObject* p = &go; p != top && p->parent(); p = p->parent()) path = p->parent()->name() + "/" + path;
  return path;
}

// Turns a component's own VisitReferences into a list of problems. Visit receives a slot without
// its owner, so Check first notes the component and the tree's top for the message. The result
// list is held by reference and must outlive the checker.
class RequiredReferenceCheck final : public ReferenceVisitor {
 public:
  RequiredReferenceCheck(std::vector<ScreenProblem>& out, std::string screen) : out_(out), screen_(std::move(screen)) {}
  void Check(Component& c, const GameObject* top) {
    current_ = &c;
    top_ = top;
    c.VisitReferences(*this);
  }

 protected:
  const Object* Visit(const ReferenceSlot& slot) override {
    // A slot that is not alive counts as a problem just when it was declared required; Toggle, for
    // one, passes false for its graphic and group, so they may stay empty.
    if (slot.required && !slot.alive)
      out_.push_back({screen_, PathOf(current_->gameObject(), top_), TypeOf(*current_), std::string(slot.field)});
    return nullptr;
  }

 private:
  std::vector<ScreenProblem>& out_;
  std::string screen_;
  Component* current_ = nullptr;
  const GameObject* top_ = nullptr;
};

// Goes depth first, a parent's components before its children, so problems come out in tree order.
// There is no test for active objects, so switched-off parts such as a dropdown's template are
// checked too.
void CheckTree(GameObject& go, const GameObject& top, RequiredReferenceCheck& check) {
  for (const auto& c : go.components()) check.Check(*c, &top);
  for (const Transform* child : go.transform().children()) CheckTree(child->gameObject(), top, check);
}

}  // namespace

void RegisterScreen(std::string name, ScreenBuild build) {
  auto& registry = Runtime::Require().Service<ScreenRegistry>();
  // Registering a name again replaces the old entry and moves it to the end of the order.
  std::erase_if(registry.screens, [&](const auto& s) { return s.first == name; });
  registry.screens.emplace_back(name, build);
  // The scene's loader holds its own copies of name and build, so it does not depend on the
  // registry entry, and each load runs the builder on a fresh UiScreen.
  SceneManager::RegisterScene(name, [name, build](Scene) {
    EnsureEventSystem();
    UiScreen screen(name);
    build(screen);
  });
}

void RegisterUiTemplate(std::string path, std::string rootName, TemplateBuild build) {
  auto& registry = Runtime::Require().Service<ScreenRegistry>();
  // The path is listed here, while it still has its value: the next statement moves it away. A
  // path registered again is not listed twice.
  if (std::find(registry.templates.begin(), registry.templates.end(), path) == registry.templates.end())
    registry.templates.push_back(path);
  Runtime::Require().RegisterTemplate(std::move(path), [rootName = std::move(rootName), build = std::move(build)] {
    auto root = GameObject::Create(rootName);
    // The node is a short-lived view for the builder; what is handed back is the root object with
    // the tree built under it.
    UiNode node(*root);
    build(node);
    return root;
  });
}

std::vector<std::string> RegisteredScreens() {
  std::vector<std::string> names;
  for (const auto& entry : Runtime::Require().Service<ScreenRegistry>().screens) names.push_back(entry.first);
  return names;
}

std::string ScreenProblem::Message() const {
  // An empty component marks a screen or template that failed to load, as CheckScreens records it.
  // Otherwise the text reads like: Screen 'Popup': Button on 'PopupCanvas/Ok' has no
  // targetGraphic.
  if (component.empty()) return "Screen '" + screen + "' could not be built.";
  return "Screen '" + screen + "': " + component + " on '" + object + "' has no " + field + ".";
}

std::vector<ScreenProblem> CheckScreens() {
  std::vector<ScreenProblem> problems;
  // The names are a copy, so the loop does not depend on the registry staying unchanged while
  // builders run.
  for (const std::string& name : RegisteredScreens()) {
    // Additive loading leaves the scenes already open in place. A failed load becomes a problem
    // with just a name, and the check goes on with the next screen.
    if (!SceneManager::LoadScene(name, LoadSceneMode::Additive)) {
      problems.push_back({name, "", "", ""});
      continue;
    }
    Scene scene = SceneManager::GetSceneByName(name);
    RequiredReferenceCheck check(problems, name);
    for (const auto& root : scene.GetRootGameObjects())
      if (root) CheckTree(*root, *root, check);
    // Unloaded before the next screen is built, so the checked screens do not pile up.
    SceneManager::UnloadScene(scene);
  }
  for (const std::string& path : Runtime::Require().Service<ScreenRegistry>().templates) {
    auto root = Runtime::Require().LoadTemplate(path);
    if (!root) {
      problems.push_back({path, "", "", ""});
      continue;
    }
    RequiredReferenceCheck check(problems, path);
    CheckTree(*root, *root, check);
  }
  return problems;
}

EventSystem& EnsureEventSystem() {
  if (EventSystem* current = EventSystem::current()) return *current;
  // Looks further for an event system that exists but is not the current one, so that a second is
  // not made beside it.
  if (auto found = FindObjectOfType<EventSystem>(true)) return *found;
  auto go = GameObject::Create("EventSystem");
  // The first screen to load may be the one that creates this, and the object has to outlast that
  // screen's scene because later screens share it.
  Object::DontDestroyOnLoad(go.Get());
  auto& system = *go->AddComponent<EventSystem>();
  go->AddComponent<StandaloneInputModule>();
  return system;
}

}  // namespace engine
