/*
 * Puts a buy-or-cancel screen between a desktop purchase and its outcome. Install gives the store
 * a callback that starts the Ask coroutine; Ask loads the screen, fills it, waits until it closes
 * and hands the player's choice back. The choice travels in the shared approved flag, which only
 * OnBuyPressed sets to true, so closing the screen another way answers false.
 */
#include "meta/store/desktop_store_confirmation.h"

#include "engine/core/coroutine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/screen_art/screen_art.h"

// Must run before the screen is shown, as it clears the choice. The flag is written in place, not
// replaced, so holders of the shared pointer keep seeing the same value.
void DesktopStoreConfirmRoot::Configure(const sdk::StoreProduct& product) {
  *approved = false;
  if (_productText) _productText->text = product.metadata.localizedTitle;
  if (_priceText) _priceText->text = product.metadata.localizedPriceString;
  if (_buyButton) {
    // The listener checks this reference on each click, so a click after the root is gone does
    // nothing.
    auto self = engine::Ref<DesktopStoreConfirmRoot>(this);
    BlockInputEngineExtensions::AddClickListener(*_buyButton, [self] {
      if (self) self->OnBuyPressed();
    });
  }
}

// The flag is set before Dismiss, because Ask reads it once the modal has ended.
void DesktopStoreConfirmRoot::OnBuyPressed() {
  *approved = true;
  if (_canvasGroup) _canvasGroup->interactable = false;
  Dismiss();
}

namespace {
// Product and answer are taken by value: the coroutine can run on after the confirmer has
// returned, when references to its arguments may dangle.
engine::Coroutine Ask(CommandFactory* factory, sdk::StoreProduct product, std::function<void(bool)> answer) {
  auto load = factory->Get<LoadModalSceneCommand<DesktopStoreConfirmRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  auto root = load->LoadedSceneRoot();
  // A failed load counts as a refusal, so the store still gets an answer.
  if (!root) {
    answer(false);
    co_return;
  }
  root->Configure(product);
  // Copied before the modal runs, since the root may be gone when the choice is read.
  std::shared_ptr<bool> approved = root->approved;
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
  answer(*approved);
}
}  // namespace

void DesktopStoreConfirmation::Install(sdk::DesktopStore& store) {
  // The store does not keep this object alive; a purchase asked for after its end is refused. The
  // object must be owned by a shared_ptr, or the weak pointer is empty from the start.
  std::weak_ptr<DesktopStoreConfirmation> weak = weak_from_this();
  store.SetConfirmer([weak](const sdk::StoreProduct& product, std::function<void(bool)> answer) {
    auto self = weak.lock();
    if (!self || !self->_commandFactory) return answer(false);
    ::CoroutineRunner::StartRoutine(Ask(self->_commandFactory, product, std::move(answer)).Share());
  });
}

void RegisterDesktopStoreConfirmScreen() {
  engine::RegisterScreen("DesktopStoreConfirm", [](engine::UiScreen& screen) {
    using engine::UiNode;
    UiNode& canvas = ScreenArt::ScreenCanvas(screen, "DesktopStoreConfirmCanvas");
    UiNode group = canvas.Child("Group").Stretch().Group();
    auto& root = canvas.Add<DesktopStoreConfirmRoot>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = group.Get<engine::CanvasGroup>();
    root._hudTransition = SceneTransition::Show;
    root._navBarTransition = SceneTransition::Hide;
    UiNode rim = group.Child("Panel").Center(600, 600).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                              ScreenArt::kPanelEdge);
    UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                                 ScreenArt::kPanel);
    UiNode header = card.Child("Header").Top(110, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                            ScreenArt::kAccent);
    ScreenArt::LocalizedText(header.Child("Title").Stretch(30, 10, 30, 10), "header_desktop_store", 44,
                             engine::Color::white())
        .Align(engine::TextAnchor::MiddleCenter).BestFit(22, 44).Bind(root._titleText);
    card.Child("Product").Top(70, 130).Text("", 40, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
        .BestFit(20, 40).Bind(root._productText);
    card.Child("Price").Top(80, 200).Text("", 56, ScreenArt::kPanelEdge).Align(engine::TextAnchor::MiddleCenter)
        .BestFit(24, 56).Bind(root._priceText);
    ScreenArt::LocalizedText(card.Child("NoCharge").Top(90, 290), "text_desktop_store_no_charge", 30, ScreenArt::kText)
        .Align(engine::TextAnchor::MiddleCenter).BestFit(16, 30);
    // Cancel is bound as the modal's close button and leaves approved untouched. With widths of
    // 240 centred at -135 and 135, the two buttons stand 30 apart.
    ScreenArt::Button(card, "CancelButton", "button_desktop_store_cancel", ScreenArt::kDecline)
        .Anchors({0.5f, 0.f}, {0.5f, 0.f}).Size(240, 100).Pos(-135, 90).Bind(root._closeButton);
    ScreenArt::Button(card, "StoreBuyButton", "button_desktop_store_buy", ScreenArt::kConfirm)
        .Anchors({0.5f, 0.f}, {0.5f, 0.f}).Size(240, 100).Pos(135, 90).Bind(root._buyButton);
  });
}
