/*
 * Settles a write conflict through one shared flag: the first decision sets it and calls its own
 * handler if there is one, so the two handlers can't both run.
 */
#include "platform_client/key_value/vyx_merge_operation.h"

VyxMergeOperation::VyxMergeOperation(std::shared_ptr<IVyxData> mine, std::shared_ptr<IVyxData> theirs,
                                     VyxMergeOperationResultHandler resultHandler,
                                     VyxMergeOperationCancellationHandler cancellationHandler)
    : mine_(std::move(mine)),
      theirs_(std::move(theirs)),
      resultHandler_(std::move(resultHandler)),
      cancellationHandler_(std::move(cancellationHandler)) {}

void VyxMergeOperation::Resolve(std::shared_ptr<IVyxData> merged) {
  if (decided_) return;
  // Set before the handler runs, so a decision made from inside it returns at once.
  decided_ = true;
  if (resultHandler_) resultHandler_(std::move(merged));
}

void VyxMergeOperation::Cancel() {
  if (decided_) return;
  decided_ = true;
  if (cancellationHandler_) cancellationHandler_();
}
