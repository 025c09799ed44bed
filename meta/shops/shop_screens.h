#pragma once
// The scenes "ShopGold" and "ShopCoins".
void RegisterShopScreens();
