#include "hosts/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/test_machine.h"
#include "unit/sound/sound_measure.h"

namespace jubilora {
namespace {

// Sets environment variables for the length of a test.
class ScopedEnvironment {
 public:
  void Set(const char* name, const std::string& value) {
    names_.push_back(name);
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    for (const char* name : names_) unsetenv(name);
  }

 private:
  std::vector<const char*> names_;
};

// SDL's own audio path, with its disk driver in place of a sound card: the driver writes the
// samples our callback gives it to a file, as fast as it can ask for them.
TEST(SdlAudio, TheTuneIsInWhatTheDeviceIsGiven) {
  test::TestMachine t;
  t.machine.PlayMusic("MBT150L8P4O4CEGO5C");
  t.machine.PlayMusic("MFP8");
  const std::vector<Tone>& tones = t.host.Tones();
  ASSERT_EQ(tones.size(), 4u);

  const auto raw = t.folder.path() / "device.raw";
  ScopedEnvironment environment;
  environment.Set("SDL_AUDIODRIVER", "disk");
  environment.Set("SDL_DISKAUDIOFILE", raw.string());
  environment.Set("SDL_DISKAUDIODELAY", "0");
  int rate = 0;
  {
    SdlAudio audio(false, 100);
    ASSERT_TRUE(audio.Open());
    rate = audio.SampleRate();
    audio.Sync(Microseconds{});
    for (const Tone& tone : tones) audio.Queue(tone);
    // The machine has played on past the tune; the device catches up with it.
    audio.Sync(t.machine.clock().Now() + kMicrosecondsPerSecond);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.Position() < tones.back().end + Microseconds{50'000} &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  const std::string bytes = test::ReadFileBytes(raw);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  const std::vector<test::HeardNote> heard = test::FindNotes(samples, rate, 0.25);
  ASSERT_EQ(heard.size(), tones.size());
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_NEAR(heard[i].frequency_hz, tones[i].frequency_hz, 1.0) << "note " << i;
    EXPECT_NEAR(heard[i].end_ms - heard[i].start_ms, 175.0, 1.0) << "note " << i;
  }
}

TEST(SdlAudio, MutedOpensNoDevice) {
  SdlAudio audio(true, 100);
  EXPECT_FALSE(audio.Open());
  audio.Queue({Microseconds{0}, Microseconds{1000}, 440});
  audio.Sync(Microseconds{1000});
  EXPECT_EQ(audio.Position(), Microseconds{});
}

}  // namespace
}  // namespace jubilora
