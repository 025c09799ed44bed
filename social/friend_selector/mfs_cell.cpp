/*
 * Fills one friend cell with name, picture and a ticked toggle, and reports whether it is ticked;
 * absent widgets are skipped, and a cell without a toggle counts as unselected.
 */
#include "social/friend_selector/mfs_cell.h"

#include "engine/ui/toggle.h"
#include "social/session/facebook_manager.h"

void MfsCell::Configure(const FacebookUserData& user, std::shared_ptr<IImageCacheService> imageCache,
                        std::function<void()> selectionChanged) {
  FbUserData = user;
  if (_toggle) {
    _toggle->SetText(user.Name);
    if (auto toggle = _toggle->toggle()) {
      // Ticked without notifying, so filling the cell does not run selectionChanged.
      toggle->SetIsOnWithoutNotify(true);
      if (selectionChanged) toggle->onValueChanged.AddPersistentListener([selectionChanged](bool) { selectionChanged(); });
    }
  }
  if (_image) _image->Configure(std::move(imageCache), FacebookManager::GetImageCacheIdForUser(user.UserId));
}

bool MfsCell::IsSelected() const {
  auto toggle = _toggle ? _toggle->toggle() : engine::Ref<engine::Toggle>();
  return toggle && toggle->isOn();
}
