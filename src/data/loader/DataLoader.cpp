/*
 * Non-template helpers of DataLoader::Load: one builds the path it reads, the other logs the
 * exception it catches.
 */
#include "data/loader/DataLoader.h"

#include "platform/log/Log.h"

std::string DataLoader::ResourcePathOf(std::string_view tableName) { return "Data/" + std::string(tableName); }

void DataLoader::LogUndecodable(std::string_view tableName, const std::exception& failure) {
  engine::Log::Error("can not Deserialize file " + std::string(tableName) + " " + engine::Log::Describe(failure));
}
