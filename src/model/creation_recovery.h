#pragma once

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/result.h"
#include "formats/recovery_file.h"
#include "model/frame_library.h"
#include "model/project_store.h"

namespace lumenfold {

struct Composition;
struct CreationContext;

// $XDG_DATA_HOME/Lumenfold/creation.recovery (by default under
// ~/.local/share): the user's own data folder, not MyFrames, which the
// project browser lists and which a shared install may not let one write.
std::string DefaultRecoveryFile();

// The open creation's state as the recovery file holds it; cheap enough to
// make on the user-interface thread after every step.
QByteArray RecoveryBytesOf(const Composition& composition);

// Keeps the newest state of the open creation in the recovery file. Keep
// only hands the bytes over: a worker thread writes them (atomically) once
// no newer state has come for kRecoveryPause, so a run of quick steps is
// one write and the user-interface thread never waits for the disk.
class RecoveryKeeper {
 public:
  static constexpr std::chrono::milliseconds kRecoveryPause{400};

  RecoveryKeeper() = default;
  ~RecoveryKeeper();
  RecoveryKeeper(const RecoveryKeeper&) = delete;
  RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

  // No file: nothing is ever kept.
  void SetFile(std::string path) { path_ = std::move(path); }
  const std::string& File() const { return path_; }

  void Keep(QByteArray bytes);
  // Writes what is waiting now and returns once it is on disk.
  void Flush();
  // The creation is safe elsewhere (saved) or left: what waits is dropped
  // and a file this run wrote is removed. A file from an earlier run is
  // left for the next offer.
  void Discard();
  // The user declined the restore: the file goes, whoever wrote it.
  void Remove();
  // The user took the restore: the file is this run's own from now on, so
  // the creation's save or a clean end removes it.
  void TakeOver();

  // Files written so far (for tests).
  int WritesDone() const;

 private:
  void Run();
  void StopPending(std::unique_lock<std::mutex>& lock);

  std::string path_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<QByteArray> pending_;
  std::chrono::steady_clock::time_point lastKeep_;
  bool writing_ = false;
  bool flushNow_ = false;
  bool stopping_ = false;
  bool keptThisRun_ = false;
  int writesDone_ = 0;
  std::thread worker_;
};

// The recovery file at path, read and checked; a missing file is NotFound.
Result<RecoveredCreation> ReadRecoveryFile(const std::string& path);

// Opens the recovered creation as a project load would: its number, its
// saved fields, the frame in all four sizes and its group, the photo read
// again from its file.
void RestoreRecoveredCreation(const CreationContext& creation, const RecoveredCreation& recovered,
                              const TagIndexRunner& runBuild = {});

}  // namespace lumenfold
