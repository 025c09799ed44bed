/*
 * Joins a record's name to the base folder.
 */
#include "platform_client/storage/vyx_base_path_storage.h"

#include "engine/platform/file_io.h"

std::string VyxBasePathStorage::PathOf(const std::string& name) const { return engine::CombinePath(_basePath, name); }
