#pragma once
// What a shop shows: its header, its picture and its packages in lane order.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "round/model/base_vo.h"
#include "shell/types/resource_type.h"

struct StorePackageModel : BaseVO {
  StorePackageModel(std::string purchaseId, std::shared_ptr<const engine::Sprite> sprite)
      : PurchaseId(std::move(purchaseId)), DecorationSprite(std::move(sprite)) {}
  std::string PurchaseId;
  std::shared_ptr<const engine::Sprite> DecorationSprite;
};

struct StoreConfigurationModel : BaseVO {
  std::string HeaderText;
  std::shared_ptr<const engine::Sprite> DecorationSprite;
  std::vector<StorePackageModel> StorePackageModels;
};

// A shop's configuration (Coins or Gold), built anew each time the shop opens.
StoreConfigurationModel GetStoreConfigurationModel(ResourceType currency);
