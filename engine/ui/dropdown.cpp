/*
 * Keeps a selected index in step with its caption, and builds and tears down the pop-up list for
 * choosing another. Show creates a full-screen blocker and a copy of the template, then one row
 * per option; a row's toggle calls SetValue and then Hide. Set is the path for picked and assigned
 * values, and ends in RefreshShownValue. The list_ reference doubles as the open flag, so Hide has
 * to clear it along with the objects and subscriptions.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"

namespace engine {

void Dropdown::VisitReferences(ReferenceVisitor& visit) {
  Selectable::VisitReferences(visit);
  visit("templateRect", templateRect);
  visit("captionText", captionText, false);
  visit("captionImage", captionImage, false);
}

void Dropdown::Start() {
  // The template only serves as a source for copies, so it is hidden; Show activates each copy
  // itself.
  if (auto* t = templateRect.Get()) t->gameObject().SetActive(false);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The list and blocker hang elsewhere in the hierarchy, so disabling this object would not take
  // them away.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::Set(int index, bool notify) {
  // With 5 options, 9 becomes 4 and -3 becomes 0. The empty case is separate because clamp needs
  // its upper bound not to be below its lower one.
  if (options.empty()) index = 0;
  else index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  if (index == value_ && !IsExpanded()) {
    RefreshShownValue();
    return;
  }
  const bool changed = index != value_;
  value_ = index;
  RefreshShownValue();
  // The value and caption are already updated here, so a listener that reads value() sees the new
  // index.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  // value_ may name no option, as with an empty list; the caption is then emptied and its image
  // disabled.
  const OptionData* option = value_ >= 0 && value_ < static_cast<int>(options.size())
                                 ? &options[static_cast<std::size_t>(value_)]
                                 : nullptr;
  if (auto* label = captionText.Get()) label->text = option ? option->text : std::string();
  if (auto* image = captionImage.Get()) {
    image->sprite = option ? option->image : nullptr;
    image->SetEnabled(image->sprite != nullptr);
  }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Show() {
  RectTransform* tmpl = templateRect.Get();
  // The IsExpanded test keeps a second call from replacing list_ and blocker_ while their objects
  // still exist.
  if (IsExpanded() || !tmpl || !IsInteractable() || !isActiveAndEnabled()) return;
  auto canvas = gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return;
  Canvas& root = canvas->rootCanvas();

  // A blocker over everything else closes the list when tapped.
  blocker_ = GameObject::Create("Blocker");
  // Parented to the root canvas so that stretching covers the root's whole rectangle, not just the
  // dropdown's surroundings.
  blocker_->SetParent(&root.gameObject(), false);
  RectOf(*blocker_).Stretch();
  auto blockCanvas = blocker_->AddComponent<Canvas>();
  blockCanvas->overrideSorting = true;
  // One below the list: the blocker covers the rest of the UI but leaves the rows reachable.
  blockCanvas->sortingOrder = kListSortingOrder - 1;
  // A clear image is skipped by Canvas::Emit for its zero alpha, yet GraphicRaycaster does not
  // look at color and still hits it.
  blocker_->AddComponent<Image>()->color = Color::clear();
  auto close = blocker_->AddComponent<Button>();
  close->transition = Selectable::Transition::None;
  blockerClick_ = close->onClick.AddListener([this] { Hide(); });

  // The copy shares the template's parent, so its anchors resolve against the same rectangle.
  list_ = Instantiate(tmpl->gameObject(), tmpl->transform().parent());
  list_->SetName("Dropdown List");
  auto listCanvas = list_->GetComponent<Canvas>();
  if (!listCanvas) listCanvas = list_->AddComponent<Canvas>();
  listCanvas->overrideSorting = true;
  listCanvas->sortingOrder = kListSortingOrder;
  list_->SetActive(true);

  auto prototype = list_->GetComponentInChildren<DropdownItem>(true);
  // Without a DropdownItem the list stays up with no rows; list_ and blocker_ are already set, so
  // Hide can still remove both.
  if (!prototype) return;
  GameObject& protoObject = prototype->gameObject();
  // The prototype stays as a hidden pattern; each copy is activated only after it has been filled
  // in.
  protoObject.SetActive(false);
  RectTransform& protoRect = RectOf(protoObject);
  const float height = protoRect.rect().height;
  GameObject* content = protoObject.parent();
  items_.clear();
  itemSubscriptions_.clear();
  for (std::size_t i = 0; i < options.size(); ++i) {
    auto copy = Instantiate(protoObject, content ? &content->transform() : nullptr);
    copy->SetName("Item " + std::to_string(i) + ": " + options[i].text);
    auto item = copy->GetComponent<DropdownItem>();
    RectTransform& rt = RectOf(*copy);
    rt.anchorMin = {0.f, 1.f};
    rt.anchorMax = {1.f, 1.f};
    rt.pivot = {0.5f, 1.f};
    // Rows hang from the content's top edge: at height 20 the third row, i = 2, sits at -40.
    rt.anchoredPosition = {0.f, -height * static_cast<float>(i)};
    rt.sizeDelta = {protoRect.sizeDelta.x, height};
    if (auto* label = item->text.Get()) label->text = options[i].text;
    if (auto* image = item->image.Get()) {
      image->sprite = options[i].image;
      image->SetEnabled(image->sprite != nullptr);
    }
    copy->SetActive(true);
    if (auto* toggle = item->toggle.Get()) {
      // Ticks the current row silently, so opening the list does not count as a pick.
      toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
      const int index = static_cast<int>(i);
      itemSubscriptions_.emplace_back();
      // The toggle's new state is ignored, so a change either way picks the row. The index is
      // captured by value because each row needs its own.
      itemSubscriptions_.back() = toggle->onValueChanged.AddListener([this, index](bool) {
        SetValue(index);
        Hide();
      });
    }
    items_.push_back(item);
  }
  if (content)
    if (auto contentRect = content->GetComponent<RectTransform>())
      contentRect->sizeDelta.y = height * static_cast<float>(options.size());
}

void Dropdown::Hide() {
  items_.clear();
  itemSubscriptions_.clear();
  blockerClick_.Reset();
  if (list_) Object::Destroy(list_.Get());
  if (blocker_) Object::Destroy(blocker_.Get());
  // Clearing the reference makes IsExpanded false at once, whenever the object itself goes away.
  list_ = {};
  blocker_ = {};
}

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button == PointerEventData::InputButton::Left) IsExpanded() ? Hide() : Show();
}
// Submit only opens: Show returns early while the list is up, unlike a click, which closes it.
void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

}  // namespace engine
