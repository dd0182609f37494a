#pragma once
// Whether a bot runs on the knowledge folder, and keeping one from starting
// while the files are changed: the folder's lock, "velmor.lock", held with
// flock as the bots hold it. A journal left in the folder with no bot
// running holds what a session that never closed learned: the files must not
// change under it before it is recovered.
#include <string>

namespace velmor::knowledge {

inline constexpr const char* kFolderLockFile = "velmor.lock";
inline constexpr const char* kFolderJournalFile = "velmor.journal";

class FolderGuard {
public:
    // Takes the current folder's lock for a change (exclusive) or only
    // looks whether one is held (shared, creating no file).
    enum class Purpose { Change, Look };
    explicit FolderGuard(Purpose purpose);
    ~FolderGuard();
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;

    // A bot (or another change) holds the folder.
    bool InUse() const { return inUse_; }
    // A journal waits to be recovered (only told when no bot runs).
    bool JournalLeft() const { return journalLeft_; }
    // Why a change may not go ahead, empty when it may.
    std::string RefusalText() const;
    // What a look should tell the user, empty when nothing.
    std::string NoteText() const;

private:
    int fd_ = -1;
    bool inUse_ = false;
    bool journalLeft_ = false;
    std::string lockError_;
};

}  // namespace velmor::knowledge
