#pragma once
// The empty root of simple value objects (store configuration and package models).
class BaseVO {
 public:
  BaseVO() = default;
  virtual ~BaseVO() = default;
};
