#pragma once
// Test helper: listens to a signal while it lives and records every dispatch with
// its payload values.
//
//   SignalRecorder rec(player.LevelUpSignal);
//   player.AddExperience(500);
//   ASSERT_EQ(rec.Count(), 1u);
//   EXPECT_EQ(rec.Last<0>(), 2);
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <vector>

#include "foundation/signals/signal.h"

template <class... Args>
class SignalRecorder {
 public:
  using Emission = std::tuple<std::decay_t<Args>...>;

  explicit SignalRecorder(Signal<Args...>& signal)
      : signal_(&signal), callback_([this](Args... args) { emissions_.emplace_back(args...); }) {
    signal_->AddListener(callback_);
  }
  ~SignalRecorder() { Detach(); }
  SignalRecorder(const SignalRecorder&) = delete;
  SignalRecorder& operator=(const SignalRecorder&) = delete;

  // Stops recording (for a signal that dies before the recorder).
  void Detach() {
    if (signal_) signal_->RemoveListener(callback_);
    signal_ = nullptr;
  }

  std::size_t Count() const { return emissions_.size(); }
  bool Empty() const { return emissions_.empty(); }
  const std::vector<Emission>& Emissions() const { return emissions_; }
  const Emission& At(std::size_t i) const { return emissions_.at(i); }
  const Emission& Last() const { return emissions_.at(emissions_.size() - 1); }
  template <std::size_t I>
  const auto& Last() const { return std::get<I>(Last()); }
  // The I-th payload value of every dispatch, in order.
  template <std::size_t I>
  auto Values() const {
    std::vector<std::tuple_element_t<I, Emission>> out;
    for (const auto& e : emissions_) out.push_back(std::get<I>(e));
    return out;
  }
  void Clear() { emissions_.clear(); }

 private:
  Signal<Args...>* signal_;
  Callback<Args...> callback_;
  std::vector<Emission> emissions_;
};

template <class... Args>
SignalRecorder(Signal<Args...>&) -> SignalRecorder<Args...>;
