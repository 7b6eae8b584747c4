#pragma once
// The process-wide facilities every script may reach: log, settings store, device clock and the
// gameplay random generator. The running engine installs them; a test can install its own.
namespace engine {

class Log;
class SettingsStore;
class DeviceClock;
class Random;

struct Services {
  Log* log = nullptr;
  SettingsStore* settings = nullptr;
  DeviceClock* clock = nullptr;
  Random* random = nullptr;
};

// Installs `services` for the lifetime of this object and restores the previous set afterwards.
class ScopedServices {
 public:
  explicit ScopedServices(const Services& services);
  ~ScopedServices();
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  Services previous_;
};

// Each of these aborts with one clear line when nothing is installed.
Log& log();
SettingsStore& settings();
DeviceClock& clock();
Random& random();

}  // namespace engine
