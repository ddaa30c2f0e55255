#include "model/creation_recovery.h"

#include <QStandardPaths>

#include "base/files.h"
#include "base/paths.h"
#include "base/text_codec.h"
#include "model/composition.h"
#include "model/creation_context.h"
#include "model/settings.h"

namespace lumenfold {

std::string DefaultRecoveryFile() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return JoinPath(PathFromQString(data), {"Lumenfold", "creation.recovery"});
}

QByteArray RecoveryBytesOf(const Composition& composition) {
  return EncodeRecoveryFile(
      {composition.projectNumber, ProjectFileOf(composition), ProjectExtrasOf(composition)});
}

RecoveryKeeper::~RecoveryKeeper() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_.reset();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void RecoveryKeeper::Keep(QByteArray bytes) {
  if (path_.empty()) return;
  {
    const std::lock_guard lock(mutex_);
    pending_ = std::move(bytes);
    lastKeep_ = std::chrono::steady_clock::now();
    keptThisRun_ = true;
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

void RecoveryKeeper::Flush() {
  std::unique_lock lock(mutex_);
  if (!pending_ && !writing_) return;
  flushNow_ = true;
  changed_.notify_all();
  changed_.wait(lock, [&] { return !pending_ && !writing_; });
}

void RecoveryKeeper::StopPending(std::unique_lock<std::mutex>& lock) {
  pending_.reset();
  // A write under way finishes first, so that the removal comes after it.
  changed_.wait(lock, [&] { return !writing_; });
}

void RecoveryKeeper::Discard() {
  std::unique_lock lock(mutex_);
  StopPending(lock);
  if (!keptThisRun_) return;
  keptThisRun_ = false;
  // A recovery file that cannot be removed is offered again at the next
  // start, which is the safe side: nothing here could do better.
  static_cast<void>(RemoveFile(path_));
}

void RecoveryKeeper::Remove() {
  std::unique_lock lock(mutex_);
  StopPending(lock);
  keptThisRun_ = false;
  // None may be there (nothing was kept yet); one that stays is offered
  // again at the next start.
  if (!path_.empty()) static_cast<void>(RemoveFile(path_));
}

void RecoveryKeeper::TakeOver() {
  const std::lock_guard lock(mutex_);
  keptThisRun_ = !path_.empty();
}

int RecoveryKeeper::WritesDone() const {
  const std::lock_guard lock(mutex_);
  return writesDone_;
}

void RecoveryKeeper::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return pending_ || stopping_; });
    if (stopping_) return;
    // The pause starts again with every newer state.
    while (pending_ && !flushNow_ && !stopping_) {
      const auto due = lastKeep_ + kRecoveryPause;
      if (std::chrono::steady_clock::now() >= due) break;
      changed_.wait_until(lock, due);
    }
    if (stopping_) return;
    flushNow_ = false;
    if (!pending_) continue;  // discarded meanwhile
    const QByteArray bytes = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    const std::size_t slash = path_.find_last_of('/');
    // A folder that cannot be made fails the write below, which is dropped too.
    if (slash != std::string::npos && slash > 0)
      static_cast<void>(MakeFolder(path_.substr(0, slash)));
    // A failed write leaves the last whole file; the next step tries again.
    static_cast<void>(WriteFileAtomically(path_, bytes));
    lock.lock();
    writing_ = false;
    ++writesDone_;
    changed_.notify_all();
  }
}

Result<RecoveredCreation> ReadRecoveryFile(const std::string& path) {
  const Result<QByteArray> bytes = ReadRegularFile(path, kRecoveryFileLimit);
  if (!bytes) return bytes.Failure();
  return DecodeRecoveryFile(*bytes);
}

void RestoreRecoveredCreation(const CreationContext& creation, const RecoveredCreation& recovered,
                              const TagIndexRunner& runBuild) {
  creation.composition.projectNumber = recovered.projectNumber;
  creation.settings.frameCounter = recovered.projectNumber;
  // A restored creation whose photo no longer loads goes on without it, as
  // the crashed run would have saved it.
  static_cast<void>(OpenProjectFile(creation, recovered.project, recovered.extras, runBuild));
}

}  // namespace lumenfold
