#pragma once
// A dropdown: a caption (text and image) of the selected option; a click opens a list made
// from templateRect (an inactive object holding a DropdownItem, usually inside a scroll
// view with a scrollbar), one item per option, drawn over the screen above a blocker that
// closes it when tapped outside. Picking an item sets value and fires onValueChanged.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"

namespace engine {

struct OptionData {
  std::string text;
  std::shared_ptr<const Sprite> image;
};

// One row of the open list: its label, picture and toggle (the check mark).
class DropdownItem final : public Copyable<DropdownItem> {
 public:
  Ref<Label> text;
  Ref<Image> image;
  Ref<Toggle> toggle;
  void VisitReferences(ReferenceVisitor& visit) override {
    visit("text", text, false);
    visit("image", image, false);
    visit("toggle", toggle);
  }
};

class Dropdown final : public Copyable<Dropdown, Selectable>, public IPointerClickHandler, public ISubmitHandler,
                       public ICancelHandler {
 public:
  static constexpr int kListSortingOrder = 30000;

  Ref<RectTransform> templateRect;
  Ref<Label> captionText;
  Ref<Image> captionImage;
  std::vector<OptionData> options;
  UiEvent<int> onValueChanged;

  void VisitReferences(ReferenceVisitor& visit) override;
  void Start() override;
  void OnDisable() override;

  int value() const { return value_; }
  void SetValue(int index) { Set(index, true); }
  void SetValueWithoutNotify(int index) { Set(index, false); }
  // Shows the selected option in the caption.
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& more);
  void ClearOptions();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list's items, in option order (empty while closed).
  const std::vector<Ref<DropdownItem>>& items() const { return items_; }

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;
  void OnCancel(BaseEventData& data) override;

 private:
  void Set(int index, bool notify);
  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
  std::vector<Ref<DropdownItem>> items_;
  std::vector<OwnedSubscription> itemSubscriptions_;
  OwnedSubscription blockerClick_;
};

}  // namespace engine
