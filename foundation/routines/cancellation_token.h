#pragma once
// Tokens a future polls at the start of each step; when one answers cancelled, the future
// cancels itself there without calling its error handler.
#include <functional>
#include <memory>
#include <vector>

class ICancellationToken {
 public:
  virtual ~ICancellationToken() = default;
  virtual bool IsCanceled() const = 0;
};

class CancellationToken : public ICancellationToken {
 public:
  using Callback = std::function<void(CancellationToken&)>;
  // Callbacks have identity: unsubscribing takes out the last subscription of that same
  // callback object.
  using CallbackPtr = std::shared_ptr<const Callback>;

  class CanceledEvent {
   public:
    void Add(CallbackPtr callback);
    // Wraps the function in a new callback object and subscribes it; keep it to unsubscribe.
    CallbackPtr Add(Callback callback);
    void Remove(const CallbackPtr& callback);
    CanceledEvent& operator+=(CallbackPtr callback) {
      Add(std::move(callback));
      return *this;
    }
    CanceledEvent& operator-=(const CallbackPtr& callback) {
      Remove(callback);
      return *this;
    }
    std::size_t Count() const { return _callbacks.size(); }

   private:
    friend class CancellationToken;
    std::vector<CallbackPtr> _callbacks;
  };

  // Canceled starts with one callback that does nothing.
  CancellationToken();

  bool IsCanceled() const override { return _canceled; }

  // Once only: calls the callbacks subscribed at this moment, in subscription order, with
  // the token, then drops every subscription. Every callback is called even when some
  // throw; the first exception is rethrown afterwards, and the token stays cancelled.
  void Cancel();

  CanceledEvent Canceled;

 protected:
  bool _canceled = false;
};
