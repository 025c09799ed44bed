#include "shell/menu_modals/menu_modal_roots.h"

#include "shell/input_block/block_input_engine.h"

void AdOfferRoot::OnPostConstruct() {
  if (!_watchButton) return;
  auto self = engine::Ref<AdOfferRoot>(this);
  BlockInputEngineExtensions::AddClickListener(*_watchButton, [self] {
    if (self) self->OnWatchPressed();
  });
}

void AdOfferRoot::OnWatchPressed() {
  *accepted = true;
  OnCloseButtonPressed();
}
