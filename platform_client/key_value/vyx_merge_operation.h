#pragma once
// A conflict between what the client tried to write (Mine) and what the platform holds
// (Theirs), handed to the caller's merge handler. The handler resolves it with merged
// data or cancels it, at once or on a later frame; the first decision counts and later
// ones are ignored. The write waits for the decision without blocking the frame, and an
// operation that nobody holds any more without a decision counts as cancelled.
#include <functional>
#include <memory>

#include "foundation/persistence/ivyx_data.h"

class VyxMergeOperation {
 public:
  using VyxMergeOperationResultHandler = std::function<void(std::shared_ptr<IVyxData> merged)>;
  using VyxMergeOperationCancellationHandler = std::function<void()>;

  VyxMergeOperation(std::shared_ptr<IVyxData> mine, std::shared_ptr<IVyxData> theirs,
                    VyxMergeOperationResultHandler resultHandler,
                    VyxMergeOperationCancellationHandler cancellationHandler);

  const std::shared_ptr<IVyxData>& Mine() const { return mine_; }
  const std::shared_ptr<IVyxData>& Theirs() const { return theirs_; }

  void Resolve(std::shared_ptr<IVyxData> merged);
  void Cancel();
  bool IsDecided() const { return decided_; }

 private:
  std::shared_ptr<IVyxData> mine_;
  std::shared_ptr<IVyxData> theirs_;
  VyxMergeOperationResultHandler resultHandler_;
  VyxMergeOperationCancellationHandler cancellationHandler_;
  bool decided_ = false;
};

// Gives the merged data for (my data, the server's data) at once.
using VyxMergeHandler = std::function<std::shared_ptr<IVyxData>(std::shared_ptr<IVyxData> mine,
                                                                std::shared_ptr<IVyxData> theirs)>;
// Receives the operation and resolves or cancels it, now or later.
using VyxMergeOperationHandler = std::function<void(std::shared_ptr<VyxMergeOperation> operation)>;
