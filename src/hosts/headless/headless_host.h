#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/posix_folder_store.h"
#include "hosts/shared/key_script.h"
#include "machine/host.h"

namespace jubilora {

// Raised when the program waits for a key and the key script has nothing left to type.
class KeyScriptUsedUp : public std::runtime_error {
 public:
  KeyScriptUsedUp()
      : std::runtime_error("the key script is used up and the program waits for a key") {}
};

// No window and no sound device: keys come from a key script, virtual time runs free, and the
// screen and the sound can be written to files. The same script always gives the same bytes.
class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(std::vector<ScriptAction> script = {});

  void Attach(Machine& machine) override;
  void RunUntil(Microseconds until) override;
  void PollInput() override;
  void WaitForKey(std::optional<Microseconds> until) override;
  FolderStore& Folders() override { return other_folders_ ? *other_folders_ : folders_; }
  void QueueTone(const Tone& tone) override;
  // Kept for whoever drives the run; nothing is shown.
  void ShowStatus(std::string_view status) override { statuses_.emplace_back(status); }
  void Shutdown() override;

  // The drives' folders are found in `folders` instead of this computer's file system.
  void UseFolders(FolderStore& folders) { other_folders_ = &folders; }

  // A screenshot of the last picture when the program ends.
  void SetFinalScreenshot(std::filesystem::path path) { final_screenshot_ = std::move(path); }

  // Writes the run's sound to a WAV file when the program ends.
  void RecordSound(std::filesystem::path wav) { wav_ = std::move(wav); }

  const std::vector<Tone>& Tones() const { return tones_; }
  const std::vector<std::string>& Statuses() const { return statuses_; }
  bool ScriptDone() const { return script_.empty(); }

 private:
  Microseconds HeadReadyAt() const;
  // Runs the script's screenshots, swaps and early keys whose time has come by `until`.
  void RunDueActions(Microseconds until);
  void Screenshot(const std::filesystem::path& path);

  Machine* machine_ = nullptr;
  PosixFolderStore folders_;
  FolderStore* other_folders_ = nullptr;
  std::deque<ScriptAction> script_;
  Microseconds last_action_time_{};
  std::optional<std::filesystem::path> final_screenshot_;
  std::optional<std::filesystem::path> wav_;
  std::vector<Tone> tones_;
  std::vector<std::string> statuses_;
};

// Writes the screen as the monitor shows it to a PNG file; false when it cannot be written.
bool WriteScreenshot(const class Screen& screen, const std::filesystem::path& path);

}  // namespace jubilora
