/*
 * Copies the network's settings at construction; when none are found it logs an error and leaves
 * the optional empty.
 */
#include "ads/ADPlatformBase.h"

#include "ads/AdvertisingHepler.h"
#include "runtime/log/Debugger.h"

ADPlatformBase::ADPlatformBase(ADPlatform platform) {
  if (const AdPlatformData* data = AdvertisingHepler::GetPlatformData(platform)) {
    m_platfromData = *data;
  } else {
    KV::Debugger::LogError("[Kolvi] 没有填充平台信息：{0}", platform);
  }
}
