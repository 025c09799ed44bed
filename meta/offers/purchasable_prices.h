#pragma once
// The price texts every server-made package shows: the store's localized price when the
// catalogue knows the package, else the plain number; the undiscounted price in the same form.
#include <string>

#include "shell/neighbours/purchasable_model.h"

std::string PriceWithCurrencyOf(const PurchasableModel& purchasable);
std::string RealPriceWithCurrencyOf(const PurchasableModel& purchasable);
// The price before a discount (a fraction): the price itself when the divisor is not above 0.
double PriceBeforeDiscount(double price, double discountFraction);
