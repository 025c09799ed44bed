#pragma once
// The game's localization keys as named constants: each constant holds its own name
// (LocaKeys::button_ok == "button_ok"). The list lives in loca_key_list.h.
#include <array>
#include <string_view>

struct LocaKeys {
#define LOCA_KEY(name) static constexpr std::string_view name = #name;
#include "shell/localization/loca_key_list.h"
#undef LOCA_KEY
};

// Every key, in declaration order.
inline constexpr auto kAllLocaKeys = std::to_array<std::string_view>({
#define LOCA_KEY(name) LocaKeys::name,
#include "shell/localization/loca_key_list.h"
#undef LOCA_KEY
});
