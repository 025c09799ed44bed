/*
 * Limits how many calls may wait in a producer, which is either handed in or built here over an
 * SQLite file. The limit applies in Produce alone; the other operations pass straight through.
 */
#include "telemetry/tracking/request_queue.h"

#include "engine/platform/file_io.h"
#include "foundation/utilities/log.h"
#include "telemetry/tracking/tracking_log.h"
#include "telemetry/tracking_core/persistent_sqlite_string_producer.h"

namespace Zintu::Services::Tracking {

RequestQueue::RequestQueue(const std::string& path, std::shared_ptr<TrackingCore::IProducerStrategy> producer)
    : _producer(std::move(producer)) {
  // With a producer supplied, no folder is created and databasePath_ stays empty.
  if (_producer) return;
  const std::string folder = path + "/" + PERSISTENT_DATA_FOLDERNAME;
  engine::CreateDirectory(folder);
  databasePath_ = folder + "/" + DB_FILE;
  auto queue = std::make_shared<TrackingCore::PersistentSqliteStringProducer>(databasePath_, MaxDataSize);
  _producer = std::make_shared<TrackingCore::SequentialProducer>(std::move(queue));
  Utilities::Log::Warning("using Sqlite IProducerStrategy (Device)");
}

engine::RoutinePtr RequestQueue::Produce(const std::string& url) {
  // With 499 calls waiting one more is accepted; at 500 the call is dropped and the caller gets
  // null instead of a routine.
  if (_producer->AvailableCount() < MaxNumQueuedCalls) return _producer->Produce(url);
  // The opening bracket has no closing one: the collector's log parsers expect it so.
  Utilities::Log::Warning("[cannot queue " + TrackingLog::CallNameOf(url) + " because there are already " +
                          std::to_string(MaxNumQueuedCalls) + " calls queued");
  return nullptr;
}

}  // namespace Zintu::Services::Tracking
