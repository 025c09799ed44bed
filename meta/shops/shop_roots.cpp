/*
 * Builds the two shops' configurations and runs their lanes. The root hands each package to the
 * lane with the same index; the lane looks up the product, shows it and starts a purchase on a
 * click. Update then polls that purchase and frees the button once it is done.
 */
#include "meta/shops/shop_roots.h"

#include "economy/commands/iap_commands.h"
#include "engine/core/game_object.h"
#include "shell/helpers/sprite_database.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"

namespace {
// Without a sprite database the same packages are listed with null sprites, so missing art doesn't
// remove anything from sale. The ids must be known to the IAP model, or their lanes hide
// themselves.
StoreConfigurationModel CoinsConfiguration() {
  StoreConfigurationModel model;
  model.HeaderText = L::Format("headerBuyCoins");
  if (SpriteDatabase* sprites = SpriteDatabase::Instance()) {
    model.DecorationSprite = sprites->DecorationCoin;
    model.StorePackageModels = {{"coins_1", sprites->PackageCoin1}, {"coins_2", sprites->PackageCoin2},
                                {"coins_3", sprites->PackageCoin3}, {"coins_4", sprites->PackageCoin4}};
  } else {
    model.StorePackageModels = {{"coins_1", nullptr}, {"coins_2", nullptr}, {"coins_3", nullptr}, {"coins_4", nullptr}};
  }
  return model;
}

StoreConfigurationModel GoldConfiguration() {
  StoreConfigurationModel model;
  model.HeaderText = L::Format("headerPackages");
  if (SpriteDatabase* sprites = SpriteDatabase::Instance()) {
    model.DecorationSprite = sprites->DecorationGold;
    model.StorePackageModels = {{"gold_1", sprites->PackageGold1}, {"gold_2", sprites->PackageGold2},
                                {"gold_3", sprites->PackageGold3}, {"gold_4", sprites->PackageGold4}};
  } else {
    model.StorePackageModels = {{"gold_1", nullptr}, {"gold_2", nullptr}, {"gold_3", nullptr}, {"gold_4", nullptr}};
  }
  return model;
}

}  // namespace

// Every currency other than Coins gets the gold shop.
StoreConfigurationModel GetStoreConfigurationModel(ResourceType currency) {
  return currency == ResourceType::Coins ? CoinsConfiguration() : GoldConfiguration();
}

void ShopCoinsOrGoldEntryController::Configure(const StorePackageModel& package) {
  package_ = package;
  // Without an IAP model the product is empty too, and the lane hides just as it does for an
  // unknown id.
  product_ = _iapModel ? _iapModel->GetConfiguredProduct(package.PurchaseId) : std::nullopt;
  if (!product_) {
    // Nothing to sell under that id: no lane.
    gameObject().SetActive(false);
    return;
  }
  if (_decorationImage) _decorationImage->sprite = package.DecorationSprite;
  // Without a store product the price label keeps its previous text, while the amount and
  // highlight are still filled from the configured product.
  if (product_->StoreProduct && _priceText) _priceText->text = product_->StoreProduct->priceText;
  if (_amountText) _amountText->text = L::FormatNumber(product_->Quantity);
  // A discount of 20 puts "20%" on a second line under the localized text; zero clears the label,
  // which matters when a lane is configured again.
  if (_highlightText)
    _highlightText->text = product_->Discount != 0
                               ? L::Format("textInAppPurchaseFreeGold") + "\n" + L::FormatNumber(product_->Discount) + "%"
                               : "";
  if (_extraHighlightSceneNode) _extraHighlightSceneNode->SetActive(product_->BestBuy);
  // Configure can run repeatedly, and the flag keeps it from adding a second listener. The
  // listener reads product_ at the click, so a reconfigured lane sells its new package.
  if (_buyPackageButton && !listening_) {
    listening_ = true;
    auto self = engine::Ref<ShopCoinsOrGoldEntryController>(this);
    BlockInputEngineExtensions::AddClickListener(*_buyPackageButton, [self] {
      // The button may outlive this controller, so the reference is tested before the call.
      if (self) self->OnBuyPackageButtonClicked();
    });
  }
}

void ShopCoinsOrGoldEntryController::OnBuyPackageButtonClicked() {
  // A set purchase_ means one is still running, so further clicks are ignored until Update clears
  // it.
  if (!product_ || purchase_ || !_commandFactory) return;
  if (_paymentTrackingCalls) _paymentTrackingCalls->TrackBuyPressed();
  if (_buyPackageButton) _buyPackageButton->interactable = false;
  purchase_ = _commandFactory->Get<PerformIapPurchaseAsyncCommand>()->ExecuteAsync(product_->StoreProductId);
  // Polling right away frees the button in this same call if the purchase is already done.
  Update();
}

// Only completion is checked, not the outcome, so a failed or cancelled purchase that has ended
// also makes the lane usable again.
void ShopCoinsOrGoldEntryController::Update() {
  if (!purchase_ || !purchase_->IsDone()) return;
  purchase_.reset();
  if (_buyPackageButton) _buyPackageButton->interactable = true;
}

void ShopCoinsOrGoldEntryController::ConsumeProductDebug() {
  if (product_ && _iapController) _iapController->ConsumeProduct(product_->StoreProductId);
}

void ShopGoldRoot::Configure(const StoreConfigurationModel& configuration) {
  if (_headerText) _headerText->text = configuration.HeaderText;
  if (_decorationImage) _decorationImage->sprite = configuration.DecorationSprite;
  const std::size_t packages = configuration.StorePackageModels.size();
  for (std::size_t i = 0; i < goldLaneControllers.size(); ++i) {
    auto& lane = goldLaneControllers[i];
    if (!lane) continue;
    // The lane is activated before its own Configure, which may hide it again when no product is
    // found; the reverse order would bring such a lane back. With four packages, a fifth lane is
    // switched off and skipped.
    lane->gameObject().SetActive(i < packages);
    if (i >= packages) continue;
    // Injection must come first because the lane's Configure already reads _iapModel.
    if (_injector) _injector->Inject(*lane);
    lane->Configure(configuration.StorePackageModels[i]);
  }
}
