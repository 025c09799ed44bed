#pragma once
// Makes sure the board clock exists: when created, and no active clock component is
// found, instantiates the resource blueprint "Engine".
#include <string_view>

#include "engine/core/component.h"

class CreateEngine : public engine::Copyable<CreateEngine> {
 public:
  static constexpr std::string_view kBlueprint = "Engine";
  void Awake() override;
};
