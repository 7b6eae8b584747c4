/*
 * Hands out process-wide services through one global set of pointers, which ScopedServices swaps
 * in and out; asking for a missing one aborts the process.
 */
#include "engine/core/services.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

Services g_services;

template <class T>
T& require(T* p, const char* what) {
  if (p == nullptr) {
    std::fprintf(stderr, "engine: %s used before the engine installed it\n", what);
    std::abort();
  }
  return *p;
}

}  // namespace

ScopedServices::ScopedServices(const Services& services) : previous_(g_services) {
  g_services = services;
}
ScopedServices::~ScopedServices() {
  // Nested scopes have to end in reverse order, or an older set is put back over a newer one.
  g_services = previous_;
}

Log& log() {
  return require(g_services.log, "log");
}
SettingsStore& settings() {
  return require(g_services.settings, "settings store");
}
DeviceClock& clock() {
  return require(g_services.clock, "device clock");
}
Random& random() {
  return require(g_services.random, "random generator");
}

}  // namespace engine
